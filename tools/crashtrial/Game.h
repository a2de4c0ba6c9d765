#pragma once
// The part of the game the crash trials run: the player record with the
// calendar and the daily tasks, started as the program starts them, and the
// save files they write.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace crashtrial {

// Every save file the trials' play writes.
inline constexpr std::array<std::string_view, 7> kSaveFiles = {
    "Normal.json",     "GameData.json", "ZTType.json", "Daily.json",
    "Statistics.json", "Setting.json",  "Theme.json"};

// A fresh start of the game on the files in the user data folder: every
// global of the last start dropped, the calendar and tasks connected to the
// player record, and the whole start-up load.
void StartGame();

// A short fingerprint of a file's bytes; "absent" when there is no such file.
std::string Fingerprint(const std::filesystem::path& file);

}  // namespace crashtrial
