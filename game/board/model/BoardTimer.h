#pragma once
// The board timer: the seconds played on the current board. It runs while a
// board is being played (the running flag) and nothing holds it (the pause
// flag). The two flags are separate on purpose: the in-game pause button and
// a win clear the running flag, while the application's pause and the pausing
// panels share the pause flag, so a resume lets the timer run again even
// under a pausing panel, yet never restarts a board stopped with the button.
// Time comes in as a parameter; the timer reads no clock.

#include <string>

namespace boardmodel {

class BoardTimer {
public:
    // Sets the running flag (a board is being played).
    void StartGame() { gameStart_ = true; }
    // Clears the running flag (the pause button, a win).
    void StopGame() { gameStart_ = false; }
    // Sets the pause flag (the application's pause, a pausing panel).
    void PauseTimer() { timerPause_ = true; }
    // Clears the pause flag.
    void TimerContinue() { timerPause_ = false; }
    // Back to 0 seconds, not running; the pause flag is kept.
    void TimerReset();

    // Adds `seconds` of play when running and not paused.
    void Tick(double seconds);

    // The seconds played, as the save and the statistics store them.
    float Timer() const { return static_cast<float>(timer_); }
    // Sets the seconds played (a restored board); a negative or non-finite value counts as 0.
    void SetTimer(double seconds);

    bool GameStart() const { return gameStart_; }
    bool TimerPause() const { return timerPause_; }
    // True when the timer advances with the frames.
    bool Running() const { return gameStart_ && !timerPause_; }

    // The time as minutes and seconds, "mm:ss" (minutes are not capped).
    std::string TimeDisplay() const;

private:
    // Kept in double: a float stops advancing by frame steps after hours.
    double timer_ = 0;
    bool gameStart_ = false;
    // The timer is held until the first board starts it.
    bool timerPause_ = true;
};

// `seconds` as "mm:ss": whole minutes and the remaining whole seconds, each
// at least two digits (3725 s reads "62:05"). A negative or non-finite value reads "00:00".
std::string FormatTimeDisplay(double seconds);

// The time left from the clock time hour:minute:second to the next midnight,
// as "{0}H {1}M" with hours 0..23 and minutes 0..59, seconds dropped. At
// exactly midnight the span is a whole day, which reads "0H 0M".
std::string GetHourMin(int hour, int minute, int second);

// Whether the board time is shown: the timer switch is on and the board is not
// an Endless one.
constexpr bool ShowsBoardTime(bool timeLock, bool endless) {
    return timeLock && !endless;
}

}  // namespace boardmodel
