#pragma once
// What a player would miss if a save went wrong, in the terms the crash
// trials check: the coins held, the completed days, a statistic, the
// settings and the board in play. Read from the game after a start, written
// by the player into its report before and after each save, and read from a
// save file's text to tell which version of the file is on disk.

#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace crashtrial {

struct Progress {
    int coins = 0;
    // The completed days of the calendar, as "2026-03-05".
    std::set<std::string> days;
    // Simple mode-select wins in the statistics.
    int wins = 0;
    // The "Settings" object of "Setting.json".
    nlohmann::json settings = nlohmann::json::object();
    // Moves made on the saved Relax board (its timer holds the count); -1 for no board.
    int boardMoves = -1;

    friend bool operator==(const Progress&, const Progress&) = default;
};

void to_json(nlohmann::json& j, const Progress& p);
void from_json(const nlohmann::json& j, Progress& p);

// The progress held by the game's managers after a start-up load.
Progress ProgressOfGame();

// Whether the text of save file `file`, parsed as `j`, holds the parts of
// `expected` that live in that file; `why` says what differs.
bool FileHolds(std::string_view file, const nlohmann::json& j, const Progress& expected,
               std::string* why);

// Which of the coins and completed days of `before` are missing from `after`
// (nothing when none are).
std::string Lost(const Progress& before, const Progress& after);

}  // namespace crashtrial
