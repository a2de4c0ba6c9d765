#pragma once
// The check the text tests of every screen share: a localised text shown in
// its template's box as the game shows it (shrunk to fit when the text asks
// for that) must fit the box, with no line wider than it, no ellipsis and no
// word cut in two.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Math.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Text.h"

namespace testsupport {

// Shows `value` in `text` and fails the test where it does not fit `box`;
// `where` names the file, the object and the key in the failure.
inline void ExpectTextFits(engine::Text& text, engine::Vec2 box, const std::string& value,
                           const std::string& where) {
    text.SetText(value);
    const int size = engine::FittedSize(text, box);
    auto block = engine::LayoutText(
        {value, text.font(), text.fontStyle(), size, box.x, text.lineSpacing(), box.y});
    ASSERT_TRUE(block) << where;
    for (float width : block->lineWidths) EXPECT_LE(width, box.x + 0.5f) << where;
    EXPECT_FALSE(block->ellipsis) << where << " is cut short";
    EXPECT_FALSE(block->wordsCut) << where << " cuts a word";
}

}  // namespace testsupport
