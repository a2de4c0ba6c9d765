#pragma once
// Makes boards: lays out crossing equations, fills them with whole numbers,
// then digs blanks one at a time, keeping each only while the solver still
// finds exactly one solution within the difficulty's grade. A board that ends
// outside its grade is dropped and the generator goes round again.

#include <array>
#include <cstdint>
#include <optional>

#include "game/board/model/BoardGrid.h"
#include "game/board/model/Equalitys.h"
#include "game/board/model/LevelRandom.h"
#include "game/board/model/Solver.h"

namespace boardmodel {

// What a difficulty's boards look like.
struct LevelProfile {
    equalitys::Mode mode = equalitys::Mode::Simple;
    // Most rows and most columns (odd, so the board centres on a cell).
    int gridSide = 7;
    int minEquations = 3;
    int maxEquations = 4;
    int minSeven = 0;
    int maxSeven = 0;
    int minBlanks = 4;
    int maxBlanks = 6;
    // Fewest blanks in every equation.
    int blanksPerEquation = 1;
    // Relative chances of add, plus (subtraction), multiply, divided.
    std::array<int, 4> opeWeights{5, 4, 1, 0};
    // Largest operand of + and -, largest operand of × and ÷, largest number.
    int maxTerm = 20;
    int maxFactor = 6;
    int maxNumber = 40;
    SolveGrade minGrade = SolveGrade::Direct;
    SolveGrade maxGrade = SolveGrade::Direct;
    // At least this many rounds of candidate narrowing (for Elimination boards).
    int minEliminationRounds = 0;
    int maxGuesses = 0;

    // The standard profile of a difficulty.
    static LevelProfile For(equalitys::Mode mode);
};

// One finished board and how the solver found it.
struct GeneratedLevel {
    BoardGrid board;
    SolveReport report;
};

// A deterministic board maker.
class LevelGenerator {
public:
    explicit LevelGenerator(uint64_t seed) : random_(seed) {}

    // A board fitting `profile`, or nothing when `maxAttempts` rounds all failed.
    std::optional<GeneratedLevel> Generate(const LevelProfile& profile, int maxAttempts = 500);

    // Only the layout and numbers of a board (no blanks), or nothing on failure.
    std::optional<BoardGrid> MakeFilledBoard(const LevelProfile& profile);

private:
    std::optional<BoardGrid> MakeLayout(const LevelProfile& profile);
    bool FillNumbers(BoardGrid& board, const LevelProfile& profile);
    bool FillEquation(BoardGrid& board, int eq, const LevelProfile& profile);
    bool DigBlanks(BoardGrid& board, const LevelProfile& profile);
    equalitys::Ope DrawOpe(const LevelProfile& profile);

    LevelRandom random_;
};

// True when the solver's report is acceptable for `profile`'s grade range.
bool WithinGrade(const SolveReport& report, const LevelProfile& profile);

}  // namespace boardmodel
