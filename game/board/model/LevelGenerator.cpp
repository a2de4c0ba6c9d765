/*
 * Generates boards by trial and rejection. Generate gets a solved board from MakeFilledBoard, lets
 * DigBlanks turn numbers into blanks, and returns it once the Solver's report and the board's own
 * Problems pass. MakeFilledBoard draws a shape with MakeLayout, then FillNumbers sets operators
 * and numbers equation by equation on a copy of it. A step that fails returns false or nothing,
 * and its caller tries again up to a fixed limit. The random choices all come from random_ in
 * turn, so adding or reordering a draw changes what later steps receive.
 */
#include "game/board/model/LevelGenerator.h"

#include <algorithm>
#include <numeric>

#include "game/board/model/EquationMath.h"

namespace boardmodel {
namespace {

using equalitys::IsHighOpe;
using equalitys::Mode;
using equalitys::Ope;

// A planned equation on the lattice of number cells: every number sits at an
// even row and column, so crossings always meet at numbers and parallel
// equations never touch.
struct Planned {
    // Place of the first number in lattice nodes, not board cells; MakeLayout doubles it, so node
    // (1, 2) means cell (2, 4) before the shift to the corner.
    int row = 0;
    int col = 0;
    bool vertical = false;
    // 3 for a five-cell equation, 4 for a seven-cell one.
    int numbers = 3;
};

int64_t Value(const BoardGrid& b, int cell) {
    return b.Cells()[cell].value;
}

// The numbers of z = x + y or z = x × y for one five-cell equation, chosen
// around the numbers already fixed by crossing equations (0 = free).
bool FillRelation(int64_t& x, int64_t& y, int64_t& z, bool product, const LevelProfile& p,
                  LevelRandom& random) {
    // Factors start at 2 because a factor of 1 would leave the other number unchanged.
    const int lo = product ? 2 : 1;
    const int hi = product ? p.maxFactor : p.maxTerm;
    auto combine = [&](int64_t a, int64_t b) { return product ? a * b : a + b; };
    // With z free, open operands are drawn and z follows; a z above maxNumber is refused at the
    // end.
    if (z == 0) {
        if (x == 0) x = random.Between(lo, hi);
        if (y == 0) y = random.Between(lo, hi);
        z = combine(x, y);
    } else if (x == 0 && y == 0) {
        // Lists each x that leaves a partner of at least lo. A product of 12 offers 2, 3, 4 and 6,
        // and a prime offers none. Here z alone bounds the operands, not hi, so a given 40 may
        // split into 20 × 2 even when maxFactor is 9.
        std::vector<int64_t> splits;
        for (int64_t a = lo; a < z; ++a) {
            if (product && z % a != 0) continue;
            const int64_t b = product ? z / a : z - a;
            if (b >= lo) splits.push_back(a);
        }
        if (splits.empty()) return false;
        x = splits[random.Between(0, static_cast<int>(splits.size()) - 1)];
        y = product ? z / x : z - x;
    } else if (x == 0 || y == 0) {
        // The open operand is whatever completes z: with 5 known and z = 12, a sum gives 7 and a
        // product fails.
        int64_t& open = x == 0 ? x : y;
        const int64_t known = x == 0 ? y : x;
        if (product) {
            if (known == 0 || z % known != 0) return false;
            open = z / known;
        } else {
            open = z - known;
        }
    }
    // Catches derived numbers out of range, such as the -2 that completes 9 to a sum of 7. When
    // all three numbers were given, nothing above has run and the comparison that follows is the
    // real test.
    if (x < lo || y < lo || z < 1 || z > p.maxNumber) return false;
    return combine(x, y) == z;
}

// Refuses equations that can be right but have a factor or divisor of 1, or an operand divided by
// its equal: 8 × 1 - 3 and 7 + 6 ÷ 6 both fail.
bool NonTrivialSeven(int64_t a, Ope op1, int64_t b, Ope op2, int64_t c) {
    if (IsHighOpe(op1) && (a < 2 || b < 2)) return false;
    if (IsHighOpe(op2) && (c < 2 || (!IsHighOpe(op1) && b < 2))) return false;
    if (op1 == Ope::divided && a == b) return false;
    if (op2 == Ope::divided && !IsHighOpe(op1) && b == c) return false;
    // No detour through zero or below: left-to-right steps stay positive.
    if (!(IsHighOpe(op2) && !IsHighOpe(op1))) {
        // 3 - 5 + 9 fails here at -2 although its result is 7. In 3 + 4 × 2 the product is worked
        // out first, so a op1 b is never formed and this test is skipped.
        auto first = equalitys::Apply(a, op1, b);
        if (!first || *first < 1) return false;
    }
    return true;
}

}  // namespace

// A case sets only what differs from LevelProfile's defaults; Simple leaves its grid side,
// operator weights, number limits and grades to them.
LevelProfile LevelProfile::For(Mode mode) {
    LevelProfile p;
    p.mode = mode;
    switch (mode) {
        case Mode::Simple:
            // A direct step completes its equation, so a board solved by direct
            // steps alone has at most one blank per equation.
            p.minEquations = 4;
            p.maxEquations = 5;
            p.minBlanks = 4;
            p.maxBlanks = 5;
            break;
        case Mode::Ordinary:
            p.gridSide = 9;
            p.minEquations = 5;
            p.maxEquations = 6;
            p.maxSeven = 1;
            p.minBlanks = 7;
            p.maxBlanks = 10;
            p.opeWeights = {4, 4, 2, 1};
            p.maxTerm = 30;
            p.maxFactor = 9;
            p.maxNumber = 60;
            p.minGrade = SolveGrade::Elimination;
            p.maxGrade = SolveGrade::Elimination;
            p.minEliminationRounds = 1;
            break;
        case Mode::Difficult:
            p.gridSide = 11;
            p.minEquations = 7;
            p.maxEquations = 8;
            p.minSeven = 1;
            p.maxSeven = 2;
            p.minBlanks = 12;
            p.maxBlanks = 15;
            p.blanksPerEquation = 2;
            p.opeWeights = {3, 3, 2, 2};
            p.maxTerm = 50;
            p.maxFactor = 12;
            p.maxNumber = 99;
            p.minGrade = SolveGrade::Elimination;
            p.maxGrade = SolveGrade::Elimination;
            p.minEliminationRounds = 1;
            break;
        case Mode::Expert:
            p.gridSide = 11;
            p.minEquations = 9;
            p.maxEquations = 11;
            p.minSeven = 2;
            p.maxSeven = 3;
            p.minBlanks = 17;
            p.maxBlanks = 22;
            p.blanksPerEquation = 2;
            p.opeWeights = {3, 3, 3, 2};
            p.maxTerm = 60;
            p.maxFactor = 12;
            p.maxNumber = 120;
            p.minGrade = SolveGrade::Elimination;
            p.maxGrade = SolveGrade::Search;
            p.minEliminationRounds = 2;
            p.maxGuesses = 8;
            break;
    }
    return p;
}

bool WithinGrade(const SolveReport& report, const LevelProfile& profile) {
    if (report.solutions != 1) return false;
    // Relies on the order of SolveGrade's values, which must run from easier to harder.
    if (report.grade < profile.minGrade || report.grade > profile.maxGrade) return false;
    // The minimum of rounds binds boards graded Elimination only: under Expert such a board needs
    // 2 rounds, while one graded Search passes without this test.
    if (report.grade == SolveGrade::Elimination &&
        report.eliminationRounds < profile.minEliminationRounds)
        return false;
    return report.guesses <= profile.maxGuesses;
}

// Subtracts weights from r until it falls inside one. Ordinary's {4, 4, 2, 1} total 11, so r of 0
// to 3 gives add, 4 to 7 plus, 8 and 9 multiply, and 10 divided. The weights must stay in the
// order of Ope's values.
Ope LevelGenerator::DrawOpe(const LevelProfile& p) {
    const int total = std::accumulate(p.opeWeights.begin(), p.opeWeights.end(), 0);
    int r = random_.Between(0, std::max(total, 1) - 1);
    for (int i = 0; i < 4; ++i) {
        if (r < p.opeWeights[i]) return static_cast<Ope>(i);
        r -= p.opeWeights[i];
    }
    // Reached when all weights are 0: the total is raised to 1, r is 0 and no weight exceeds it.
    return Ope::add;
}

std::optional<BoardGrid> LevelGenerator::MakeLayout(const LevelProfile& p) {
    // Nodes are the even rows and columns: a side of 9 gives 5 nodes, at 0, 2, 4, 6 and 8.
    const int nodes = (p.gridSide + 1) / 2;
    const int equations = random_.Between(p.minEquations, p.maxEquations);
    // Capped at the number of equations, or the fill below would run past the end of `lengths`.
    const int sevens = std::min(equations, random_.Between(p.minSeven, p.maxSeven));
    std::vector<int> lengths(static_cast<size_t>(equations), 3);
    std::fill(lengths.begin(), lengths.begin() + sevens, 4);
    random_.Shuffle(lengths);

    // Which planned equation runs through each lattice node, per direction.
    std::vector<int> along(static_cast<size_t>(nodes * nodes), -1);
    std::vector<int> down(static_cast<size_t>(nodes * nodes), -1);
    auto at = [&](std::vector<int>& grid, int r, int c) -> int& { return grid[r * nodes + c]; };
    std::vector<Planned> planned;
    auto fits = [&](const Planned& e) {
        const int endRow = e.row + (e.vertical ? e.numbers - 1 : 0);
        const int endCol = e.col + (e.vertical ? 0 : e.numbers - 1);
        if (e.row < 0 || e.col < 0 || endRow >= nodes || endCol >= nodes) return false;
        // Only equations of the same direction can collide; one of the other direction meets this
        // one at a node and shares its number.
        auto& same = e.vertical ? down : along;
        // One empty node at each end keeps collinear equations well apart.
        for (int i = -1; i <= e.numbers; ++i) {
            const int r = e.row + (e.vertical ? i : 0);
            const int c = e.col + (e.vertical ? 0 : i);
            // Just the margin nodes can lie off the lattice, since the equation's own nodes passed
            // the bounds test above.
            if (r < 0 || c < 0 || r >= nodes || c >= nodes) continue;
            if (at(same, r, c) >= 0) return false;
        }
        return true;
    };
    auto place = [&](const Planned& e) {
        auto& same = e.vertical ? down : along;
        // The stored index is the size before push_back, so the nodes must be marked before the
        // equation is appended.
        for (int i = 0; i < e.numbers; ++i)
            at(same, e.row + (e.vertical ? i : 0), e.col + (e.vertical ? 0 : i)) =
                static_cast<int>(planned.size());
        planned.push_back(e);
    };

    Planned first;
    first.vertical = random_.Chance(1, 2);
    first.numbers = lengths[0];
    // Keeps the far end on the lattice: with 5 nodes and 3 numbers, the start lies in 0 to 2 along
    // the equation and in 0 to 4 across it.
    first.row = random_.Between(0, nodes - (first.vertical ? first.numbers : 1));
    first.col = random_.Between(0, nodes - (first.vertical ? 1 : first.numbers));
    if (!fits(first)) return std::nullopt;
    place(first);
    for (size_t k = 1; k < lengths.size(); ++k) {
        bool placed = false;
        for (int tries = 0; tries < 80 && !placed; ++tries) {
            // A new equation crosses one already placed, at a random node of it and at right
            // angles, which keeps the whole board connected.
            const Planned& base = planned[random_.Between(0, static_cast<int>(planned.size()) - 1)];
            const int i = random_.Between(0, base.numbers - 1);
            const int r = base.row + (base.vertical ? i : 0);
            const int c = base.col + (base.vertical ? 0 : i);
            Planned e;
            e.vertical = !base.vertical;
            e.numbers = lengths[k];
            // Picks which of the new equation's numbers lands on the shared node: a vertical one
            // crossing at row 4 with offset 3 starts at row 1.
            const int offset = random_.Between(0, e.numbers - 1);
            e.row = r - (e.vertical ? offset : 0);
            e.col = c - (e.vertical ? 0 : offset);
            if (!fits(e)) continue;
            // The push_back inside may reallocate `planned` and leave `base` dangling, so `base`
            // must not be read after this call.
            place(e);
            placed = true;
        }
        if (!placed) return std::nullopt;
    }

    // Equations run right or down from their start, so the smallest starts give the shape's top
    // left corner, which moves to (0, 0).
    int minRow = nodes, minCol = nodes;
    for (const auto& e : planned) {
        minRow = std::min(minRow, e.row);
        minCol = std::min(minCol, e.col);
    }
    BoardGrid board;
    for (const auto& e : planned)
        board.AddEquation({2 * (e.row - minRow), 2 * (e.col - minCol)}, e.vertical, e.numbers == 4);
    return board;
}

// Tries up to 40 draws of operators and open numbers, and writes to the board only when one
// passes, so a failure leaves it unchanged. Nonzero numbers already in the cells, set through
// crossing equations, are kept as given.
bool LevelGenerator::FillEquation(BoardGrid& board, int eq, const LevelProfile& p) {
    const auto& e = board.Equations()[eq];
    const int n = e.NumberCount();
    std::array<int64_t, 4> given{};
    for (int k = 0; k < n; ++k) given[k] = Value(board, e.NumberCell(k));

    for (int attempt = 0; attempt < 40; ++attempt) {
        std::array<int64_t, 4> v = given;
        const Ope op1 = DrawOpe(p);
        Ope op2 = Ope::add;
        bool ok = false;
        if (n == 3) {
            int64_t &a = v[0], &b = v[1], &c = v[2];
            switch (op1) {
                case Ope::add:
                    ok = FillRelation(a, b, c, false, p, random_);
                    break;
                case Ope::plus:
                    // Subtraction is filled backwards as a = b + c: 9 - 4 = 5 comes from 4 + 5 =
                    // 9, so the result cannot fall below 1.
                    ok = FillRelation(b, c, a, false, p, random_);
                    break;
                case Ope::multiply:
                    ok = FillRelation(a, b, c, true, p, random_);
                    break;
                case Ope::divided:
                    // Division is filled as a = b × c, which rules out a remainder.
                    ok = FillRelation(b, c, a, true, p, random_) && c >= 2;
                    break;
            }
        } else {
            op2 = DrawOpe(p);
            // Operands next to × or ÷ are factors; the rest are terms.
            auto range = [&](int k) {
                const bool high = (k == 0 && IsHighOpe(op1)) ||
                                  (k == 1 && (IsHighOpe(op1) || IsHighOpe(op2))) ||
                                  (k == 2 && IsHighOpe(op2));
                return high ? std::pair{2, p.maxFactor} : std::pair{1, p.maxTerm};
            };
            auto draw = [&](int k) {
                auto [lo, hi] = range(k);
                return static_cast<int64_t>(random_.Between(lo, hi));
            };
            // In a × b ÷ c or a ÷ b ÷ c an open c must divide the value of the first step, so its
            // choice waits until a and b are known.
            const bool lateDivisor = op2 == Ope::divided && IsHighOpe(op1) && v[2] == 0;
            if (v[2] == 0 && !lateDivisor) v[2] = draw(2);
            // Operands are filled from right to left because a dividend is made as a multiple of
            // its divisor: with v[2] = 4 and a factor of 3, v[1] becomes 12.
            if (v[1] == 0)
                v[1] = op2 == Ope::divided && !IsHighOpe(op1)
                           ? v[2] * random_.Between(2, p.maxFactor)
                           : draw(1);
            if (v[0] == 0)
                v[0] = op1 == Ope::divided ? v[1] * random_.Between(2, p.maxFactor) : draw(0);
            if (lateDivisor) {
                auto product = equalitys::Apply(v[0], op1, v[1]);
                if (!product) continue;
                std::vector<int64_t> divisors;
                // Stops below the product so that the quotient is at least 2: 6 × 4 = 24 with
                // maxFactor 9 offers 2, 3, 4, 6 and 8.
                for (int64_t d = 2; d <= p.maxFactor && d < *product; ++d)
                    if (*product % d == 0) divisors.push_back(d);
                if (divisors.empty()) continue;
                v[2] = divisors[random_.Between(0, static_cast<int>(divisors.size()) - 1)];
            }
            auto left = equalitys::LeftSide(v[0], op1, v[1], op2, v[2]);
            // If the left side is not exact, v[3] stays 0 and the Check below refuses the try.
            if (v[3] == 0) {
                if (left) v[3] = *left;
            } else if (!left || *left != v[3]) {
                // Settle the result by trying every value of the last operand that was free.
                int k = 2;
                while (k >= 0 && given[k] != 0) --k;
                // All three operands are given, so only another pair of operators can help.
                if (k < 0) continue;
                std::vector<int64_t> fits;
                // The other operands stay as they are: for 5 + 3 × c = 20 the scan finds just 5.
                // Values here may exceed maxFactor.
                for (int64_t x = 1; x <= p.maxNumber; ++x) {
                    v[k] = x;
                    auto l = equalitys::LeftSide(v[0], op1, v[1], op2, v[2]);
                    if (l && *l == v[3]) fits.push_back(x);
                }
                if (fits.empty()) continue;
                v[k] = fits[random_.Between(0, static_cast<int>(fits.size()) - 1)];
            }
            ok = equalitys::Check(v[0], op1, v[1], op2, v[2], v[3]) == equalitys::Result::Right &&
                 NonTrivialSeven(v[0], op1, v[1], op2, v[2]);
        }
        // A seven-cell result has met no upper limit until now: 9 × 9 × 9 = 729 is exact but far
        // above Ordinary's 60. The test also has to precede the cast to int.
        for (int k = 0; ok && k < n; ++k) ok = v[k] >= 1 && v[k] <= p.maxNumber;
        if (!ok) continue;
        board.SetOperators(eq, op1, op2);
        for (int k = 0; k < n; ++k) board.SetNumber(e.NumberCell(k), static_cast<int>(v[k]));
        return true;
    }
    return false;
}

bool LevelGenerator::FillNumbers(BoardGrid& board, const LevelProfile& p) {
    // Order matters: numbers set for one equation are fixed for those that cross it later.
    for (size_t eq = 0; eq < board.Equations().size(); ++eq)
        if (!FillEquation(board, static_cast<int>(eq), p)) return false;
    return true;
}

std::optional<BoardGrid> LevelGenerator::MakeFilledBoard(const LevelProfile& p) {
    for (int round = 0; round < 50; ++round) {
        auto layout = MakeLayout(p);
        if (!layout) continue;
        for (int fill = 0; fill < 8; ++fill) {
            // Each filling starts from a fresh copy because a failed FillNumbers leaves its board
            // partly filled.
            BoardGrid board = *layout;
            if (FillNumbers(board, p)) return board;
        }
    }
    return std::nullopt;
}

bool LevelGenerator::DigBlanks(BoardGrid& board, const LevelProfile& p) {
    const int target = random_.Between(p.minBlanks, p.maxBlanks);
    std::vector<int> numbers;
    for (size_t i = 0; i < board.Cells().size(); ++i)
        if (board.Cells()[i].kind == CellKind::Number) numbers.push_back(static_cast<int>(i));
    // Decides the order within both groups below, since stable_partition keeps it.
    random_.Shuffle(numbers);
    // Harder boards blank the crossings first, so no equation gives itself away.
    if (p.blanksPerEquation > 1)
        std::stable_partition(numbers.begin(), numbers.end(),
                              [&](int cell) { return board.Cells()[cell].equations[1] >= 0; });

    std::vector<bool> tried(board.Cells().size(), false);
    int blanks = 0;
    // Blanks one cell, solves the board again, and takes the blank back unless the solution stays
    // unique and within maxGrade and maxGuesses. The lower limits are left to WithinGrade, as a
    // board with few blanks so far may still grade below them.
    auto attempt = [&](int cell) {
        tried[cell] = true;
        board.SetBlank(cell, true);
        SolveReport report = Solver(board).Solve(2);
        const bool keep =
            report.solutions == 1 && report.grade <= p.maxGrade && report.guesses <= p.maxGuesses;
        if (keep) {
            ++blanks;
        } else {
            board.SetBlank(cell, false);
        }
        return keep;
    };
    auto blanksIn = [&](const BoardEquation& e) {
        int count = 0;
        for (int k = 0; k < e.NumberCount(); ++k) count += board.Cells()[e.NumberCell(k)].blank;
        return count;
    };
    // First give every equation its share of blanks.
    for (const auto& e : board.Equations()) {
        for (int cell : numbers) {
            // A blank at a crossing counts for both its equations, so one may have its share
            // before its turn comes.
            if (blanksIn(e) >= p.blanksPerEquation) break;
            const auto& c = board.Cells()[cell];
            const bool inEquation =
                std::find(e.cells.begin(), e.cells.end(), cell) != e.cells.end();
            if (inEquation && !c.blank && !tried[cell]) attempt(cell);
        }
        if (blanksIn(e) < p.blanksPerEquation) return false;
    }
    for (int cell : numbers) {
        if (blanks >= target) break;
        if (!tried[cell]) attempt(cell);
    }
    // The first pass ignores the target, so its blanks alone can pass the maximum: 8 Difficult
    // equations with 2 unshared blanks each make 16, above 15.
    return blanks >= p.minBlanks && blanks <= p.maxBlanks;
}

std::optional<GeneratedLevel> LevelGenerator::Generate(const LevelProfile& p, int maxAttempts) {
    for (int attempt = 0; attempt < maxAttempts; ++attempt) {
        auto board = MakeFilledBoard(p);
        if (!board) continue;
        if (!DigBlanks(*board, p)) continue;
        // Solved afresh because the last report inside DigBlanks may describe a blank that was
        // taken back.
        SolveReport report = Solver(*board).Solve(2);
        if (!WithinGrade(report, p)) continue;
        if (!board->Problems().empty()) continue;
        return GeneratedLevel{std::move(*board), std::move(report)};
    }
    return std::nullopt;
}

}  // namespace boardmodel
