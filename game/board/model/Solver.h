#pragma once
// Solves a board the way a player reasons: fill the blank of an equation that
// has only one left; when none has, narrow the candidates of every blank by
// what its equations and the pool's tiles allow; when that stalls too, guess
// and backtrack. It counts solutions (stopping at a limit, two by default) and
// reports which of these steps the board needed, which is how boards are graded.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/board/model/BoardGrid.h"

namespace boardmodel {

// The hardest kind of step a board needs.
enum class SolveGrade {
    // Every blank follows from an equation with one open blank.
    Direct = 0,
    // Candidates must be narrowed over several blanks and the pool's tiles.
    Elimination = 1,
    // Deduction stalls; only trying a tile and backtracking goes on.
    Search = 2,
};

// What one solve found.
struct SolveReport {
    // Solutions found, at most the limit asked for; 1 means the board is unique.
    int solutions = 0;
    // The hardest step needed (meaningful for a unique board).
    SolveGrade grade = SolveGrade::Direct;
    // Blanks filled straight from an equation with one open blank.
    int directSteps = 0;
    // Rounds of candidate narrowing needed when direct steps ran out.
    int eliminationRounds = 0;
    // Guesses tried while searching.
    int guesses = 0;
    // The first solution: the number of each blank, in BoardGrid::Blanks() order.
    std::vector<int> solution;
    // The board is too large for the solver (over 64 blanks or 64 distinct tiles).
    bool tooLarge = false;
};

// A solver for one board; build once, solve as often as needed.
class Solver {
public:
    // The board's blanks are the unknowns, its pool (the blanks' numbers) the tiles.
    explicit Solver(const BoardGrid& board);
    // The same blanks with another pool of tiles.
    Solver(const BoardGrid& board, const std::vector<int>& tiles);

    // Counts solutions up to `limit` and grades the board.
    SolveReport Solve(int limit = 2) const;

    static constexpr int kMaxUnknowns = 64;

private:
    struct Equation {
        int numbers = 3;
        equalitys::Ope opeFirst = equalitys::Ope::add;
        equalitys::Ope opeSecond = equalitys::Ope::add;
        // Per number: the unknown it is (-1 for a fixed number) and the fixed value.
        std::array<int, 4> unknown{-1, -1, -1, -1};
        std::array<int64_t, 4> fixed{};
    };
    struct State {
        std::array<uint64_t, kMaxUnknowns> candidates{};
        std::array<int, kMaxUnknowns> left{};  // tiles of each value still unplaced
        uint64_t settled = 0;                  // unknowns whose tile is placed
        uint64_t dirty = 0;                    // equations to look at again
    };
    enum class Step { Direct, Full };

    void Build(const BoardGrid& board, const std::vector<int>& tiles);
    bool Revise(int eq, State& s, Step step) const;
    bool Settle(State& s) const;
    bool Cascade(State& s, Step step) const;
    bool PoolRound(State& s, bool& changed) const;
    bool EliminationRound(State& s, bool& changed) const;
    void Search(const State& s, int limit, SolveReport& report) const;
    bool Done(const State& s) const { return s.settled == allUnknowns_; }
    int ValueIndex(int64_t value) const;
    // The number at `slot` that the equation's other numbers in `val` call for.
    static std::optional<int64_t> Derive(const Equation& e, const std::array<int64_t, 4>& val,
                                         int slot);
    void Record(const State& s, SolveReport& report) const;

    std::vector<Equation> equations_;
    std::vector<std::array<int, 2>> equationsOf_;
    std::vector<int64_t> values_;
    std::vector<int> counts_;
    int unknowns_ = 0;
    uint64_t allUnknowns_ = 0;
    bool tooLarge_ = false;
    bool fixedWrong_ = false;
};

}  // namespace boardmodel
