/*
 * Builds the popup motions as sequences and hands them back without keeping any state. Starting
 * values are set on the objects at once, not when the sequence plays, so a panel whose animation
 * waits in a queue already sits in its first frame.
 */
#include "game/framework/PanelMotion.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"

namespace PanelMotion {

namespace tw = engine::tween;

engine::Sequence Entrance(engine::CanvasGroup* group, engine::SceneObject* card, float scale,
                          float seconds, engine::Ease ease, float fadeSeconds) {
    engine::Sequence seq = engine::Sequence::Create();
    if (group) {
        group->SetAlpha(0);
        seq.Join(tw::Fade(group, 1, fadeSeconds));
    }
    if (card) {
        // With a `scale` of 1.2 the card starts at 0.84 and grows to 1.2.
        card->rect().SetLocalScale(engine::Vec3{1, 1, 1} * (kShrink * scale));
        seq.Join(tw::Scale(card, scale, seconds).SetEase(ease));
    }
    // Keeps the sequence from being empty. With a group alone the length is `fadeSeconds` instead.
    if (!group && !card) seq.AppendInterval(seconds);
    return seq;
}

engine::Sequence Fade(engine::CanvasGroup* group, float from, float to, float seconds,
                      std::function<void()> done) {
    engine::Sequence seq = engine::Sequence::Create();
    if (group) {
        group->SetAlpha(from);
        seq.Join(tw::Fade(group, to, seconds));
    } else {
        seq.AppendInterval(seconds);
    }
    if (done) seq.OnComplete(std::move(done));
    return seq;
}

}  // namespace PanelMotion
