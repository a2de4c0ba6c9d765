/*
 * Checks the generator that fills a grid of crossing equations with numbers and then digs blanks
 * into it. The early tests build small boards by hand and call single steps: making one equation,
 * drawing operators, listing number pairs and walking from equation to equation. Later ones run
 * GeneTable, which fills the board, and Dedu, which picks the cells to blank. The generator works
 * on the caller's board in place, so the tests read results from the board and budgets, bounds and
 * attempts from the generator. Steps called by hand need their budgets and bounds set first. The
 * last tests use the shipped tables and layouts.
 */
#include "game/board/model/ProceduralGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/board/model/Solver.h"

namespace boardmodel {
namespace {

using equalitys::Mode;
using equalitys::Ope;

// Boards generated from shipped recipes; fewer under the sanitizers, which
// run the same code many times slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kShippedSeeds = 200;
#else
// The shipped test takes a table by seed modulo 4, so 1000 seeds give each of the four tables 250
// boards, and 200 seeds give 50.
constexpr int kShippedSeeds = 1000;
#endif

// The values follow the field order of GeneRecipe. Beware of "plus": it counts subtractions, just
// as Ope::plus is the operator of a difference (8 - 1 = 7) in the cases below.
GeneRecipe Recipe(Mode mode, int add, int plus, int multiply, int divide, int blanks = 0) {
    return {mode, add, plus, multiply, divide, blanks};
}

// A shipped file under assets/Resources, named without its extension.
std::optional<std::string> Resource(const std::string& name) {
    // The name may hold subfolders, as in "TableJson/NewJson/ModeSimple", but must not start with
    // a slash: operator/ would then drop the folders before it.
    std::ifstream file(std::filesystem::path(NUMGRID_SOURCE_DIR) / "assets" / "Resources" /
                       (name + ".json"));
    if (!file) return std::nullopt;
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// One recipe of a shipped table: its layout file and the counts the generator meets.
struct ShippedRecipe {
    std::string name;
    GeneRecipe counts;
};

// Returns an empty list when the file is missing, is not valid JSON or has no "ztTypes", so a
// caller must check for an empty table before indexing into it.
std::vector<ShippedRecipe> ShippedTable(const std::string& resource) {
    std::vector<ShippedRecipe> recipes;
    const auto text = Resource(resource);
    if (!text) return recipes;
    // The last argument turns exceptions off: bad text gives a discarded value, for which
    // is_object() is false, and the next line returns the empty list.
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object() || !json.contains("ztTypes")) return recipes;
    for (const auto& r : json["ztTypes"]) {
        // A missing key falls back to 0 or an empty name. The counts must stay in the field order
        // of GeneRecipe, since they are plain integers and a swap would still compile.
        recipes.push_back({r.value("name", ""),
                           {static_cast<Mode>(r.value("mode", 0)), r.value("addCount", 0),
                            r.value("plusCount", 0), r.value("multiplyCount", 0),
                            r.value("divideCount", 0), r.value("blandCount", 0)}});
    }
    return recipes;
}

// One row equation a op b = c at row 0.
BoardGrid OneEquation(Ope op) {
    // A five-cell equation has one operator, so the second one passed to SetOperators is only a
    // filler.
    BoardGrid board;
    board.AddEquation({0, 0}, false, false);
    board.SetOperators(0, op, Ope::add);
    return board;
}

// A row through row 2 and a column through column 0 sharing the row's first
// number, which is the column's second.
BoardGrid Cross() {
    // The row is equation 0 and the column equation 1. Each has three numbers and they share one,
    // which leaves five number cells; the digging tests count on that.
    BoardGrid board;
    board.AddEquation({2, 0}, false, false);
    board.AddEquation({0, 0}, true, false);
    return board;
}

// `count` equations down and to the right, each result the next one's first number.
BoardGrid Staircase(int count) {
    // Even steps are rows and odd ones columns. The starts run (0,0), (0,4), (4,4), (4,8): the row
    // from (0,0) ends at column 4, where the next column begins, and that column ends at row 4,
    // where the next row begins.
    BoardGrid board;
    for (int i = 0; i < count; ++i)
        board.AddEquation({4 * (i / 2), 4 * ((i + 1) / 2)}, i % 2, false);
    return board;
}

// Takes the first, second and last number, so the third entry is the result. In a seven-cell
// equation the third operand would be left out.
std::array<int, 3> Numbers(const BoardGrid& board, int eq) {
    const auto& e = board.Equations()[eq];
    return {board.Cells()[e.NumberCell(0)].value, board.Cells()[e.NumberCell(1)].value,
            board.Cells()[e.NumberCell(e.NumberCount() - 1)].value};
}

// Also asks for at least 1 in each number cell, so a cell still at 0, which means unknown or
// cleared, makes the board fail.
bool EveryEquationHolds(const BoardGrid& board) {
    for (size_t eq = 0; eq < board.Equations().size(); ++eq)
        if (!board.Holds(static_cast<int>(eq))) return false;
    for (const auto& cell : board.Cells())
        if (cell.kind == CellKind::Number && cell.value < 1) return false;
    return true;
}

// Counts by the value of Ope, giving the order add, subtract, multiply, divide, which lets the
// result be compared with a recipe's four counts. The second operator counts only in seven-cell
// equations, since elsewhere it is a filler.
std::array<int, 4> OperatorCounts(const BoardGrid& board) {
    std::array<int, 4> counts{};
    for (const auto& e : board.Equations()) {
        ++counts[static_cast<int>(e.opeFirst)];
        if (e.isSeven) ++counts[static_cast<int>(e.opeSecond)];
    }
    return counts;
}

// --- One equation ---

struct FiveCase {
    // One five-cell equation before and after GenerateEqu. For a failing case the expected numbers
    // are left out, because the test then compares the board with the known ones.
    const char* name;
    Ope op;
    std::array<int, 3> known;   // 0 = unknown
    std::array<int, 3> bounds;  // of the cells a, b, c
    bool made;
    std::array<int, 3> expected;
};

// Each case has a single possible outcome, so the fixed seed does not matter. When the result is
// known, an operand may equal its bound: 7 = 8 - 1 passes with a bound of 8 and fails with 7.
// Product pairs come smaller number first, so 12 offers a = 1, 2 or 3; a = 4 matches none, while b
// = 4 finds a = 3.
const FiveCase kFiveCases[] = {
    {"sum of 2 is 1 + 1", Ope::add, {0, 0, 2}, {61, 61, 0}, true, {1, 1, 2}},
    {"sum of 3 is 1 + 2", Ope::add, {0, 0, 3}, {61, 61, 0}, true, {1, 2, 3}},
    {"sum of 1 fails", Ope::add, {0, 0, 1}, {61, 61, 0}, false, {}},
    {"sum below the known operand fails", Ope::add, {5, 0, 3}, {61, 61, 0}, false, {}},
    {"sum needing an operand past its bound fails", Ope::add, {0, 3, 20}, {11, 61, 0}, false, {}},
    {"an operand at its bound passes a known sum",
     Ope::add,
     {0, 3, 14},
     {11, 61, 0},
     true,
     {11, 3, 14}},
    {"two known operands past 180 fail", Ope::add, {100, 90, 0}, {0, 0, 0}, false, {}},
    {"difference 7 alone is 8 - 1", Ope::plus, {0, 0, 7}, {61, 61, 0}, true, {8, 1, 7}},
    {"difference 7 alone with a at most 8", Ope::plus, {0, 0, 7}, {8, 61, 0}, true, {8, 1, 7}},
    {"difference 7 alone with a below 8 fails", Ope::plus, {0, 0, 7}, {7, 61, 0}, false, {}},
    {"a difference of nothing fails", Ope::plus, {5, 5, 0}, {61, 61, 0}, false, {}},
    {"difference from a and c", Ope::plus, {9, 0, 4}, {61, 61, 0}, true, {9, 5, 4}},
    {"product 12 with 3 known gives 4", Ope::multiply, {3, 0, 12}, {11, 11, 0}, true, {3, 4, 12}},
    {"product 12 with 3 known and b below 4 fails",
     Ope::multiply,
     {3, 0, 12},
     {11, 3, 0},
     false,
     {}},
    {"product 12 with 4 known fails (above its root)",
     Ope::multiply,
     {4, 0, 12},
     {11, 11, 0},
     false,
     {}},
    {"product 12 with b = 4 known gives 3",
     Ope::multiply,
     {0, 4, 12},
     {11, 11, 0},
     true,
     {3, 4, 12}},
    {"product 12 with b = 5 fails", Ope::multiply, {0, 5, 12}, {11, 11, 0}, false, {}},
    {"quotient from dividend and divisor", Ope::divided, {12, 4, 0}, {61, 61, 0}, true, {12, 4, 3}},
    {"a division by 1 is no triple", Ope::divided, {12, 1, 0}, {61, 61, 0}, false, {}},
    {"a division with a remainder is no triple", Ope::divided, {13, 4, 0}, {61, 61, 0}, false, {}},
};

class FiveCellTest : public ::testing::TestWithParam<FiveCase> {};

TEST_P(FiveCellTest, FillsTheUnknownNumbersOrFails) {
    const FiveCase& c = GetParam();
    BoardGrid board = OneEquation(c.op);
    // The recipe asks for one addition whatever the case. GenerateEqu takes the operator from the
    // board, where OneEquation has set it.
    ProceduralGenerator gen(board, Recipe(Mode::Ordinary, 1, 0, 0, 0), 7);
    const auto& e = board.Equations()[0];
    for (int k = 0; k < 3; ++k) {
        board.SetNumber(e.NumberCell(k), c.known[k]);
        // Bounds are indexed by the cell's index on the board, not by its place in the equation.
        gen.MostSmallCount[e.NumberCell(k)] = c.bounds[k];
    }
    EXPECT_EQ(gen.GenerateEqu(0), c.made);
    if (c.made) {
        EXPECT_EQ(Numbers(board, 0), c.expected);
    } else {
        EXPECT_EQ(Numbers(board, 0), c.known) << "a failed equation writes nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FiveCellTest, ::testing::ValuesIn(kFiveCases),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so "sum
                             // of 2 is 1 + 1" becomes "sum_of_2_is_1___1". Two cases differing
                             // only in punctuation would clash.
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// With both operands unknown the bound is exclusive, unlike an operand worked out from a known
// result, which may equal it.
TEST(ProceduralGeneratorTest, DrawnNumbersStayBelowTheirBoundsAndReachIt) {
    // Ordinary multiplication: operands 1 ... 10 under the bound 11.
    for (Ope op : {Ope::add, Ope::plus, Ope::multiply, Ope::divided}) {
        SCOPED_TRACE(static_cast<int>(op));
        std::set<int> seen;
        for (uint64_t seed = 1; seed <= 600; ++seed) {
            BoardGrid board = OneEquation(op);
            ProceduralGenerator gen(board, Recipe(Mode::Ordinary, 0, 0, 0, 0), seed);
            const int bound = gen.GetMaxNum(op);
            gen.MostSmallCount[board.Equations()[0].NumberCell(0)] = bound;
            gen.MostSmallCount[board.Equations()[0].NumberCell(1)] = bound;
            // A draw can fail, for instance when the chosen operands leave no valid result; such
            // seeds are skipped.
            if (!gen.GenerateEqu(0)) continue;
            ASSERT_TRUE(board.Holds(0));
            const auto n = Numbers(board, 0);
            for (int k : {0, 1}) {
                EXPECT_GE(n[k], op == Ope::divided ? 2 : 1);
                EXPECT_LT(n[k], bound);
                seen.insert(n[k]);
            }
        }
        // For division the 2 comes from the divisor: neither divisor nor quotient may be 1, so the
        // smallest dividend is 2 * 2 = 4.
        EXPECT_EQ(*seen.begin(), op == Ope::divided ? 2 : 1);
        if (op == Ope::multiply) {
            EXPECT_EQ(*seen.rbegin(), 10);
        }
    }
}

// SetMostSmallCount only ever lowers a bound, so 61, 11, 61 ends at 11 and the order in which
// crossing equations report theirs makes no difference.
TEST(ProceduralGeneratorTest, ASharedCellKeepsTheTighterBound) {
    BoardGrid board = Cross();
    ProceduralGenerator gen(board, Recipe(Mode::Ordinary, 1, 0, 1, 0), 3);
    gen.SetMostSmallCount(0, 61);
    gen.SetMostSmallCount(0, 11);
    gen.SetMostSmallCount(0, 61);
    EXPECT_EQ(gen.MostSmallCount[0], 11);
    // Whichever equation draws the addition, the crossing cell gets 11.
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        ProceduralGenerator g(board, Recipe(Mode::Ordinary, 1, 0, 1, 0), seed);
        // InitAllOpe draws against these budgets, so they are set before it runs. One addition and
        // one multiplication for two equations means that both get spent.
        g.AddCount = 1;
        g.MulCount = 1;
        g.ClrearAllList();
        g.InitAllOpe();
        const int shared = board.Equations()[0].NumberCell(0);
        EXPECT_EQ(g.MostSmallCount[shared], 11);
        EXPECT_EQ(g.AddEqu.size() + g.MulEqu.size(), 2u);
    }
}

TEST(ProceduralGeneratorTest, DivisionTriplesHaveNoOneAndStayUnderTheBound) {
    for (Mode mode : {Mode::Simple, Mode::Ordinary, Mode::Difficult, Mode::Expert}) {
        BoardGrid board = OneEquation(Ope::divided);
        ProceduralGenerator gen(board, Recipe(mode, 0, 0, 0, 1), 1);
        const auto& list = gen.DivList();
        ASSERT_FALSE(list.empty());
        // Recounts the triples independently: divisors 2 to 100, with quotients from 2 while the
        // product stays under the bound. Under a bound of 41, divisor 2 gives quotients 2 to 20,
        // which is 19 triples, and divisor 21 gives none because 42 is too large.
        int expected = 0;
        for (int d = 2; d < 101; ++d)
            for (int q = 2; d * q < gen.GetMaxNum(Ope::divided); ++q) ++expected;
        EXPECT_EQ(static_cast<int>(list.size()), expected);
        for (const auto& t : list) {
            EXPECT_GE(t.divisor, 2);
            EXPECT_GE(t.quotient, 2);
            EXPECT_EQ(t.dividend, t.divisor * t.quotient);
            EXPECT_LT(t.dividend, gen.GetMaxNum(Ope::divided));
        }
        EXPECT_EQ(ProceduralGenerator::HaveNoOneTemp(list), list);
    }
    // The triples read dividend, divisor, quotient. 5 / 1 goes for its divisor and 7 / 7 for its
    // quotient, which leaves 6 / 2 = 3.
    EXPECT_EQ(ProceduralGenerator::HaveNoOneTemp({{5, 1, 5}, {6, 2, 3}, {7, 7, 1}}),
              (std::vector<DivTriple>{{6, 2, 3}}));
}

TEST(ProceduralGeneratorTest, PairFindersListTheSmallerNumberFirst) {
    using P = ProceduralGenerator::Pairs;
    EXPECT_EQ(ProceduralGenerator::FindAddPairs(5), (P{{1, 4}, {2, 3}}));
    EXPECT_EQ(ProceduralGenerator::FindAddPairs(1), P{});
    // A difference yields one pair, with the number subtracted from first: 8 - 1 = 7.
    EXPECT_EQ(ProceduralGenerator::FindPlusPairs(7), (P{{8, 1}}));
    // The first factor stops at the square root, so 3 * 4 is listed and 4 * 3 is not.
    EXPECT_EQ(ProceduralGenerator::FindPairs(12), (P{{1, 12}, {2, 6}, {3, 4}}));
    EXPECT_EQ(ProceduralGenerator::FindPairs(0), P{});
}

// --- Operators ---

TEST(ProceduralGeneratorTest, OperatorDrawsSpendTheBudgetsAndNeverGoBelowZero) {
    BoardGrid board = OneEquation(Ope::add);
    ProceduralGenerator gen(board, Recipe(Mode::Simple, 0, 0, 0, 0), 11);
    gen.AddCount = 3;
    gen.SubCount = 2;
    gen.MulCount = 1;
    gen.DivCount = 1;
    std::array<int, 4> drawn{};
    // Seven draws match the 3 + 2 + 1 + 1 in the budgets, so the counts come out the same in
    // whatever order the operators are drawn.
    for (int i = 0; i < 7; ++i) ++drawn[static_cast<int>(gen.GetRandomOpe(false))];
    EXPECT_EQ(drawn, (std::array<int, 4>{3, 2, 1, 1}));
    // Everything spent: addition, and no budget below zero.
    EXPECT_EQ(gen.GetRandomOpe(false), Ope::add);
    EXPECT_EQ(gen.GetRandomOpe(true), Ope::add);
    EXPECT_EQ(std::min({gen.AddCount, gen.SubCount, gen.MulCount, gen.DivCount}), 0);

    // Only tight operators left: the add-and-subtract draw still gives addition.
    gen.MulCount = 2;
    gen.DivCount = 2;
    // Passing true limits the draw to addition and subtraction. With neither left it falls back to
    // addition without charging a budget, which the two checks below confirm.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(gen.GetRandomOpe(true), Ope::add);
    EXPECT_EQ(gen.MulCount + gen.DivCount, 4);
    EXPECT_EQ(gen.AddCount, 0);
}

TEST(ProceduralGeneratorTest, RandomSelectAndRemoveSkipsAnEmptyList) {
    BoardGrid board = OneEquation(Ope::add);
    ProceduralGenerator gen(board, Recipe(Mode::Simple, 1, 0, 0, 0), 1);
    std::vector<int> list;
    // An empty list gives a result that tests false, so callers can tell "nothing left" from a
    // drawn value.
    EXPECT_FALSE(gen.RandomSelectAndRemove(list));
    list = {4};
    EXPECT_EQ(gen.RandomSelectAndRemove(list), 4);
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(gen.InitallOpeTest());
}

// --- Whole boards ---

TEST(ProceduralGeneratorTest, FillsEquationsTheFirstWalkCannotReach) {
    // Two crosses far apart, and a lone equation between them.
    BoardGrid board;
    // The walk moves between equations through shared cells, so these five form three separate
    // groups and a walk begun in one cannot reach the others. The recipe's 2 + 2 + 1 operators
    // match the five equations.
    board.AddEquation({2, 0}, false, false);
    board.AddEquation({0, 0}, true, false);
    board.AddEquation({2, 10}, false, false);
    board.AddEquation({0, 10}, true, false);
    board.AddEquation({10, 0}, false, false);
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        ProceduralGenerator gen(board, Recipe(Mode::Simple, 2, 2, 1, 0), seed);
        gen.AddCount = 2;
        gen.SubCount = 2;
        gen.MulCount = 1;
        gen.ClrearAllList();
        gen.InitAllOpe();
        // One pass may find no fitting numbers, so a failed seed is skipped here. GeneTable tries
        // again, which is why it must succeed below.
        if (!gen.InitAllEquTest()) continue;
        EXPECT_TRUE(EveryEquationHolds(board)) << "seed " << seed;
    }
    ProceduralGenerator gen(board, Recipe(Mode::Simple, 2, 2, 1, 0), 5);
    ASSERT_TRUE(gen.GeneTable());
    EXPECT_TRUE(EveryEquationHolds(board));
}

TEST(ProceduralGeneratorTest, TheGeneratingWalkMakesEveryEquationItReaches) {
    BoardGrid board = Cross();
    int made = 0;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        ProceduralGenerator gen(board, Recipe(Mode::Ordinary, 1, 1, 0, 0), seed);
        gen.AddCount = 1;
        gen.SubCount = 1;
        gen.ClrearAllList();
        gen.InitAllOpe();
        // The walk starts at equation 1, the column, and reaches the row through the shared cell,
        // hence the order 1, 0 in AlreadyAddEqu.
        if (!gen.DFS(1)) continue;
        ++made;
        EXPECT_EQ(gen.AlreadyAddEqu, (std::vector<int>{1, 0}));
        EXPECT_TRUE(EveryEquationHolds(board));
    }
    // Without this the test would pass even if each seed failed and nothing was checked.
    EXPECT_GT(made, 0);
}

TEST(ProceduralGeneratorTest, RefusesCountsTheLayoutCannotTakeAtOnce) {
    BoardGrid board = Cross();
    // The cross needs exactly two operators. The first recipe has three, the second adds up to two
    // but holds a negative count, and the third has only one. Attempts stays 0 because they are
    // refused before any numbers are tried.
    for (const GeneRecipe& recipe :
         {Recipe(Mode::Simple, 2, 1, 0, 0), Recipe(Mode::Simple, 3, -1, 0, 0),
          Recipe(Mode::Simple, 1, 0, 0, 0)}) {
        ProceduralGenerator gen(board, recipe, 1);
        EXPECT_FALSE(gen.GeneTable());
        EXPECT_EQ(gen.Attempts, 0);
    }
    // A seven-cell equation never takes two of × and ÷.
    BoardGrid seven;
    seven.AddEquation({0, 0}, false, true);
    ProceduralGenerator two(seven, Recipe(Mode::Expert, 0, 0, 2, 0), 1);
    EXPECT_FALSE(two.GeneTable());
    EXPECT_EQ(two.Attempts, 0);
    ProceduralGenerator one(seven, Recipe(Mode::Expert, 0, 1, 1, 0), 1);
    EXPECT_TRUE(one.GeneTable());
}

TEST(ProceduralGeneratorTest, GivesUpAfterItsAttemptsWhenNoNumbersFit) {
    // Five divisions in a staircase, each quotient the next dividend: every
    // dividend is twice its quotient or more, so the first is 64 at least,
    // and Simple divides numbers below 41.
    BoardGrid board = Staircase(5);
    ProceduralGenerator gen(board, Recipe(Mode::Simple, 0, 0, 0, 5), 1);
    EXPECT_FALSE(gen.GeneTable());
    EXPECT_EQ(gen.Attempts, ProceduralGenerator::kMaxAttempts);
    for (const auto& cell : board.Cells()) {
        if (cell.kind == CellKind::Number) {
            EXPECT_EQ(cell.value, 0) << "a failed board is left cleared";
        }
    }
    // Attempts starts over with each GeneTable call: it reads 5 here, not 5 on top of the earlier
    // run.
    gen.MaxAttempts = 5;
    EXPECT_FALSE(gen.GeneTable());
    EXPECT_EQ(gen.Attempts, 5);

    // Three divisions need a first dividend of only 16 (16 / 2 = 8, 8 / 2 = 4, 4 / 2 = 2), well
    // under 41.
    BoardGrid three = Staircase(3);
    ProceduralGenerator fits(three, Recipe(Mode::Simple, 0, 0, 0, 3), 1);
    EXPECT_TRUE(fits.GeneTable());
    EXPECT_TRUE(EveryEquationHolds(three));
}

TEST(ProceduralGeneratorTest, SevenCellEquationsHoldWithEveryOperatorPair) {
    // Two seven-cell equations crossing at their first numbers, so the second
    // is made around a number the first already wrote.
    BoardGrid board;
    board.AddEquation({0, 0}, false, true);
    board.AddEquation({0, 0}, true, true);
    for (int op1 = 0; op1 < 4; ++op1) {
        for (int op2 = 0; op2 < 4; ++op2) {
            // Skips the four pairs that join × or ÷ with another of them, which leaves twelve to
            // try.
            if (equalitys::IsHighOpe(Ope(op1)) && equalitys::IsHighOpe(Ope(op2))) continue;
            SCOPED_TRACE(std::to_string(op1) + " " + std::to_string(op2));
            int made = 0;
            for (uint64_t seed = 1; seed <= 40; ++seed) {
                ProceduralGenerator gen(board, Recipe(Mode::Expert, 0, 0, 0, 0), seed);
                gen.ClrearAllList();
                for (int eq : {0, 1}) {
                    board.SetOperators(eq, Ope(op1), Ope(op2));
                    const auto& e = board.Equations()[eq];
                    // The second number stands between the two operators, so it must respect the
                    // tighter of their bounds; the third is given the same one.
                    const int both = std::min(gen.GetMaxNum(Ope(op1)), gen.GetMaxNum(Ope(op2)));
                    gen.SetMostSmallCount(e.NumberCell(0), gen.GetMaxNum(Ope(op1)));
                    gen.SetMostSmallCount(e.NumberCell(1), both);
                    gen.SetMostSmallCount(e.NumberCell(2), both);
                }
                // Equation 0 has to come first, since equation 1 is fitted around the number it
                // leaves in the shared cell.
                if (!gen.GenerateSeven(0) || !gen.GenerateSeven(1)) continue;
                ++made;
                EXPECT_TRUE(EveryEquationHolds(board));
            }
            EXPECT_GT(made, 0);
        }
    }
}

// --- Digging ---

TEST(ProceduralGeneratorTest, ExpertDigsSharedCellsFirst) {
    // A hub row crossed by two leaf columns, one at each end.
    BoardGrid board;
    // The hub lies in row 2 and the leaves in columns 0 and 4, so the hub's first number and its
    // result are shared. No numbers are generated: digging needs only the layout.
    const int hub = board.AddEquation({2, 0}, false, false);
    const int left = board.AddEquation({0, 0}, true, false);
    const int right = board.AddEquation({0, 4}, true, false);
    const int sharedLeft = board.Equations()[hub].NumberCell(0);
    const int sharedRight = board.Equations()[hub].NumberCell(2);
    std::set<int> firsts;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        ProceduralGenerator gen(board, Recipe(Mode::Expert, 0, 0, 0, 0, 3), seed);
        const auto dug = gen.Dedu();
        ASSERT_EQ(dug.size(), 3u);
        firsts.insert(dug[0]);
        ASSERT_TRUE(dug[0] == sharedLeft || dug[0] == sharedRight);
        // The leaf through the first cell is done; the other gives a cell of its own.
        const int otherLeaf = dug[0] == sharedLeft ? right : left;
        // NoConnectDiamond lists the cells that belong to this equation alone, whether or not they
        // have been dug.
        const auto own = gen.GeneRateDiamondList(otherLeaf).NoConnectDiamond;
        EXPECT_NE(std::find(own.begin(), own.end(), dug[1]), own.end());
        EXPECT_EQ(dug[2], dug[0] == sharedLeft ? sharedRight : sharedLeft);
        // The same board serves all the seeds, so a count of 3 also shows that Dedu drops the
        // blanks of the run before.
        EXPECT_EQ(board.Blanks().size(), 3u);
    }
    EXPECT_EQ(firsts.size(), 2u);
}

TEST(ProceduralGeneratorTest, SimpleDigsCellsOfOneEquationFirst) {
    BoardGrid board = Cross();
    const int shared = board.Equations()[0].NumberCell(0);
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        ProceduralGenerator gen(board, Recipe(Mode::Simple, 0, 0, 0, 0, 2), seed);
        const auto dug = gen.Dedu();
        ASSERT_EQ(dug.size(), 2u);
        for (int cell : dug) EXPECT_NE(cell, shared);
        // Neither cell is shared, so entry 0 is its only equation. Different entries mean that
        // each equation got one blank.
        EXPECT_NE(board.Cells()[dug[0]].equations[0], board.Cells()[dug[1]].equations[0]);
    }
}

TEST(ProceduralGeneratorTest, BlandCountBecomesTheNumberDug) {
    BoardGrid board = Cross();
    // Expert digs on from the pools until every number cell is a blank; Simple
    // digs one cell of each equation's own and stops there.
    for (const auto& [mode, most] : {std::pair{Mode::Expert, 5}, std::pair{Mode::Simple, 2}}) {
        ProceduralGenerator gen(board, Recipe(mode, 0, 0, 0, 0, 50), 2);
        const auto dug = gen.Dedu();
        EXPECT_EQ(static_cast<int>(dug.size()), most);
        EXPECT_EQ(std::set<int>(dug.begin(), dug.end()).size(), dug.size());
        EXPECT_EQ(gen.BlandCount, most);
        EXPECT_EQ(board.Blanks().size(), dug.size());

        // A negative request counts as 0. The board must also end up without the blanks dug just
        // above.
        ProceduralGenerator none(board, Recipe(mode, 0, 0, 0, 0, -3), 2);
        EXPECT_TRUE(none.Dedu().empty());
        EXPECT_EQ(none.BlandCount, 0);
        EXPECT_TRUE(board.Blanks().empty());
    }
}

// --- Shipped layouts ---

TEST(ProceduralGeneratorTest, ShippedLayoutsGetBoardsThatHoldAndMatchTheirRecipes) {
    std::vector<std::vector<ShippedRecipe>> pools;
    for (const char* name : {"ModeSimple", "ModeOrdinary", "ModeDifficult", "ModeExpert"}) {
        pools.push_back(ShippedTable(std::string("TableJson/NewJson/") + name));
        ASSERT_FALSE(pools.back().empty()) << name;
    }
    int made = 0, refused = 0, unique = 0, fewerBlanks = 0, attempts = 0, mostAttempts = 0;
    // The seed picks both table and recipe: seeds 1, 5 and 9 take the first three entries of the
    // Ordinary table, wrapping round at its end.
    for (int seed = 1; seed <= kShippedSeeds; ++seed) {
        const auto& pool = pools[seed % 4];
        const ShippedRecipe& shipped = pool[(seed / 4) % pool.size()];
        const GeneRecipe& recipe = shipped.counts;
        SCOPED_TRACE("seed " + std::to_string(seed) + " " + shipped.name);
        auto text = Resource(shipped.name);
        ASSERT_TRUE(text);
        auto layout = Diamonds::DataList::Parse(*text);
        ASSERT_TRUE(layout);
        BoardGrid board = BoardGrid::FromLayout(*layout);

        ProceduralGenerator gen(board, recipe, static_cast<uint64_t>(seed));
        const bool generated = gen.GeneTable();
        // A few shipped boards have seven-cell equations with two of × and
        // ÷, which the generator never draws: refused without an attempt.
        const auto sevens = std::count_if(board.Equations().begin(), board.Equations().end(),
                                          [](const BoardEquation& e) { return e.isSeven; });
        // A seven-cell equation takes at most one × or ÷, so each needs an addition or a
        // subtraction. Two of them with a single addition and no subtraction can never be filled.
        if (recipe.addCount + recipe.plusCount < sevens) {
            EXPECT_FALSE(generated);
            EXPECT_EQ(gen.Attempts, 0);
            ++refused;
            continue;
        }
        ASSERT_TRUE(generated);
        ++made;
        attempts += gen.Attempts;
        mostAttempts = std::max(mostAttempts, gen.Attempts);
        EXPECT_TRUE(EveryEquationHolds(board));
        EXPECT_EQ(OperatorCounts(board),
                  (std::array<int, 4>{recipe.addCount, recipe.plusCount, recipe.multiplyCount,
                                      recipe.divideCount}));
        const auto dug = gen.Dedu();
        EXPECT_EQ(gen.BlandCount, static_cast<int>(dug.size()));
        // Each dug cell must have its tile, or the player would be short of a number to place.
        EXPECT_EQ(board.Tiles().size(), dug.size());
        // Simple and Ordinary dig only one cell of an equation at each step
        // and may stop short; the harder ones always reach the count.
        if (recipe.mode == Mode::Difficult || recipe.mode == Mode::Expert) {
            EXPECT_EQ(gen.BlandCount, recipe.blandCount);
        } else {
            EXPECT_LE(gen.BlandCount, recipe.blandCount);
        }
        fewerBlanks += gen.BlandCount < recipe.blandCount;
        // Uniqueness is only counted for the report; a board with several solutions does not fail
        // the test.
        if (Solver(board).Solve(2).solutions == 1) ++unique;
    }
    std::printf(
        "[ procedural ] of %d shipped recipes: %d boards made, every equation holding and "
        "the operators matching; %d proved unique; %d with fewer blanks than asked; "
        "%d refused; attempts %.1f on average, %d at most\n",
        kShippedSeeds, made, unique, fewerBlanks, refused,
        made ? static_cast<double>(attempts) / made : 0.0, mostAttempts);
}

TEST(ProceduralGeneratorTest, TheSameSeedMakesTheSameBoard) {
    auto text = Resource("Board/ModeSelect/Expert/Level-1");
    ASSERT_TRUE(text);
    const auto layout = Diamonds::DataList::Parse(*text);
    ASSERT_TRUE(layout);
    // The 5 + 5 + 0 + 3 operators must match what this layout takes, or GeneTable would refuse the
    // recipe at once.
    const GeneRecipe recipe = Recipe(Mode::Expert, 5, 5, 0, 3, 20);
    auto make = [&](uint64_t seed) {
        BoardGrid board = BoardGrid::FromLayout(*layout);
        ProceduralGenerator gen(board, recipe, seed);
        // ASSERT_TRUE cannot be used here, because it returns without a value and this lambda
        // returns a string.
        EXPECT_TRUE(gen.GeneTable());
        gen.Dedu();
        return board.ToLayout(3).Dump();
    };
    EXPECT_EQ(make(9), make(9));
    // Guards against a generator that ignores its seed, which would pass the check above.
    EXPECT_NE(make(9), make(10));
}

}  // namespace
}  // namespace boardmodel
