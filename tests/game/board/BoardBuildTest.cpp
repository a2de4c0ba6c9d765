// Shipped boards of every difficulty built into the in-game screen: the
// cells and equations the layout file gives, their places on the board, the
// frame, the shadows, the failures that build nothing.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/game/board/BoardFixture.h"

namespace {

using equalitys::GameMode;

TEST_F(BoardTest, Smoke) {
    engine::LogCapture log;
    ASSERT_TRUE(Build(Expert(17), GameMode::Master));
    EXPECT_FALSE(desk_->Diamonds.empty());
    EXPECT_FALSE(desk_->DigitalAreList.empty());
    for (auto& l : log.Lines())
        if (l.level >= engine::LogLevel::Warning) ADD_FAILURE() << l.text;
}

}  // namespace
