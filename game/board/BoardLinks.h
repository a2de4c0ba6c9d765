#pragma once
// What the end of a board tells the screens above the board folder, which it
// cannot name: the result screen and the calendar. Each of
// those connects as the owner when it is made; while none is connected the
// board logs one line and goes on as if the screen were not there (the
// statistics and calendar records are the board's own and already written).
//
//   BoardLinks::Instance().ResultShown.Connect(this, [this](BasePanel* shown,
//                                                           const BoardResult& r) {
//       if (shown != this) return;
//       PlayAreCut = r.PlayAreCut;
//       isEndlessAbandon = r.isEndlessAbandon;
//       NewRecord(r.NewRecord);
//   });

#include <memory>
#include <string>

#include "engine/core/WallClock.h"
#include "game/base/Signal.h"
#include "game/base/SingletonBase.h"
#include "game/data/GameData.h"
#include "game/framework/BasePanel.h"

namespace engine {
class SceneObject;
}

// What the result screen is built from.
struct BoardResult {
    // The board picture: the name of a registered sprite (a capture of the
    // board's frame). The result screen takes it over.
    std::string PlayAreCut;
    // The board's time is a new best (never on an Endless board).
    bool NewRecord = false;
    // The Endless run was given up rather than won.
    bool isEndlessAbandon = false;
};

class BoardLinks : public SingletonBase<BoardLinks> {
public:
    // "GameWinPanel" has just been shown for this board (`shown`): the panel
    // that is `shown` takes the result and builds itself.
    Signal<BasePanel*, const BoardResult&> ResultShown;
    // The daily board of this day was won; its calendar record is already complete.
    Signal<const engine::LocalDateTime&> DailyBoardWon;
    // The daily board of this day was saved into its calendar record (null
    // when the board was won or its record dropped): the calendar's selected
    // day cell takes it.
    Signal<const engine::LocalDateTime&, const std::shared_ptr<Save::GameData>&> DailyBoardSaved;

private:
    friend class SingletonBase<BoardLinks>;
    BoardLinks() = default;
};
