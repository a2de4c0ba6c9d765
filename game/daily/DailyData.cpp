/*
 * Builds one day's record and moves it to and from its stored JSON form. Reading works member by
 * member: FromJson starts from a default record and replaces what it can read, so one damaged
 * value does not cost the rest of the day. A refused date or level is logged and, when a file is
 * named, noted for that file.
 */
#include "game/daily/DailyData.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/save/CheckedInt.h"
#include "engine/save/JsonRecord.h"
#include "engine/save/SaveFiles.h"

DailyData DailyData::Fresh(const CalendarDate& day, const CalendarDate& today) {
    DailyData d;
    d.date = {day.year, day.month, day.day, 0, 0, 0};
    // With today 14 March, 14 March and earlier days are open and 15 March is locked.
    d.completeLvl = day > today ? kLocked : kOpen;
    return d;
}

void to_json(nlohmann::json& j, const DailyData& d) {
    j = nlohmann::json::object();
    j["date"] = engine::WallClock::ToIso(d.date);
    j["completeLvl"] = d.completeLvl;
    j["gameData"] = Save::GameDataToJson(d.gameData);
}

DailyData DailyData::FromJson(const nlohmann::json& j, std::string_view file) {
    DailyData d;
    auto dropped = [&](const std::string& what) {
        engine::LogWarning("Daily: " + what + "; it keeps its default");
        if (!file.empty()) engine::SaveFiles::NoteDroppedValues(file);
    };
    if (!j.is_object()) {
        dropped("a day record is " + engine::SaveFiles::Describe(j) + ", not a record");
        return d;
    }
    if (j.contains("date") && !engine::ReadField(j, "date", d.date))
        dropped("a day's date is " + engine::SaveFiles::Describe(j["date"]));
    // Taken after the date is read, because the messages below name the day by it.
    const std::string day = engine::WallClock::ToIso(d.date);
    // A missing or null level stays locked without a message. A stored 7 becomes 2, and -5 becomes
    // -1.
    if (auto it = j.find("completeLvl"); it != j.end() && !it->is_null()) {
        // Only the sign matters to readers, so a level beyond the known ones
        // is the nearest of them; a number no level can be is damage.
        if (std::optional<int32_t> lvl = engine::CheckedInt<int32_t>(*it))
            d.completeLvl = std::clamp(*lvl, kLocked, kCompletedOnDay);
        else
            dropped("completeLvl of " + day + " is " + engine::SaveFiles::Describe(*it));
    }
    if (auto it = j.find("gameData"); it != j.end())
        d.gameData = Save::GameDataFromJson(*it, "the daily board of " + day, file);
    return d;
}

void from_json(const nlohmann::json& j, DailyData& d) {
    d = DailyData::FromJson(j, {});
}
