#pragma once
// One day of the daily-challenge calendar: its date, how far it was
// completed, and the board left in progress on it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/WallClock.h"
#include "game/daily/model/CalendarDate.h"
#include "game/data/GameData.h"

struct DailyData {
    // The completion levels; readers only tell locked, open and completed apart.
    static constexpr int32_t kLocked = -1;         // a day still to come
    static constexpr int32_t kOpen = 0;            // can be played
    static constexpr int32_t kCompletedLater = 1;  // won on a later day
    static constexpr int32_t kCompletedOnDay = 2;  // won on the day itself

    engine::LocalDateTime date;  // the day, at midnight
    int32_t completeLvl = kLocked;
    std::shared_ptr<Save::GameData> gameData;  // the board in progress; null when never started

    bool IsLocked() const { return completeLvl < kOpen; }
    bool IsOpen() const { return completeLvl == kOpen; }
    bool IsCompleted() const { return completeLvl > kOpen; }
    CalendarDate Day() const { return {date.year, date.month, date.day}; }

    // A fresh record of a day: locked when it lies after `today`, else open.
    static DailyData Fresh(const CalendarDate& day, const CalendarDate& today);
    // A stored record read by field name; a member that is there but cannot
    // be read keeps its default (logged), and `file`, when named, is kept
    // aside before its next save.
    static DailyData FromJson(const nlohmann::json& j, std::string_view file);
};

// Stored as {"date": "2026-03-14T00:00:00", "completeLvl": 2, "gameData": {...} or null}.
void to_json(nlohmann::json& j, const DailyData& d);
// DailyData::FromJson without a file to keep aside.
void from_json(const nlohmann::json& j, DailyData& d);
