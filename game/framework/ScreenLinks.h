#pragma once
// What the screens of the play folder (the result screen) ask of screens that
// cannot be named from there: the home screen and the reward panel live in
// the menus, the win celebration in the effects. Each of those connects as
// the owner when it is made; while none is connected, asking does nothing and
// the caller says so in the log.
//
//   ScreenLinks::Instance().HomeTabChange.Connect(this, [this](TableType t, bool arrival) {
//       TableTypeChange(t, arrival);
//   });

#include <string>

#include "game/base/Signal.h"
#include "game/base/SingletonBase.h"
#include "game/board/model/Equalitys.h"
#include "game/framework/BasePanel.h"

class ScreenLinks : public SingletonBase<ScreenLinks> {
public:
    // The home screen ("DeskTopUI") switches to a tab; `arrival` plays the
    // tab's arrival animation (the Daily tab's crown flight).
    Signal<equalitys::TableType, bool> HomeTabChange;
    // The reward panel ("TreasurePanel", just shown as `panel`) fills itself
    // with a reward: the reward's picture, its text key and its count
    // (TreasurePanel::ShowReward). The reward is already credited.
    Signal<BasePanel*, const std::string&, const std::string&, int> RewardShow;
    // The result screen's fireworks start over `area` (GameWinParticle::StartParticle).
    Signal<engine::SceneObject*> WinCelebrationStart;
    // The result screen hides: every piece of the celebration goes (GameWinParticle::ClearAll).
    Signal<> WinCelebrationClear;

private:
    friend class SingletonBase<ScreenLinks>;
    ScreenLinks() = default;
};
