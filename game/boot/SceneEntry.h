#pragma once
// The entry of the main scene "MainScene". Its first frame opens the game:
// the application manager, the input poll, the message banner, and the first
// screen: on the very first start the in-game screen with the first guide
// board, afterwards the home screen "DeskTopUI" (the first Relax level while
// no home screen is built). It switches from the guide board to the first
// Relax level, and it hears the application's pause and resume.
//
// Pause saves everything, unless an interstitial is on screen (its close
// comes later, and the next pause or the quit saves). Resume rebuilds the
// calendar when today is another day than the calendar's last rebuild, held
// in memory: the stored "LastGameTime" never moves, so comparing with it
// would rebuild on every resume from the day after install.

#include <string>

#include "engine/core/Lifetime.h"
#include "engine/core/Routine.h"
#include "game/base/SingletonMono.h"

class SceneEntry : public SingletonMono<SceneEntry> {
public:
    // Steps of the entry: the application manager, the input poll, the
    // message banner on the system layer, then (when `openFirstScreen`) the
    // first screen. Runs once; the first tick calls it unless start-up code
    // already has (tests enter without a first screen).
    void Enter(bool openFirstScreen);
    // Whether Enter has run.
    bool Entered() const { return entered_; }

    // The guide board was finished or skipped: the in-game screen closes at
    // once and, a frame later, opens fresh on the player's current Relax
    // level ("TotalGame" of Relax grows by one). A second call while the
    // switch is under way is ignored (a double press must not start two boards).
    void Show();
    // The switch of Show is under way.
    bool ShowPending() const { return showPending_; }

    // A developer's board to open in place of the first screen (a layout
    // resource such as "Board/ModeSelect/Expert/Level-4085", played as a
    // Master board); empty for the first screen. One that names no layout
    // is logged and the first screen opens.
    static inline std::string firstBoard;

    // Pause (true) and resume (false) of the application.
    void OnPause(bool pause) override;

protected:
    void OnStart() override;

private:
    void ShowFirstScreen();
    // The developer's board of `firstBoard`; false (logged) when it cannot be built.
    bool StartFirstBoard();
    // The guide board on a fresh in-game screen; false (logged) when there
    // is no guide recipe, no in-game screen template or no board manager.
    bool StartGuideBoard();
    // The home screen, or the first Relax level while it is not built.
    void ShowHome();
    // The in-game screen on the player's current Relax level; false (logged)
    // when no board could be started.
    bool StartRelaxBoard();
    engine::Routine SwitchToRelax(engine::Weak<engine::SceneObject> closed);
    // Rebuilds the calendar after a day change and keeps the daily board's
    // date out of the future.
    void Resume();

    bool entered_ = false;
    bool showPending_ = false;
};
