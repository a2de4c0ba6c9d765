/*
 * Checks that level generation is repeatable, gives up on a profile it cannot meet, and otherwise
 * yields boards that suit their mode. Generated boards are not taken at their word: a Solver works
 * each one out again, and its report is compared with the board's own tiles and with the profile
 * that asked for it.
 */
#include "game/board/model/LevelGenerator.h"

#include <gtest/gtest.h>

#include "game/board/model/BoardFit.h"

namespace boardmodel {
namespace {

using equalitys::Mode;

TEST(LevelGeneratorTest, TheSameSeedMakesTheSameBoard) {
    const auto profile = LevelProfile::For(Mode::Difficult);
    // A fresh generator for each board ties the result to the seed alone, not to earlier calls.
    auto a = LevelGenerator(77).Generate(profile);
    auto b = LevelGenerator(77).Generate(profile);
    auto c = LevelGenerator(78).Generate(profile);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->board.ToLayout(2).Dump(), b->board.ToLayout(2).Dump());
    EXPECT_NE(a->board.ToLayout(2).Dump(), c->board.ToLayout(2).Dump());
}

TEST(LevelGeneratorTest, GivesUpOnAProfileNoBoardCanMeet) {
    LevelProfile impossible = LevelProfile::For(Mode::Simple);
    impossible.gridSide = 5;
    // Making the minimum equal the maximum leaves the generator no smaller count to settle for.
    // One five-cell equation already spans the full side of this grid, and seven are demanded.
    impossible.minEquations = impossible.maxEquations = 7;
    EXPECT_FALSE(LevelGenerator(1).Generate(impossible, 20));
    LevelProfile tooManyBlanks = LevelProfile::For(Mode::Simple);
    tooManyBlanks.minBlanks = tooManyBlanks.maxBlanks = 9;
    EXPECT_FALSE(LevelGenerator(1).Generate(tooManyBlanks, 20));
}

// Holds no state; it only carries the Mode that GetParam returns.
class LevelGeneratorModeTest : public ::testing::TestWithParam<Mode> {};

TEST_P(LevelGeneratorModeTest, BoardsAreSoundUniqueAndWithinTheirGrade) {
    const auto profile = LevelProfile::For(GetParam());
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        auto level = LevelGenerator(seed).Generate(profile);
        ASSERT_TRUE(level) << "seed " << seed;
        const BoardGrid& board = level->board;
        EXPECT_TRUE(board.Problems().empty()) << board.Problems().front();
        // Looking for two solutions is enough to tell a unique board from an ambiguous one;
        // stopping at one could not.
        const SolveReport report = Solver(board).Solve(2);
        EXPECT_EQ(report.solutions, 1);
        EXPECT_TRUE(WithinGrade(report, profile));
        // Both lists must agree in order as well as content, so the solver has to report its
        // numbers in the order of the board's tiles.
        EXPECT_EQ(report.solution, board.Tiles());

        const GridPos span = board.Span();
        // The profile may ask for more than the board allows, so the smaller limit applies; the
        // blanks below are bounded the same way.
        EXPECT_LE(span.x, std::min(profile.gridSide, kMaxGridSide));
        EXPECT_LE(span.y, std::min(profile.gridSide, kMaxGridSide));
        EXPECT_EQ(span.x % 2, 1) << "an odd span centres the board";
        const int blanks = static_cast<int>(board.Blanks().size());
        EXPECT_GE(blanks, profile.minBlanks);
        EXPECT_LE(blanks, std::min(profile.maxBlanks, kMaxBlanks));
        for (const auto& e : board.Equations()) {
            int open = 0;
            for (int k = 0; k < e.NumberCount(); ++k) {
                const auto& cell = board.Cells()[e.NumberCell(k)];
                // Adds 1 for a blank and 0 otherwise. A blank shared by two crossing equations
                // counts towards both.
                open += cell.blank;
                EXPECT_LE(cell.value, profile.maxNumber);
            }
            EXPECT_GE(open, profile.blanksPerEquation);
        }
    }
}

// The mode's name becomes the test's suffix, so ModeName must return distinct names of letters,
// digits or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Modes, LevelGeneratorModeTest,
                         ::testing::Values(Mode::Simple, Mode::Ordinary, Mode::Difficult,
                                           Mode::Expert),
                         [](const auto& info) { return equalitys::ModeName(info.param); });

}  // namespace
}  // namespace boardmodel
