/*
 * Finds how a pool's tiles can fill a board's blanks so that every equation holds, and how hard
 * the reasoning is. Candidates are 64-bit masks whose bits index the sorted distinct tile values.
 * Solve starts with equations that have one open blank, adds rounds of wider narrowing when those
 * stall, and searches last. Cascade alternates Settle, which places single-candidate blanks, with
 * Revise, which narrows one dirty equation. All progress lives in a State; a false return means a
 * contradiction, and the caller then abandons that State half updated.
 */
#include "game/board/model/Solver.h"

#include <algorithm>
#include <bit>

#include "game/board/model/EquationMath.h"

namespace boardmodel {
namespace {

// Above this many candidate combinations an equation waits until its blanks
// have fewer candidates; the search settles it in the end.
constexpr uint64_t kCombinationLimit = 20000;

// i must lie in 0..63, since shifting by 64 is undefined; full masks for exactly 64 items are
// therefore written as ~0.
uint64_t Bit(int i) {
    return uint64_t{1} << i;
}

}  // namespace

Solver::Solver(const BoardGrid& board) {
    Build(board, board.Tiles());
}

Solver::Solver(const BoardGrid& board, const std::vector<int>& tiles) {
    Build(board, tiles);
}

void Solver::Build(const BoardGrid& board, const std::vector<int>& tiles) {
    const std::vector<int> blanks = board.Blanks();
    std::vector<int> unknownOf(board.Cells().size(), -1);
    for (size_t i = 0; i < blanks.size(); ++i) unknownOf[blanks[i]] = static_cast<int>(i);
    unknowns_ = static_cast<int>(blanks.size());

    // Equal tiles merge into one value with a count: 5, 3, 5 become values_ 3, 5 and counts_ 1, 2.
    // The order must stay ascending for the binary search in ValueIndex.
    std::vector<int> sorted = tiles;
    std::sort(sorted.begin(), sorted.end());
    for (int v : sorted) {
        if (values_.empty() || values_.back() != v) {
            values_.push_back(v);
            counts_.push_back(0);
        }
        ++counts_.back();
    }
    // Unknowns, values and equations each need a bit in a uint64_t. Returning here leaves
    // equations_ empty, so Solve must test tooLarge_ first.
    tooLarge_ = unknowns_ > kMaxUnknowns || values_.size() > 64 || board.Equations().size() > 64;
    if (tooLarge_) return;
    allUnknowns_ = unknowns_ == 64 ? ~uint64_t{0} : Bit(unknowns_) - 1;
    // A pool that cannot fill every blank exactly leaves nothing to solve.
    if (sorted.size() != blanks.size()) fixedWrong_ = true;

    equationsOf_.assign(static_cast<size_t>(unknowns_), {-1, -1});
    for (size_t eq = 0; eq < board.Equations().size(); ++eq) {
        const auto& be = board.Equations()[eq];
        Equation e;
        e.numbers = be.NumberCount();
        e.opeFirst = be.opeFirst;
        e.opeSecond = be.opeSecond;
        for (int k = 0; k < e.numbers; ++k) {
            const int cell = be.NumberCell(k);
            const int u = unknownOf[cell];
            e.unknown[k] = u;
            e.fixed[k] = board.Cells()[cell].value;
            if (u >= 0) {
                auto& of = equationsOf_[u];
                (of[0] < 0 ? of[0] : of[1]) = static_cast<int>(eq);
            }
        }
        equations_.push_back(e);
    }
}

// Expects val to be filled everywhere but at slot. With four numbers, slot 0 is solved as x op (y
// op z), which is right only when the second operator binds tighter; slot 2 is solved as (x op y)
// op z. Revise picks only slots that fit these shapes.
std::optional<int64_t> Solver::Derive(const Equation& e, const std::array<int64_t, 4>& val,
                                      int slot) {
    using equalitys::Apply;
    using equalitys::Ope;
    const int n = e.numbers;
    if (slot == n - 1)
        return n == 4 ? equalitys::LeftSide(val[0], e.opeFirst, val[1], e.opeSecond, val[2])
                      : equalitys::LeftSide(val[0], e.opeFirst, val[1]);
    // x op y = z solved for x (first) or for y (second); the caller checks the result.
    auto solveFirst = [](Ope op, int64_t y, int64_t z) -> std::optional<int64_t> {
        switch (op) {
            case Ope::add:
                return Apply(z, Ope::plus, y);
            case Ope::plus:
                return Apply(z, Ope::add, y);
            case Ope::multiply:
                return Apply(z, Ope::divided, y);
            case Ope::divided:
                return Apply(z, Ope::multiply, y);
        }
        return std::nullopt;
    };
    // Ope::plus acts as subtraction here, the inverse of Ope::add. A second operand keeps the
    // operator when subtracting or dividing: 9 - y = 4 gives y = 9 - 4 = 5, and 12 / y = 3 gives y
    // = 12 / 3 = 4.
    auto solveSecond = [](Ope op, int64_t x, int64_t z) -> std::optional<int64_t> {
        switch (op) {
            case Ope::add:
                return Apply(z, Ope::plus, x);
            case Ope::plus:
                return Apply(x, Ope::plus, z);
            case Ope::multiply:
                return Apply(z, Ope::divided, x);
            case Ope::divided:
                return Apply(x, Ope::divided, z);
        }
        return std::nullopt;
    };
    const int64_t result = val[n - 1];
    if (n == 3)
        return slot == 0 ? solveFirst(e.opeFirst, val[1], result)
                         : solveSecond(e.opeFirst, val[0], result);
    if (slot == 0) {
        auto right = Apply(val[1], e.opeSecond, val[2]);
        if (!right) return std::nullopt;
        return solveFirst(e.opeFirst, *right, result);
    }
    auto leftPart = Apply(val[0], e.opeFirst, val[1]);
    if (!leftPart) return std::nullopt;
    return solveSecond(e.opeSecond, *leftPart, result);
}

int Solver::ValueIndex(int64_t value) const {
    auto it = std::lower_bound(values_.begin(), values_.end(), value);
    if (it == values_.end() || *it != value) return -1;
    return static_cast<int>(it - values_.begin());
}

// Drops every candidate of the open blanks that no working combination uses. False means no
// combination works; true can also mean the equation was put off, so it does not prove that the
// equation can hold.
bool Solver::Revise(int eq, State& s, Step step) const {
    const Equation& e = equations_[eq];
    const int n = e.numbers;
    std::array<int64_t, 4> val{};
    std::array<int, 4> open{};
    int openCount = 0;
    for (int k = 0; k < n; ++k) {
        const int u = e.unknown[k];
        if (u < 0) {
            val[k] = e.fixed[k];
        } else if (s.settled & Bit(u)) {
            val[k] = values_[std::countr_zero(s.candidates[u])];
        } else {
            open[openCount++] = k;
        }
    }
    auto left = [&]() {
        return n == 4 ? equalitys::LeftSide(val[0], e.opeFirst, val[1], e.opeSecond, val[2])
                      : equalitys::LeftSide(val[0], e.opeFirst, val[1]);
    };
    if (openCount == 0) {
        auto l = left();
        return l && *l == val[n - 1];
    }
    // Putting the equation off loses nothing, although Cascade has cleared its dirty bit: Settle
    // marks it again when another of its blanks is placed.
    if (step == Step::Direct && openCount > 1) return true;

    // One open number is computed from the others instead of tried: the
    // result, or an operand that the others determine.
    int derived = -1;
    // Open positions are ascending, so everything right of this one is known. In a + b * c = d
    // with d known, only a can be derived; if just b or c is open, derived stays -1 and all their
    // candidates are tried.
    const int last = open[openCount - 1];
    if (last == n - 1 || n == 3) {
        derived = openCount - 1;
    } else if (equalitys::IsHighOpe(e.opeSecond) && !equalitys::IsHighOpe(e.opeFirst)) {
        if (open[0] == 0) derived = 0;
    } else if (last == 2) {
        derived = openCount - 1;
    }
    std::array<int, 4> order{};  // open positions, the derived one last
    int tried = 0;
    for (int i = 0; i < openCount; ++i)
        if (i != derived) order[tried++] = i;
    if (derived >= 0) order[tried] = derived;

    std::array<std::array<int8_t, 64>, 4> options{};
    std::array<int, 4> optionCount{};
    uint64_t combinations = 1;
    for (int t = 0; t < tried; ++t) {
        const int k = open[order[t]];
        uint64_t mask = s.candidates[e.unknown[k]];
        int c = 0;
        while (mask) {
            options[t][c++] = static_cast<int8_t>(std::countr_zero(mask));
            mask &= mask - 1;
        }
        optionCount[t] = c;
        // At most three positions are tried, so the product stays within 64 * 64 * 64 = 262144 and
        // cannot overflow. Three blanks with 27 candidates each give 19683 and are run through;
        // with 28 each they give 21952 and wait.
        combinations *= static_cast<uint64_t>(c);
    }
    if (combinations > kCombinationLimit) return true;

    const int derivedSlot = derived >= 0 ? open[derived] : -1;
    const int derivedUnknown = derived >= 0 ? e.unknown[derivedSlot] : -1;
    std::array<uint64_t, 4> support{};  // by open position
    std::array<int, 4> at{};
    std::array<int, 4> chosen{};  // value index by order position
    while (true) {
        for (int t = 0; t < tried; ++t) {
            const int idx = options[t][at[t]];
            chosen[t] = idx;
            val[open[order[t]]] = values_[idx];
        }
        bool ok = true;
        int used = tried;
        if (derived >= 0) {
            auto v = Derive(e, val, derivedSlot);
            const int r = v ? ValueIndex(*v) : -1;
            ok = r >= 0 && (s.candidates[derivedUnknown] & Bit(r));
            if (ok) {
                val[derivedSlot] = *v;
                chosen[used++] = r;
            }
        }
        if (ok) {
            // The whole equation is evaluated forwards even after a derivation, and this is the
            // sole arithmetic check when nothing was derived.
            auto l = left();
            ok = l && *l == val[n - 1];
        }
        // One tile cannot fill two blanks of the same equation.
        for (int i = 0; ok && i < used; ++i) {
            // The tiles of settled blanks are already gone from left, so only open blanks count: 4
            // + 4 = 8 over two open blanks needs two unplaced 4s.
            int same = 0;
            for (int j = 0; j < used; ++j) same += chosen[j] == chosen[i];
            ok = same <= s.left[chosen[i]];
        }
        if (ok)
            for (int t = 0; t < used; ++t) support[order[t]] |= Bit(chosen[t]);
        // Steps like an odometer, first position fastest: option counts 2 and 3 give (0,0), (1,0),
        // (0,1) and so on, six in all. A carry past the last position ends the loop, at once if
        // the only open blank is derived.
        int t = 0;
        while (t < tried && ++at[t] == optionCount[t]) {
            at[t] = 0;
            ++t;
        }
        if (t == tried) break;
    }
    for (int i = 0; i < openCount; ++i) {
        const int u = e.unknown[open[i]];
        uint64_t& cand = s.candidates[u];
        const uint64_t narrowed = cand & support[i];
        if (narrowed == 0) return false;
        if (narrowed != cand) {
            cand = narrowed;
            // This equation needs no second look: each surviving candidate belongs to a
            // combination whose other members survived too.
            for (int other : equationsOf_[u])
                if (other >= 0 && other != eq) s.dirty |= Bit(other);
        }
    }
    return true;
}

// Takes a tile from left exactly once per blank, as settled blanks are skipped. Using up a number
// can leave a blank already passed by the scan with one candidate, so passes repeat until one
// places nothing.
bool Solver::Settle(State& s) const {
    bool progress = true;
    while (progress) {
        progress = false;
        uint64_t open = allUnknowns_ & ~s.settled;
        while (open) {
            const int u = std::countr_zero(open);
            open &= open - 1;
            const uint64_t cand = s.candidates[u];
            if (std::popcount(cand) != 1) continue;
            const int v = std::countr_zero(cand);
            if (--s.left[v] < 0) return false;
            s.settled |= Bit(u);
            progress = true;
            for (int eq : equationsOf_[u])
                if (eq >= 0) s.dirty |= Bit(eq);
            if (s.left[v] > 0) continue;
            // Every tile of this number is placed: no other blank can take one.
            uint64_t others = allUnknowns_ & ~s.settled;
            while (others) {
                const int o = std::countr_zero(others);
                others &= others - 1;
                uint64_t& oc = s.candidates[o];
                if (!(oc & Bit(v))) continue;
                oc &= ~Bit(v);
                if (oc == 0) return false;
                for (int eq : equationsOf_[o])
                    if (eq >= 0) s.dirty |= Bit(eq);
            }
        }
    }
    return true;
}

// Reasons from the tiles instead of the equations. With two 7s left, one possible holder is a
// contradiction, two are both forced to 7, and three decide nothing. This needs a pool of exactly
// as many tiles as blanks, so that every tile must be used; Solve stops earlier for other pools.
bool Solver::PoolRound(State& s, bool& changed) const {
    const uint64_t open = allUnknowns_ & ~s.settled;
    for (size_t v = 0; v < values_.size(); ++v) {
        const int needed = s.left[v];
        if (needed <= 0) continue;
        uint64_t holders = 0;
        for (uint64_t m = open; m; m &= m - 1) {
            const int u = std::countr_zero(m);
            if (s.candidates[u] & Bit(static_cast<int>(v))) holders |= Bit(u);
        }
        const int count = std::popcount(holders);
        if (count < needed) return false;
        if (count > needed) continue;
        // As many blanks can take this number as there are tiles of it: they all must.
        for (uint64_t m = holders; m; m &= m - 1) {
            const int u = std::countr_zero(m);
            if (s.candidates[u] != Bit(static_cast<int>(v))) {
                s.candidates[u] = Bit(static_cast<int>(v));
                changed = true;
                for (int eq : equationsOf_[u])
                    if (eq >= 0) s.dirty |= Bit(eq);
            }
        }
    }
    return true;
}

// Settle runs first on each turn so that Revise sees every number already known. The loop ends
// because each change removes candidates or settles a blank.
bool Solver::Cascade(State& s, Step step) const {
    while (true) {
        if (!Settle(s)) return false;
        if (s.dirty) {
            const int eq = std::countr_zero(s.dirty);
            s.dirty &= s.dirty - 1;
            if (!Revise(eq, s, step)) return false;
            continue;
        }
        if (step == Step::Direct) return true;
        bool changed = false;
        if (!PoolRound(s, changed)) return false;
        if (!changed) return true;
    }
}

// Makes a single pass where Cascade would run on until nothing changes, so Solve can go back to
// direct steps after each round and count the rounds. Dirty bits raised here are left over; Solve
// marks every equation afterwards.
bool Solver::EliminationRound(State& s, bool& changed) const {
    const auto before = s.candidates;
    for (size_t eq = 0; eq < equations_.size(); ++eq)
        if (!Revise(static_cast<int>(eq), s, Step::Full)) return false;
    bool pooled = false;
    if (!PoolRound(s, pooled)) return false;
    if (!Settle(s)) return false;
    changed = pooled || before != s.candidates;
    return true;
}

void Solver::Record(const State& s, SolveReport& report) const {
    report.solution.clear();
    for (int u = 0; u < unknowns_; ++u)
        report.solution.push_back(static_cast<int>(values_[std::countr_zero(s.candidates[u])]));
}

void Solver::Search(const State& s, int limit, SolveReport& report) const {
    if (Done(s)) {
        if (report.solutions++ == 0) Record(s, report);
        return;
    }
    int best = -1;
    int bestCount = 65;
    for (uint64_t m = allUnknowns_ & ~s.settled; m; m &= m - 1) {
        const int u = std::countr_zero(m);
        const int c = std::popcount(s.candidates[u]);
        if (c < bestCount) {
            best = u;
            bestCount = c;
        }
    }
    for (uint64_t m = s.candidates[best]; m && report.solutions < limit; m &= m - 1) {
        ++report.guesses;
        // Guessing on a copy leaves s intact for the next candidate. No equation needs marking by
        // hand, since Settle places the single candidate and marks its equations. Branches differ
        // in this blank's number, so no solution is counted twice.
        State next = s;
        next.candidates[best] = Bit(std::countr_zero(m));
        if (Cascade(next, Step::Full)) Search(next, limit, report);
    }
}

SolveReport Solver::Solve(int limit) const {
    SolveReport report;
    if (tooLarge_) {
        report.tooLarge = true;
        return report;
    }
    if (fixedWrong_) return report;
    State s;
    const uint64_t allValues =
        values_.size() == 64 ? ~uint64_t{0} : Bit(static_cast<int>(values_.size())) - 1;
    for (int u = 0; u < unknowns_; ++u) s.candidates[u] = allValues;
    for (size_t v = 0; v < counts_.size(); ++v) s.left[v] = counts_[v];
    const uint64_t allEquations =
        equations_.size() == 64 ? ~uint64_t{0} : Bit(static_cast<int>(equations_.size())) - 1;

    s.dirty = allEquations;
    if (!Cascade(s, Step::Direct)) return report;
    // Covers only blanks placed before the first elimination round, including those settled
    // because other numbers ran out.
    report.directSteps = std::popcount(s.settled);
    while (!Done(s)) {
        bool changed = false;
        if (!EliminationRound(s, changed)) return report;
        if (!changed) break;
        ++report.eliminationRounds;
        s.dirty = allEquations;
        if (!Cascade(s, Step::Direct)) return report;
    }
    // Deduction removes only candidates that cannot work, so filling every blank without a guess
    // proves the solution unique. A board with no blanks and an empty pool also ends here if its
    // fixed equations hold.
    if (Done(s)) {
        report.grade = report.eliminationRounds > 0 ? SolveGrade::Elimination : SolveGrade::Direct;
        report.solutions = 1;
        Record(s, report);
        return report;
    }
    report.grade = SolveGrade::Search;
    s.dirty = allEquations;
    if (!Cascade(s, Step::Full)) return report;
    Search(s, limit, report);
    return report;
}

}  // namespace boardmodel
