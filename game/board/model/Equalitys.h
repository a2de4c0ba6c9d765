#pragma once
// The small enumerations the board, the recipes and the screens share. Their
// integer values are stored in level files and save files, so they never change.

namespace equalitys {

// The operator of an equation, as level files store it: `plus` is subtraction.
enum class Ope { add = 0, plus = 1, multiply = 2, divided = 3 };

// The state of one equation on the board.
enum class Result { None = 0, Right = 1, Wrong = 2 };

// The difficulty of a board.
enum class Mode { Simple = 0, Ordinary = 1, Difficult = 2, Expert = 3 };

// The tab of the home screen (Theme is the statistics tab).
enum class TableType { Home = 0, Theme = 1, Daily = 2 };

// The direction an equation runs in.
enum class Direction { Horizontal = 0, Vertical = 1 };

// The way of play of the current board.
enum class GameMode { Daily = 0, ModeSelect = 1, EndLess = 2, Novice = 3, Relax = 4, Master = 5 };

// True for the operators that bind tighter than + and -.
constexpr bool IsHighOpe(Ope ope) {
    return ope == Ope::multiply || ope == Ope::divided;
}

// True when `value` names an operator (level files hold plain integers).
constexpr bool IsValidOpe(int value) {
    return value >= 0 && value <= 3;
}

// The difficulty's name as the screens and layout folders spell it.
constexpr const char* ModeName(Mode mode) {
    switch (mode) {
        case Mode::Simple:
            return "Simple";
        case Mode::Ordinary:
            return "Ordinary";
        case Mode::Difficult:
            return "Difficult";
        case Mode::Expert:
            return "Expert";
    }
    return "Simple";
}

// The way of play's name as the statistics and the analytics spell it; empty
// for a value outside the list.
constexpr const char* GameModeName(GameMode mode) {
    switch (mode) {
        case GameMode::Daily:
            return "Daily";
        case GameMode::ModeSelect:
            return "ModeSelect";
        case GameMode::EndLess:
            return "EndLess";
        case GameMode::Novice:
            return "Novice";
        case GameMode::Relax:
            return "Relax";
        case GameMode::Master:
            return "Master";
    }
    return "";
}

}  // namespace equalitys
