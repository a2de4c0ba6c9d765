#include "game/board/model/PoolOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/board/model/PoolGrid.h"

namespace boardmodel {
namespace {

using Diamonds::PoolPos;
using Diamonds::PoolSlot;

TEST(PoolOrderTest, PoolTilesTakeTheHomesInReadingOrderByNumberThenId) {
    // Homes of a 3-column pool, listed out of order; tile ids 18..23.
    std::vector<PoolTile> tiles(24);
    tiles[18] = {7, true};
    tiles[19] = {3, false};  // on the board
    tiles[20] = {7, true};
    tiles[21] = {2, true};
    tiles[22] = {9, false};  // on the board
    tiles[23] = {5, true};
    const std::vector<PoolSlot> homes = {
        {18, {100, -100}}, {19, {0, 0}},   {20, {200, 0}},
        {21, {0, -100}},   {22, {100, 0}}, {23, {200, -100}},
    };
    const std::vector<PoolSlot> sorted = SortPool(homes, tiles);
    const std::vector<PoolSlot> expected = {
        {21, {0, 0}},    {23, {100, 0}},    {18, {200, 0}},     // 2, 5, 7 (id 18 before id 20)
        {20, {0, -100}}, {19, {100, -100}}, {22, {200, -100}},  // board tiles keep their order
    };
    EXPECT_EQ(sorted, expected);
}

TEST(PoolOrderTest, PositionsAFloatsRoundingApartCountAsOneRow) {
    const Diamonds::Vector2DescendingComparer less;
    // Same row once rounded: ordered by x, and never both "less" than each other.
    EXPECT_TRUE(less({10, 50.2f}, {20, 49.9f}));
    EXPECT_FALSE(less({20, 49.9f}, {10, 50.2f}));
    EXPECT_FALSE(less({10.3f, 50}, {9.8f, 50}));
    EXPECT_FALSE(less({9.8f, 50}, {10.3f, 50}));
    EXPECT_TRUE(less({500, 51}, {0, 49}));

    // A strict weak order over a jittered grid, so std::sort is safe.
    std::vector<PoolPos> homes;
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 8; ++col)
            homes.push_back({col * 120.0f + (col % 3) * 0.1f, -row * 120.0f - (row % 2) * 0.2f});
    for (const auto& a : homes) {
        EXPECT_FALSE(less(a, a));
        for (const auto& b : homes) {
            if (less(a, b)) {
                EXPECT_FALSE(less(b, a));
            }
        }
    }
    std::reverse(homes.begin(), homes.end());
    std::sort(homes.begin(), homes.end(), less);
    EXPECT_EQ(homes.front(), (PoolPos{0, 0}));
    EXPECT_FLOAT_EQ(homes[1].x, 120.1f);
}

TEST(PoolOrderTest, HalfWayIsAtMostHalfOfTheTilesLeftAndNeverOnAnEmptyBoard) {
    EXPECT_TRUE(PuzzleHalfReached(3, 6));
    EXPECT_FALSE(PuzzleHalfReached(4, 6));
    EXPECT_TRUE(PuzzleHalfReached(0, 6));
    EXPECT_FALSE(PuzzleHalfReached(0, 0));
}

TEST(PoolGridTest, ColumnsCellAndSpacingFollowTheScreensShape) {
    struct Case {
        const char* what;
        PoolGridInput in;
        int columns, rows;
        float cell, spacingX, spacingY;
    };
    // W and H are the area less the band's margins. A grid limited by its
    // width spaces its columns 0.3 cells apart; one limited by its height its rows.
    const Case cases[] = {
        // Tall (2.16), 7 blanks: one row of 7 of the 8 columns; W 900, s = 900 / (7 + 1.8).
        {"tall, 7 blanks", {7, 2.16f, 1000, 500, 2340, 7}, 8, 1, 102.2727f, 30.6818f, 61.3636f},
        // Phone (1.78), 15 blanks: 8 columns, 2 rows; W 1040, s = 1040 / 10.1.
        {"phone, 15 blanks", {15, 1.78f, 1080, 600, 1920, 7}, 8, 2, 102.9703f, 30.8911f, 61.7822f},
        // Band B on a tall canvas: H = 320 - 120 = 200, s = 200 / 2.3.
        {"band B, 10 blanks", {10, 1.9f, 1080, 320, 2100, 7}, 5, 2, 86.9565f, 52.1739f, 26.087f},
        // Band B on a canvas up to 2000 high: H = 320 - 80 = 240.
        {"band B short canvas",
         {10, 1.9f, 1080, 320, 1920, 7},
         5,
         2,
         104.3478f,
         62.6087f,
         31.3043f},
        // Squat (1.33), 24 blanks: 12 columns; H = 300 - 60.
        {"squat, 24 blanks", {24, 1.33f, 1440, 300, 1920, 7}, 12, 2, 91.5033f, 27.451f, 54.902f},
        // Three rows on a canvas at most 2150 high: rows 0.2 cells apart, else up to 0.6.
        {"three rows, 2150", {20, 2.1f, 1000, 600, 2150, 7}, 7, 3, 102.2727f, 30.6818f, 20.4545f},
        {"three rows, 2151", {20, 2.1f, 1000, 600, 2151, 7}, 7, 3, 102.2727f, 30.6818f, 61.3636f},
        // The tallest band keeps the previous column count from 28 blanks on; band B sets 10.
        {"tall, 30 blanks", {30, 2.1f, 1000, 900, 2340, 9}, 9, 4, 78.9474f, 23.6842f, 47.3684f},
        {"band B, 30 blanks", {30, 1.9f, 1080, 900, 2100, 9}, 10, 3, 81.8898f, 24.5669f, 16.378f},
        // One tile alone: the cell is capped at 110 and both ratios are 0.6.
        {"one blank", {1, 1.78f, 1080, 400, 1920, 7}, 8, 1, 110, 66, 66},
        // A pool area too small for a tile: cell 1, never a negative spacing.
        {"no room", {5, 1.78f, 20, 50, 1920, 7}, 8, 1, 1, 0, 0.6f},
    };
    for (const auto& c : cases) {
        const PoolGridLayout g = ComputePoolGrid(c.in);
        EXPECT_TRUE(g.laidOut) << c.what;
        EXPECT_EQ(g.columns, c.columns) << c.what;
        EXPECT_EQ(g.rows, c.rows) << c.what;
        EXPECT_NEAR(g.cellSize, c.cell, 1e-3) << c.what;
        EXPECT_NEAR(g.spacingX, c.spacingX, 1e-3) << c.what;
        EXPECT_NEAR(g.spacingY, c.spacingY, 1e-3) << c.what;
    }
}

TEST(PoolGridTest, BandEdgesFallAsTheScreenRulesSay) {
    // 9 blanks: bands A, B, C give 5 columns, D gives 10; 8 blanks tell A from B.
    auto columns = [](int n, float ar) {
        return ComputePoolGrid({n, ar, 1080, 600, 1920, 7}).columns;
    };
    EXPECT_EQ(columns(8, 1.991f), 5);
    EXPECT_EQ(columns(8, 1.99f), 8);
    EXPECT_EQ(columns(13, 1.814f), 5);
    EXPECT_EQ(columns(13, 1.8139f), 7);
    EXPECT_EQ(columns(9, 1.481f), 5);
    EXPECT_EQ(columns(9, 1.4809f), 10);
}

TEST(PoolGridTest, NoBlanksLeavesTheGridAndTheTouchMarginAlone) {
    const PoolGridLayout none = ComputePoolGrid({0, 1.78f, 1080, 600, 1920, 7});
    EXPECT_FALSE(none.laidOut);
    EXPECT_FALSE(ComputePoolGrid({-3, 1.78f, 1080, 600, 1920, 7}).laidOut);
    EXPECT_EQ(NextClickAreOutSize(15, none), 15);
}

TEST(PoolGridTest, TheTouchMarginOnlyFallsAndNeverBelowZero) {
    PoolGridLayout g;
    g.laidOut = true;
    g.spacingX = 24;
    g.spacingY = 40;
    // Half spacing 12 lowers 15 to 9; a later wide layout leaves 9.
    float margin = NextClickAreOutSize(15, g);
    EXPECT_EQ(margin, 9);
    g.spacingX = g.spacingY = 200;
    EXPECT_EQ(NextClickAreOutSize(margin, g), 9);
    // A tight grid takes it to 0, not below; a grid without spacing keeps it.
    g.spacingX = g.spacingY = 4;
    EXPECT_EQ(NextClickAreOutSize(9, g), 0);
    g.spacingX = 0;
    EXPECT_EQ(NextClickAreOutSize(9, g), 9);
}

TEST(PoolGridTest, SquatScreensGiveAPoolOfManyTilesAFloor) {
    EXPECT_TRUE(NeedsPoolFloor(1.33f, 12, 250));
    EXPECT_FALSE(NeedsPoolFloor(1.33f, 10, 250));
    EXPECT_FALSE(NeedsPoolFloor(1.33f, 12, 280));
    EXPECT_FALSE(NeedsPoolFloor(1.78f, 12, 250));
}

}  // namespace
}  // namespace boardmodel
