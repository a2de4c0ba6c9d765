// Reading scripts: every command with its words, comments and quotes, and
// every faulty line named with what is wrong with it.
#include "game/boot/Script.h"

#include <gtest/gtest.h>

#include <string>

namespace script {
namespace {

// The one step a one-line script reads into.
Step One(const std::string& line) {
    // The checks are non-fatal, so a line that does not parse is reported with its own text and
    // first message, and the caller carries on with a default Step instead of indexing an empty
    // vector.
    Script s = Parse(line);
    EXPECT_TRUE(s.errors.empty()) << line << ": " << (s.errors.empty() ? "" : s.errors[0].message);
    EXPECT_EQ(s.steps.size(), 1u) << line;
    return s.steps.empty() ? Step{} : s.steps[0];
}

// One good line per command, checking only the fields of Step that the command fills in.
TEST(ScriptParse, ReadsEveryCommand) {
    Step s = One("wait 1.5");
    EXPECT_EQ(s.op, Op::Wait);
    EXPECT_DOUBLE_EQ(s.seconds, 1.5);

    s = One("tap GameUI/Bottom/HintBtn");
    EXPECT_EQ(s.op, Op::Tap);
    // The target is split at its first slash: "GameUI/Bottom/HintBtn" gives the panel "GameUI",
    // and the object keeps the later slash as "Bottom/HintBtn".
    EXPECT_EQ(s.target.panel, "GameUI");
    EXPECT_EQ(s.target.object.ToString(), "Bottom/HintBtn");

    s = One("drag GameUI/Tile[2] GameUI/Cell[0]");
    EXPECT_EQ(s.op, Op::Drag);
    EXPECT_EQ(s.target.ToString(), "GameUI/Tile[2]");
    EXPECT_EQ(s.to.ToString(), "GameUI/Cell[0]");

    // The words after the target are DX, DY and the seconds. A distance may be negative or 0,
    // while the time may not be negative.
    s = One("swipe DailyPanel/Pages -600 0 0.5");
    EXPECT_EQ(s.op, Op::Swipe);
    EXPECT_FLOAT_EQ(s.dx, -600);
    EXPECT_FLOAT_EQ(s.dy, 0);
    EXPECT_DOUBLE_EQ(s.seconds, 0.5);

    EXPECT_EQ(One("ad watch").ad, AdAnswer::Watch);
    EXPECT_EQ(One("ad close").ad, AdAnswer::Close);
    EXPECT_EQ(One("ad nofill").ad, AdAnswer::NoFill);
    // A missing number reads as -1. It cannot be confused with a written count, because those
    // start at 1 and "solve 0" is refused.
    EXPECT_EQ(One("solve").count, -1);
    EXPECT_EQ(One("solve 3").count, 3);

    s = One("expect-panel GameWinPanel");
    EXPECT_EQ(s.op, Op::ExpectPanel);
    EXPECT_EQ(s.panel, "GameWinPanel");
    EXPECT_EQ(One("expect-no-panel LosePopPanel").op, Op::ExpectNoPanel);

    s = One("expect-active GameUI/HintBtn off");
    EXPECT_EQ(s.op, Op::ExpectActive);
    EXPECT_FALSE(s.on);
    s = One("expect-interactable GameUI/HintBtn on");
    EXPECT_EQ(s.op, Op::ExpectInteractable);
    EXPECT_TRUE(s.on);

    s = One("clock 2026-12-31 23:59");
    EXPECT_EQ(s.clock, (ClockTime{2026, 12, 31, 23, 59}));
    // The ending is matched whatever its case, and the name is kept as it was written.
    EXPECT_EQ(One("shot result.PNG").text, "result.PNG");

    // These commands take no words. Only the first element spells out std::pair: the list's type
    // is deduced from it, and the other braces convert to that type.
    for (auto [line, op] : {std::pair{"back", Op::Back},
                            {"misplace", Op::Misplace},
                            {"fill-wrong", Op::FillWrong},
                            {"pause", Op::Pause},
                            {"resume", Op::Resume},
                            {"quit", Op::Quit}})
        EXPECT_EQ(One(line).op, op) << line;
}

TEST(ScriptParse, TakesTheRestOfTheLineAsTheExpectedText) {
    struct Case {
        const char* line;
        const char* text;
    };
    // Unquoted text keeps its inner runs of spaces but loses a trailing comment and the spaces
    // before it. A "#" starts a comment only where a word could start, so "3#4" stays whole.
    // Quotes around the entire text are removed and protect both outer spaces and "#", while
    // quotes further inside, as in Say "hi", are ordinary characters.
    const Case cases[] = {
        {"expect-text GameWinPanel/Title Level   12  done", "Level   12  done"},
        {"expect-text GameWinPanel/Title Level 12   # a comment", "Level 12"},
        {"expect-text GameWinPanel/Title \"  # not a comment \"", "  # not a comment "},
        {"expect-text GameWinPanel/Title", ""},
        {"expect-text GameWinPanel/Title \"\"", ""},
        {"expect-text GameWinPanel/Title Say \"hi\"", "Say \"hi\""},
        {"expect-text GameWinPanel/Title 3#4", "3#4"},
    };
    for (const Case& c : cases) EXPECT_EQ(One(c.line).text, c.text) << c.line;
}

TEST(ScriptParse, QuotesKeepSpacesInsideOneWord) {
    // A quote may open before the whole word or in the middle of it, after the "=". Inside, a
    // backslash keeps a quote as a character, and the next word is still split off correctly.
    Step s = One(R"(tap "DeskTopUI/PlayBtn=Play now")");
    EXPECT_EQ(s.target.object.text, "Play now");
    s = One(R"(drag GameUI/Btn="a \"b\" c" GameUI/Cell[1])");
    EXPECT_EQ(s.target.object.text, "a \"b\" c");
    EXPECT_EQ(s.to.ToString(), "GameUI/Cell[1]");
}

TEST(ScriptParse, SkipsCommentsAndBlankLinesAndKeepsLineNumbers) {
    Script s = Parse("# a script\n\n  wait 1  # settle\r\n\t\nback\n   # the end");
    ASSERT_TRUE(s.errors.empty());
    ASSERT_EQ(s.steps.size(), 2u);
    EXPECT_EQ(s.steps[0].line, 3);
    EXPECT_EQ(s.steps[0].source, "wait 1");
    EXPECT_EQ(s.steps[1].line, 5);
}

TEST(ScriptParse, NamesEveryFaultyLine) {
    struct Case {
        const char* line;
        const char* message;
    };
    // The messages are compared whole, so a change of wording in the parser must be repeated here.
    // "nan" needs its own refusal, since a NaN compares false with both limits of a wait. 2026 is
    // not a leap year, which makes its 29 February an impossible date.
    const Case cases[] = {
        {"wiat 1", "unknown command \"wiat\""},
        {"wait", "wait: takes a number of seconds (0 given)"},
        {"wait soon", "wait: \"soon\" is not a number of seconds"},
        {"wait 0", "wait: the time must be above 0"},
        {"wait -1", "wait: the time must be above 0"},
        {"wait 7200", "wait: 7200 s is longer than the longest wait (3600 s)"},
        {"wait nan", "wait: \"nan\" is not a number of seconds"},
        {"tap HintBtn", "tap: \"HintBtn\" is not PANEL/NAME"},
        {"tap /HintBtn", "tap: \"/HintBtn\" is not PANEL/NAME"},
        {"tap GameUI/", "tap: \"GameUI/\": no name"},
        {"tap GameUI/Tile[x]",
         "tap: \"GameUI/Tile[x]\": \"Tile[x]\": the index must be a whole number from 0"},
        {"tap Game=UI/Btn", "tap: \"Game=UI/Btn\" is not PANEL/NAME"},
        {"tap GameUI/A GameUI/B", "tap: takes PANEL/NAME (2 given)"},
        {"drag GameUI/A", "drag: takes PANEL/NAME PANEL/NAME (1 given)"},
        {"swipe GameUI/A left 0 1", "swipe: \"left 0\" is not a distance DX DY"},
        {"swipe GameUI/A 10 0 -1", "swipe: the time must be 0 or more"},
        {"ad skip", "ad: \"skip\" is not watch, close or nofill"},
        {"solve 0", "solve: \"0\" is not a number of tiles from 1"},
        {"solve all", "solve: \"all\" is not a number of tiles from 1"},
        {"expect-panel GameUI/Title", "expect-panel: \"GameUI/Title\" is not a panel name"},
        {"expect-active GameUI/A yes", "expect-active: \"yes\" is not on or off"},
        {"expect-interactable GameUI/A", "expect-interactable: takes PANEL/NAME on|off (1 given)"},
        {"clock 2026-02-29 10:00", "clock: \"2026-02-29 10:00\" is not a moment YYYY-MM-DD HH:MM"},
        {"clock 2026-03-14 24:00", "clock: \"2026-03-14 24:00\" is not a moment YYYY-MM-DD HH:MM"},
        {"clock 2026-3-14 10:00", "clock: \"2026-3-14 10:00\" is not a moment YYYY-MM-DD HH:MM"},
        {"shot frame.jpg", "shot: \"frame.jpg\" does not end in .png"},
        {"back now", "back: takes nothing (1 given)"},
        {"tap \"GameUI/Btn=open", "a quote is not closed"},
    };
    for (const Case& c : cases) {
        // The good first line proves two things: the error carries line number 2 rather than a
        // default, and a faulty line adds no step of its own while the steps around it are kept.
        Script s = Parse(std::string("wait 1\n") + c.line);
        ASSERT_EQ(s.errors.size(), 1u) << c.line;
        EXPECT_EQ(s.errors[0].line, 2) << c.line;
        EXPECT_EQ(s.errors[0].message, c.message) << c.line;
        EXPECT_EQ(s.steps.size(), 1u) << c.line;
    }
    // Every faulty line is reported, not only the first.
    EXPECT_EQ(Parse("wait\nback 1\nquit\nnope").errors.size(), 3u);
}

}  // namespace
}  // namespace script
