#include "game/daily/DailyData.h"

#include "engine/save/JsonRecord.h"

DailyData DailyData::Fresh(const CalendarDate& day, const CalendarDate& today) {
    DailyData d;
    d.date = {day.year, day.month, day.day, 0, 0, 0};
    d.completeLvl = day > today ? kLocked : kOpen;
    return d;
}

void to_json(nlohmann::json& j, const DailyData& d) {
    j = nlohmann::json::object();
    j["date"] = engine::WallClock::ToIso(d.date);
    j["completeLvl"] = d.completeLvl;
    j["gameData"] = Save::GameDataToJson(d.gameData);
}

void from_json(const nlohmann::json& j, DailyData& d) {
    if (!j.is_object()) return;
    engine::ReadField(j, "date", d.date);
    if (auto it = j.find("completeLvl"); it != j.end() && it->is_number_integer()) {
        // Out-of-range numbers would wrap; only the sign matters to readers.
        const auto lvl = it->get<int64_t>();
        d.completeLvl = lvl < DailyData::kLocked           ? DailyData::kLocked
                        : lvl > DailyData::kCompletedOnDay ? DailyData::kCompletedOnDay
                                                           : static_cast<int32_t>(lvl);
    }
    if (auto it = j.find("gameData"); it != j.end())
        d.gameData =
            Save::GameDataFromJson(*it, "the daily board of " + engine::WallClock::ToIso(d.date));
}
