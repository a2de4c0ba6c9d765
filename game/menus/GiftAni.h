#pragma once
// The chest of the calendar's reward: after the crown has flown onto a won
// day that reached a chest or completed its month, the chest grows in,
// squashes, throws its lid off, and the reward popup follows. It sits in the
// home screen (the calendar keeps one of its own for when the home screen
// has none); its group is shown only from the chest's entrance until the
// popup closes.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"

class GiftAni : public engine::Component {
public:
    // The chest's body and lid, and the group that holds them.
    engine::Weak<engine::SceneObject> TrophyBody;
    engine::Weak<engine::SceneObject> TrophyHead;
    engine::Weak<engine::SceneObject> GiftAniRect;

    // Where the lid rests on the body, and where its jump lands.
    static constexpr engine::Vec3 kLidRest{0, 184, 0};
    static constexpr engine::Vec3 kLidLanding{207, 107, 0};

    // Body at the group's centre, lid on it, both upright at scale 1.
    void ResetTrophy();
    // Appends the chest's entrance and opening to `seq`; `reward` runs once
    // the chest is open (the reward popup).
    void Ani(engine::Sequence& seq, std::function<void()> reward);
    // Hides the group (the reward popup has closed).
    void Hide();

    // Template fields "TrophyBody", "TrophyHead", "GiftAniRect" (objects).
    void ReadFields(const engine::TemplateFields& f) override;
};
