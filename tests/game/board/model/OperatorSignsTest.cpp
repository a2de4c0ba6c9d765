// What operator cells show, and where the pool's slots lie.
#include <gtest/gtest.h>

#include "game/board/model/OperatorSigns.h"
#include "game/board/model/PoolSlots.h"

namespace {

using boardmodel::DivisionSign;
using boardmodel::OperatorSign;
using boardmodel::SignOf;
using equalitys::Ope;

TEST(OperatorSignsTest, EachOperatorAndDivisionStyleHasItsSign) {
    EXPECT_EQ(SignOf(Ope::add, 0), (OperatorSign{"+", 0}));
    EXPECT_EQ(SignOf(Ope::plus, 2), (OperatorSign{"-", 0}));
    EXPECT_EQ(SignOf(Ope::multiply, 1), (OperatorSign{"\u00D7", 0}));
    EXPECT_EQ(SignOf(Ope::divided, 0), (OperatorSign{"\u00F7", 0}));
    EXPECT_EQ(SignOf(Ope::divided, 1), (OperatorSign{"/", 0.06f}));
    EXPECT_EQ(SignOf(Ope::divided, 2), (OperatorSign{":", 0.12f}));
    // A stored style out of range shows the plain sign, not raised.
    EXPECT_EQ(SignOf(Ope::divided, 5), (OperatorSign{"\u00F7", 0}));
    EXPECT_EQ(SignOf(static_cast<Ope>(9), 0), (OperatorSign{"", 0}));
    // Re-rendering an open board in an unknown style shows no sign.
    EXPECT_EQ(DivisionSign(-1), (OperatorSign{"", 0}));
}

TEST(PoolSlotsTest, SlotsFillRowsFromTheTopLeftAroundTheAreasCentre) {
    boardmodel::PoolGridLayout grid;
    grid.laidOut = true;
    grid.columns = 3;
    grid.cellSize = 100;
    grid.spacingX = 20;
    grid.spacingY = 10;
    boardmodel::PoolArea area{400, 300};
    area.alignX = 0.5f;
    area.alignY = 0.5f;
    auto slots = boardmodel::PoolSlotCentres(grid, 5, area);
    ASSERT_EQ(slots.size(), 5u);
    // Three columns 340 wide and two rows 210 high, centred in 400 x 300.
    EXPECT_FLOAT_EQ(slots[0].x, -120);
    EXPECT_FLOAT_EQ(slots[0].y, 55);
    EXPECT_FLOAT_EQ(slots[2].x, 120);
    EXPECT_FLOAT_EQ(slots[3].x, -120);
    EXPECT_FLOAT_EQ(slots[3].y, -55);
    // One row of two: the row is as wide as its cells.
    slots = boardmodel::PoolSlotCentres(grid, 2, area);
    EXPECT_FLOAT_EQ(slots[0].x, -60);
    EXPECT_FLOAT_EQ(slots[0].y, 0);
    // Top left, with padding.
    area = {400, 300, 10, 0, 30, 0, 0, 0};
    slots = boardmodel::PoolSlotCentres(grid, 1, area);
    EXPECT_FLOAT_EQ(slots[0].x, -200 + 10 + 50);
    EXPECT_FLOAT_EQ(slots[0].y, 150 - 30 - 50);
    EXPECT_TRUE(boardmodel::PoolSlotCentres(grid, 0, area).empty());
    EXPECT_TRUE(boardmodel::PoolSlotCentres(boardmodel::PoolGridLayout{}, 4, area).empty());
}

}  // namespace
