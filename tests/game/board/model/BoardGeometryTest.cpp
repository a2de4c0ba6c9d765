/*
 * Checks the arithmetic that turns grid positions into screen points, the size of the cropped
 * picture, the choice of cells that cast a shadow, and empty or extreme layouts, all without a
 * screen. In a GridPos x is the row and y the column, while in a BoardPoint x runs across and y
 * upwards, so the two swap on the way.
 */
#include "game/board/model/BoardGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "game/board/model/LayoutCheck.h"

namespace boardmodel {
namespace {

// A row 3 + 4 = 7 along row 2 (columns 0..4) and a column down from its
// result (rows 2..6), in a file that names a 5 x 9 grid.
const char* kCross = R"({"TableSize":{"x":5,"y":9},"datas":[
  {"positions":[{"x":2,"y":4},{"x":2,"y":0}],"First":3,"Second":4,"Last":7,
   "DeduDiamonNumbers":[{"Key":2,"Value":4}]},
  {"positions":[{"x":2,"y":4},{"x":6,"y":4}],"First":7,"Second":2,"Last":5,"opeFirst":1,
   "DeduDiamonNumbers":[{"Key":0,"Value":7}]}]})";

TEST(BoardGeometryTest, CellsAreCentredOnTheFilesGridCentreAndOverlapByTheGap) {
    auto layout = Diamonds::DataList::Parse(kCross);
    ASSERT_TRUE(layout);
    const BoardGeometry g = MakeBoardGeometry(*layout, 100, 20);
    EXPECT_EQ(g.centre, (GridPos{4, 2}));  // rows 9 -> 4, columns 5 -> 2
    EXPECT_EQ(g.span.columns, 5);
    EXPECT_EQ(g.span.rows, 5);
    EXPECT_NEAR(g.gap, 3.09f, 1e-4);
    // Centres 96.91 apart; the board is shifted down by 20.
    const BoardPoint first = g.CellCentre({2, 0});
    // Column 0 lies two left of centre column 2, and row 2 lies two above centre row 4: x =
    // -193.82, y = 193.82 - 20 = 173.82.
    EXPECT_NEAR(first.x, -2 * 96.91f, 1e-3);
    EXPECT_NEAR(first.y, 2 * 96.91f - 20, 1e-3);
    const BoardPoint next = g.CellCentre({2, 1});
    EXPECT_NEAR(next.x - first.x, 96.91f, 1e-3);
    // Nine columns of side 100: 900 - 4 x 3.09.
    BoardGeometry nine = g;
    nine.span = {9, 5};
    EXPECT_NEAR(nine.CropSize().x, 887.64f, 1e-3);
    // Only the width gives up gaps; five rows stay at 5 x 100.
    EXPECT_NEAR(nine.CropSize().y, 500, 1e-3);
}

TEST(BoardGeometryTest, ARowShadowsEveryCellButOneAboveAnotherAColumnOnlyItsLowest) {
    const BoardBuild build = BuildBoard(kCross);
    ASSERT_TRUE(build);
    const std::vector<bool> shadow = ShowsShadow(*build.board);
    const auto& cells = build.board->Cells();
    for (size_t i = 0; i < cells.size(); ++i) {
        // Column 4 has a cell below each of rows 2 to 5, the crossing included, so only its row 6
        // casts a shadow.
        const bool expected = !(cells[i].pos.y == 4 && cells[i].pos.x < 6);
        EXPECT_EQ(shadow[i], expected) << cells[i].pos.x << "," << cells[i].pos.y;
    }
}

TEST(BoardGeometryTest, AnEmptyOrFarFlungLayoutHasASaneSpan) {
    EXPECT_EQ(LayoutSpan({}).columns, 0);
    Diamonds::DataList far;
    far.datas.push_back({});
    far.datas[0].positions = {{INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX}};
    // The true span is 2^32 columns, more than an int holds, so it is capped instead of wrapping.
    EXPECT_EQ(LayoutSpan(far).columns, INT32_MAX);
    const BoardGeometry g = MakeBoardGeometry(far, 50, 0);
    EXPECT_TRUE(std::isfinite(g.CellCentre({INT32_MIN, INT32_MAX}).x));
}

}  // namespace
}  // namespace boardmodel
