/*
 * Checks that Format() fills numbered placeholders and leaves any text it cannot fill as it
 * stands, without failing on stray braces.
 */
#include <gtest/gtest.h>

#include "game/i18n/model/TextFormat.h"

namespace {

struct Case {
    const char* format;
    std::vector<FormatArg> args;
    const char* expected;
};

TEST(TextFormatTest, FillsKnownPlaceholdersAndKeepsEverythingElse) {
    // An empty argument prints nothing, while an index past the arguments keeps its placeholder,
    // even one too long for an integer. Doubled braces give one brace, so "{{{0}}}" with 7 is "{",
    // "7", "}".
    const Case cases[] = {
        {"Mistakes: {0}/{1}", {2, 3}, "Mistakes: 2/3"},
        {"{1} before {0}", {"a", "b"}, "b before a"},
        {"Level {0}", {std::nullopt, std::nullopt, std::nullopt}, "Level "},
        {"Relax{0}", {" Lv.5"}, "Relax Lv.5"},
        {"{3} is past the values", {1, 2, 3}, "{3} is past the values"},
        {"lone { and } braces", {1}, "lone { and } braces"},
        {"{", {}, "{"},
        {"}", {}, "}"},
        {"{0", {1}, "{0"},
        {"{x}{-1}{ 0}", {1}, "{x}{-1}{ 0}"},
        {"{{0}} escapes", {7}, "{0} escapes"},
        {"{{{0}}}", {7}, "{7}"},
        {"{0}{0}", {"ab"}, "abab"},
        {"half {0}", {0.5}, "half 0.5"},
        {"{99999999999999999999}", {1}, "{99999999999999999999}"},
        {"第{0}关", {12}, "第12关"},
        {"", {1}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextFormat::Format(c.format, c.args), c.expected) << c.format;
}

}  // namespace
