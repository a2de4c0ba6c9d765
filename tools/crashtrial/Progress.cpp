/*
 * Moves the tracked progress between the game's managers, the JSON of a report line and the
 * contents of a save file. ProgressOfGame reads the managers, so a start must have loaded them
 * first. to_json and from_json carry the same five fields through the report pipe. FileHolds
 * compares one file with an expectation, Lost compares two progresses, and both put the difference
 * into words.
 */
#include "tools/crashtrial/Progress.h"

#include <algorithm>

#include "engine/core/WallClock.h"
#include "game/daily/DailyMgr.h"
#include "game/data/DataMgr.h"
#include "game/data/SettingMgr.h"
#include "game/data/StatisticsMgr.h"

namespace crashtrial {

using Json = nlohmann::json;

void to_json(Json& j, const Progress& p) {
    j = {{"coins", p.coins},
         {"days", p.days},
         {"wins", p.wins},
         {"settings", p.settings},
         {"boardMoves", p.boardMoves}};
}

void from_json(const Json& j, Progress& p) {
    // at throws when a key is missing, so the object must have the shape to_json gives it.
    p.coins = j.at("coins").get<int>();
    p.days = j.at("days").get<std::set<std::string>>();
    p.wins = j.at("wins").get<int>();
    p.settings = j.at("settings");
    p.boardMoves = j.at("boardMoves").get<int>();
}

namespace {

std::string DayText(int year, int month, int day) {
    return engine::WallClock::ToIso({year, month, day, 0, 0, 0}).substr(0, 10);
}

// The completed days of a "dailyTaskData" value as the file keeps it.
std::set<std::string> DaysInFile(const Json& records) {
    std::set<std::string> days;
    // Data of the wrong shape is passed over instead of throwing; its days are then missing from
    // the set, and FileHolds reports the difference.
    if (!records.is_array()) return days;
    for (const Json& month : records) {
        if (!month.is_object() || !month.contains("value") || !month["value"].is_array()) continue;
        for (const Json& day : month["value"]) {
            if (!day.is_object()) continue;
            auto lvl = day.find("completeLvl");
            auto date = day.find("date");
            // The type checks precede get, which throws on a wrong type. A level of 0 or less is
            // not a completed day. The date is cut to ten characters, as in DayText, so that the
            // two sets can be compared.
            if (lvl != day.end() && lvl->is_number_integer() && lvl->get<int>() > 0 &&
                date != day.end() && date->is_string())
                days.insert(date->get<std::string>().substr(0, 10));
        }
    }
    return days;
}

}  // namespace

Progress ProgressOfGame() {
    Progress p;
    DataMgr& data = DataMgr::Instance();
    p.coins = data.Coins();
    for (const auto& [month, records] : DailyMgr::Instance().dailyTaskData)
        for (const DailyData& d : records)
            if (d.IsCompleted()) p.days.insert(DayText(d.date.year, d.date.month, d.date.day));
    p.wins = static_cast<int>(StatisticsMgr::Instance().GetValue(
        equalitys::GameMode::ModeSelect, "TotalWin", equalitys::Mode::Simple));
    for (const auto& [key, on] : SettingMgr::Instance().Settings()) p.settings[key] = on;
    p.boardMoves = data.RelaxGameData ? static_cast<int>(data.RelaxGameData->Time) : -1;
    return p;
}

// j must be an object, since value throws on other types. ZTType.json and Theme.json match no
// branch and give true; why is written only when the result is false.
bool FileHolds(std::string_view file, const Json& j, const Progress& expected, std::string* why) {
    auto differs = [&](const std::string& what, const Json& found, const Json& wanted) {
        *why = std::string(file) + " holds " + what + " " + found.dump() + ", not " + wanted.dump();
        return false;
    };
    if (file == "Normal.json") {
        // A missing key reads as null, which equals no number, so the message says "holds coins
        // null".
        Json coin = j.value("coin", Json());
        if (coin != expected.coins) return differs("coins", coin, expected.coins);
    } else if (file == "GameData.json") {
        Json board = j.value("RelaxGameData", Json());
        // A file without a board gives -1, which matches a Progress without one; a board without
        // Time gives null and differs.
        Json moves = board.is_object() ? board.value("Time", Json()) : Json(-1);
        if (moves != expected.boardMoves) return differs("board moves", moves, expected.boardMoves);
    } else if (file == "Daily.json") {
        std::set<std::string> days = DaysInFile(j.value("dailyTaskData", Json()));
        if (days != expected.days) return differs("completed days", days, expected.days);
    } else if (file == "Statistics.json") {
        Json tables = j.value("StatisticsModeSelectDic", Json());
        Json wins = tables.is_array() && !tables.empty() && tables[0].is_object()
                        ? tables[0].value("TotalWin", Json())
                        : Json();
        if (wins != expected.wins) return differs("wins", wins, expected.wins);
    } else if (file == "Setting.json") {
        Json settings = j.value("Settings", Json());
        if (settings != expected.settings) return differs("settings", settings, expected.settings);
    }
    return true;
}

// Gains are not mentioned. Going from 120 coins to 100 gives "20 coins (120 saved, 100 loaded)";
// each part ends in a space, and the last one is dropped.
std::string Lost(const Progress& before, const Progress& after) {
    std::string lost;
    if (after.coins < before.coins)
        lost += std::to_string(before.coins - after.coins) + " coins (" +
                std::to_string(before.coins) + " saved, " + std::to_string(after.coins) +
                " loaded) ";
    for (const std::string& day : before.days)
        if (!after.days.contains(day)) lost += "the completed day " + day + " ";
    if (!lost.empty()) lost.pop_back();
    return lost;
}

}  // namespace crashtrial
