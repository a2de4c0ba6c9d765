/*
 * Checks the solver on small boards whose answers can be worked out by hand. Rows of numbers
 * become a board, a solver takes that board with either the blanks' own numbers or a given list of
 * tiles, and its report is compared by count, grade and solution. The count is capped by the limit
 * passed to the solve, so each expected count has to be read together with that limit.
 */
#include "game/board/model/Solver.h"

#include <gtest/gtest.h>

namespace boardmodel {
namespace {

using equalitys::Ope;

// A hand-made equation: its start, direction, operators and numbers; a
// negative number marks a blank that expects its absolute value.
struct Row {
    // x counts rows down and y counts columns across. Numbers lie two cells apart, so 3 + 4 = 7
    // from {0, 0} ends at {0, 4}, where a vertical equation can cross it.
    GridPos first;
    bool vertical;
    Ope op1;
    Ope op2;
    std::vector<int> numbers;
};

BoardGrid Make(const std::vector<Row>& rows) {
    BoardGrid board;
    for (const auto& r : rows) {
        const int eq = board.AddEquation(r.first, r.vertical, r.numbers.size() == 4);
        board.SetOperators(eq, r.op1, r.op2);
        const auto& e = board.Equations()[eq];
        for (size_t k = 0; k < r.numbers.size(); ++k) {
            const int cell = e.NumberCell(static_cast<int>(k));
            // A cell where two equations cross is written once for each of them, so both rows must
            // give it the same number and sign.
            board.SetNumber(cell, std::abs(r.numbers[k]));
            if (r.numbers[k] < 0) board.SetBlank(cell, true);
        }
    }
    return board;
}

struct Case {
    const char* what;
    std::vector<Row> rows;
    std::vector<int> tiles;  // empty: the blanks' own numbers
    int solutions;
    SolveGrade grade;
};

TEST(SolverTest, CountsSolutionsAndGradesHandMadeBoards) {
    const Case cases[] = {
        {"a chain of direct steps",
         {{{0, 0}, false, Ope::add, Ope::add, {3, -4, -7}},
          {{0, 4}, true, Ope::plus, Ope::add, {-7, 2, 5}}},
         {},
         1,
         SolveGrade::Direct},
        {"no equation with a single blank: the crossing decides",
         {{{0, 0}, false, Ope::add, Ope::add, {-3, -4, 7}},
          {{0, 0}, true, Ope::multiply, Ope::add, {-3, 3, -9}}},
         {},
         1,
         SolveGrade::Elimination},
        {"two tiles fit either way round",
         {{{0, 0}, false, Ope::add, Ope::add, {-3, -4, 7}}},
         {},
         2,
         SolveGrade::Search},
        {"equal tiles are one solution",
         {{{0, 0}, false, Ope::add, Ope::add, {-4, -4, 8}}},
         {},
         1,
         SolveGrade::Direct},
        {"one tile cannot fill two blanks",
         {{{0, 0}, false, Ope::add, Ope::add, {-4, -4, 8}}},
         {4, 5},
         0,
         SolveGrade::Direct},
        {"a remainder never fits",
         {{{0, 0}, false, Ope::divided, Ope::add, {-8, 2, -4}}},
         {7, 3},
         0,
         SolveGrade::Direct},
        {"precedence decides the blank",
         {{{0, 0}, false, Ope::add, Ope::multiply, {2, -4, 3, 14}}},
         {},
         1,
         SolveGrade::Direct},
        {"too few tiles",
         {{{0, 0}, false, Ope::add, Ope::add, {-3, -4, 7}}},
         {3},
         0,
         SolveGrade::Direct},
    };
    for (const auto& c : cases) {
        BoardGrid board = Make(c.rows);
        Solver solver = c.tiles.empty() ? Solver(board) : Solver(board, c.tiles);
        SolveReport report = solver.Solve(2);
        EXPECT_EQ(report.solutions, c.solutions) << c.what;
        // The grade and the solution are compared only when there is exactly one solution; the
        // grades listed beside 0 or 2 solutions are not checked.
        if (c.solutions == 1) {
            EXPECT_EQ(report.grade, c.grade) << c.what;
            EXPECT_EQ(report.solution, board.Tiles()) << c.what;
        }
    }
}

TEST(SolverTest, StopsAtTheLimitAndSearchesWhenDeductionStalls) {
    // ? + ? = 10 has four ways with tiles 1, 9, 4, 6; a second equation picks one.
    BoardGrid open = Make({{{0, 0}, false, Ope::add, Ope::add, {-1, -9, 10}},
                           {{0, 6}, false, Ope::add, Ope::add, {-4, -6, 10}}});
    ASSERT_EQ(Solver(open).Solve(1).solutions, 1);
    SolveReport two = Solver(open).Solve(2);
    EXPECT_EQ(two.solutions, 2);
    EXPECT_GT(two.guesses, 0);
    // Either pair, 1 and 9 or 4 and 6, can go to the first equation, and each pair fits both ways
    // round: 2 * 2 * 2 = 8, below the limit of 10.
    EXPECT_EQ(Solver(open).Solve(10).solutions, 8);
}

TEST(SolverTest, RefusesBoardsBeyondItsSize) {
    std::vector<Row> rows;
    // 22 equations of three blanks each make 66 blanks, on every other row so that none of them
    // touch.
    for (int i = 0; i < 22; ++i)
        rows.push_back({{2 * i, 0}, false, Ope::add, Ope::add, {-1, -2, -3}});
    SolveReport report = Solver(Make(rows)).Solve();
    EXPECT_TRUE(report.tooLarge);
    EXPECT_EQ(report.solutions, 0);
}

}  // namespace
}  // namespace boardmodel
