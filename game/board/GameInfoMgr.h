#pragma once
// The board's running information, kept for the whole run: the board timer,
// the Endless score and three switches (large numbers, the visible timer,
// the commit without asking). The settings push their switches in at
// start-up; the open board shows what changes. Made on first use.
//
// The timer counts each frame's time while its running flag is set and its
// pause flag is clear (boardmodel::BoardTimer has the rules).

#include <string>

#include "engine/core/WallClock.h"
#include "game/base/SingletonMono.h"
#include "game/board/model/BoardTimer.h"
#include "game/data/model/ZTType.h"

class GameInfoMgr : public SingletonMono<GameInfoMgr> {
public:
    // The key of the large-numbers switch in "Normal.json".
    static constexpr std::string_view kLargeFontKey = "LargeFont";

    // ---- The board timer ----
    // Sets the running flag (a board is being played).
    void StartGame() { timer_.StartGame(); }
    // Clears the running flag (the pause button, a win).
    void StopGame() { timer_.StopGame(); }
    // Sets the pause flag (the application's pause, a pausing panel).
    void PauseTimer() { timer_.PauseTimer(); }
    // Clears the pause flag.
    void TimerContinue() { timer_.TimerContinue(); }
    // Back to 0 seconds, not running.
    void TimerReset() { timer_.TimerReset(); }
    // The seconds played on the current board.
    float Timer() const { return timer_.Timer(); }
    void Timer(float seconds) { timer_.SetTimer(seconds); }
    // The time as "mm:ss".
    std::string TimeDisplay() const { return timer_.TimeDisplay(); }
    bool GameStart() const { return timer_.GameStart(); }
    bool TimerPause() const { return timer_.TimerPause(); }

    // ---- The Endless score ----
    int Score() const { return _score; }
    // Stores the score, records it as the Endless statistic "CurrentScore"
    // (which keeps the best score too) and shows it on the open board.
    void Score(int value);

    // ---- Switches ----
    // The Endless commit checks at once, without asking ("commit_prompt").
    bool AutoCommit() const { return _autoCommit; }
    void AutoCommit(bool on) { _autoCommit = on; }
    // Numbers on cells and tiles are drawn large; the open board follows at once.
    bool LargeFont() const { return _largeFont; }
    void LargeFont(bool on);
    // The board time is shown ("timer"); the open board follows, unless it is Endless.
    bool TimeLock() const { return _timelock; }
    void TimeLock(bool on);
    // The number size of a cell or tile for the large-numbers switch.
    float NumberSize() const { return _largeFont ? 0.9f : 0.8f; }

    // Writes the large-numbers switch ("LargeFont" in "Normal.json").
    void Save();

    // The time left from `t` to the next midnight, "{0}H {1}M", seconds dropped.
    static std::string GetHourMin(const engine::LocalDateTime& t);

    // The recipe whose half-way event was last sent (id -1: none).
    ZTType LastPuzzleHalf;

    // Advances the timer by `seconds` (the per-frame step calls it with the frame's time).
    void Tick(double seconds) { timer_.Tick(seconds); }

protected:
    // Loads the Endless score and the large-numbers switch; kept across scenes.
    void OnCreate() override;
    void OnUpdate() override;

public:
    // The application's pause and resume hold and release the timer.
    void OnPause(bool paused) override;

private:
    boardmodel::BoardTimer timer_;
    int _score = 0;
    bool _autoCommit = false;
    bool _largeFont = true;
    bool _timelock = true;
};
