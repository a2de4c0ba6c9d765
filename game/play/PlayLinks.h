#pragma once
// What the play screens ask of the screens and services beside them: the
// home screen's tab after a board is left, start-up's next board after the
// guide, the theme popup placed under its button, the coin flight. The play
// folder names none of them; start-up connects what exists, and until
// something is connected, asking does nothing (the caller logs it and goes on).
//
//   PlayLinks::Instance().HomeTabWanted.Connect(this, [this](bool daily) { ... });

#include "engine/core/Math.h"
#include "game/base/Signal.h"
#include "game/base/SingletonBase.h"

namespace engine {
class SceneObject;
}
class BasePanel;

class PlayLinks : public SingletonBase<PlayLinks> {
public:
    // A board was left for the home screen ("DeskTopUI", already shown): it
    // switches to its Daily tab (true, after a daily board) or its Home tab.
    Signal<bool> HomeTabWanted;
    // The guide board was finished or skipped: start-up closes the screen and
    // opens the first Relax level.
    Signal<> GuideFinished;
    // The theme popup was shown from a board: its frame goes under the world
    // position with this horizontal pivot.
    Signal<BasePanel*, engine::Vec3, float> ThemePopupOpened;
    // Rewarded coins were credited (the record already holds them): the coins
    // fly from `from` to `to`; whoever flies them calls
    // GameUI::CoinFlightLanded() once the last one lands.
    Signal<int, engine::SceneObject*, engine::SceneObject*> CoinFlightWanted;

private:
    friend class SingletonBase<PlayLinks>;
    PlayLinks() = default;
};
