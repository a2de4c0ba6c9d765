#pragma once
// The text of a scripted play, read into steps: one step a line, `#` starts a
// comment (at the start of a word, outside quotes), blank lines are skipped.
// Words are split at spaces; double quotes keep spaces inside one word and
// `\"` or `\\` inside quotes stand for the character.
//
//   wait S                        S seconds of game time, in 1/60 s frames
//   tap PANEL/NAME                press and release on the object's centre
//   drag PANEL/NAME PANEL/NAME    a drag between the two objects' centres
//   swipe PANEL/NAME DX DY S      a drag by (DX, DY) reference units (y up) over S seconds
//   back                          the back key
//   ad watch|close|nofill         how the next advertisements answer
//   solve [N]                     N (default: all remaining) tiles onto their blanks
//   misplace                      one pool tile onto a blank where it makes an equation wrong
//   fill-wrong                    every remaining blank filled, at least one equation wrong
//   expect-panel NAME             the panel is shown
//   expect-no-panel NAME          the panel is not shown
//   expect-text PANEL/NAME TEXT   the text shown equals TEXT (the rest of the line)
//   expect-active PANEL/NAME on|off
//   expect-interactable PANEL/NAME on|off
//   clock YYYY-MM-DD HH:MM        the wall clock, which then runs on with game time
//   pause | resume | quit         the application's pause, resume and quit
//   shot FILE.png                 the current frame at 1080 x 1920
//
// PANEL names an open panel; what follows its "/" is an object selector
// below it (engine/ui/ObjectSelector.h: "A/B", "NAME[k]", "NAME=text").
// A step does not wait for anything: a panel still fading in takes no taps,
// so a script waits after what opens one.
// Reading is pure: it checks every line and keeps every error, naming the line.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/ObjectSelector.h"

namespace script {

enum class Op {
    Wait,
    Tap,
    Drag,
    Swipe,
    Back,
    Ad,
    Solve,
    Misplace,
    FillWrong,
    ExpectPanel,
    ExpectNoPanel,
    ExpectText,
    ExpectActive,
    ExpectInteractable,
    Clock,
    Pause,
    Resume,
    Quit,
    Shot,
};

// How the advertising stand-in answers the next advertisements.
enum class AdAnswer {
    Watch,   // shown and watched to the end: a rewarded one grants its reward
    Close,   // shown and closed early: no reward
    NoFill,  // none available
};

// An object of an open panel: the panel's name and a selector below it.
struct Target {
    std::string panel;
    engine::ObjectSelector object;

    // "PANEL/selector", as written.
    std::string ToString() const;
    friend bool operator==(const Target&, const Target&) = default;
};

// A moment of the wall clock, to the minute.
struct ClockTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    friend bool operator==(const ClockTime&, const ClockTime&) = default;
};

// One line of the script. Only the fields of its command are set.
struct Step {
    Op op = Op::Wait;
    // The line in the file, from 1.
    int line = 0;
    // The line as written, comment and outer spaces dropped.
    std::string source;
    // tap, swipe, expect-text/-active/-interactable: the object; drag: from and to.
    Target target;
    Target to;
    // expect-panel, expect-no-panel: the panel.
    std::string panel;
    // wait, swipe: seconds.
    double seconds = 0;
    // swipe: the distance in reference units.
    float dx = 0, dy = 0;
    // solve: how many tiles; -1 for all that remain.
    int count = -1;
    // expect-active, expect-interactable: on or off.
    bool on = true;
    AdAnswer ad = AdAnswer::Watch;
    ClockTime clock;
    // expect-text: the text; shot: the file.
    std::string text;
};

// A fault of one line.
struct ParseError {
    int line = 0;
    std::string message;
};

struct Script {
    std::vector<Step> steps;
    // Every line that could not be read; a script with errors is not run.
    std::vector<ParseError> errors;
};

// The longest wait a line may ask for, in seconds (a longer one is an error,
// not an hour-long run).
constexpr double kMaxSeconds = 3600;

// Reads a whole script.
Script Parse(std::string_view text);

// The command word of an operation ("expect-text").
std::string_view CommandName(Op op);

}  // namespace script
