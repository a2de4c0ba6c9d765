/*
 * Keeps the daily-challenge calendar: a window of months, each with one record per day and a set
 * of chest flags, plus the trophies and the one reward waiting to be shown. ReadMonths or
 * TakeMemory gathers the months into one map, and Rebuild lays that map out against today's date.
 * KeepToday repeats this when the date has changed, which replaces the record lists and ends the
 * life of pointers into them. A win raises its day's level in RecordWin, which then tests the
 * month's count for a reward, and SaveDailyTask writes the calendar to one file.
 */
#include "game/daily/DailyMgr.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/core/AssetPaths.h"
#include "engine/core/Log.h"
#include "engine/save/CheckedInt.h"
#include "engine/save/JsonRecord.h"
#include "engine/save/SaveFiles.h"
#include "game/daily/DailyTaskMgr.h"
#include "game/data/DataMgr.h"

using engine::LocalDateTime;
using engine::SaveFiles;
using Json = nlohmann::json;

namespace {

constexpr const char* kMonthNames[] = {"January",   "February", "March",    "April",
                                       "May",       "June",     "July",     "August",
                                       "September", "October",  "November", "December"};

CalendarDate DayOf(const LocalDateTime& t) {
    return {t.year, t.month, t.day};
}

std::string MonthText(int year, int month) {
    return std::to_string(year) + "-" + std::to_string(month);
}

// A (year, month) key as the file stores it: {"x": 2026, "y": 3}.
Json KeyJson(const YearMonth& m) {
    return {{"x", m.year}, {"y", m.month}};
}

bool ReadKey(const Json& key, YearMonth& out) {
    if (!key.is_object()) return false;
    auto x = key.find("x");
    auto y = key.find("y");
    if (x == key.end() || y == key.end()) return false;
    // Both halves are checked before `out` is written, so a key such as {"x": 2026, "y": 13} is
    // refused and leaves it as it was.
    std::optional<int> year = engine::CheckedInt(*x, 1, 9999);
    std::optional<int> month = engine::CheckedInt(*y, 1, 12);
    if (!year || !month) return false;
    out = {*year, *month};
    return true;
}

// The entries of a keyed list, [{"key": {...}, "value": ...}, ...], whose key
// is a month; anything else is skipped with a log line.
template <typename Fn>
void ForEachMonth(const Json& list, std::string_view what, std::string_view file, Fn&& fn) {
    if (!list.is_array()) {
        engine::LogError("Daily: " + std::string(what) + " is not a list; it is ignored");
        SaveFiles::NoteDroppedValues(file);
        return;
    }
    for (const Json& item : list) {
        YearMonth month;
        if (!item.is_object() || !item.contains("key") || !item.contains("value") ||
            !ReadKey(item["key"], month)) {
            engine::LogError("Daily: an entry of " + std::string(what) +
                             " has no month; it is ignored");
            SaveFiles::NoteDroppedValues(file);
            continue;
        }
        fn(month, item["value"]);
    }
}

// A month's records laid out one per day: records whose date is a day of the
// month take that day's place (a record without a usable date takes its own
// place in the list); the more completed one wins a place claimed twice.
std::vector<DailyData> OnePerDay(const YearMonth& month, std::vector<DailyData> loaded,
                                 const CalendarDate& today) {
    const int days = month.Days();
    // Sound means that record i carries day i + 1. Find indexes by that rule and does not look at
    // the dates.
    bool sound = static_cast<int>(loaded.size()) == days;
    for (int i = 0; sound && i < days; ++i)
        sound = DayOf(loaded[i].date) == CalendarDate{month.year, month.month, i + 1};
    if (sound) return loaded;

    engine::LogWarning("Daily: the records of " + MonthText(month.year, month.month) +
                       " do not hold one day each; repaired");
    std::vector<DailyData> fixed;
    // Marks the places filled from a stored record. Without it, a stored open day with a board
    // would tie at level 0 with the fresh open day already there and be dropped.
    std::vector<bool> taken(days, false);
    for (int d = 1; d <= days; ++d)
        fixed.push_back(DailyData::Fresh({month.year, month.month, d}, today));
    for (size_t i = 0; i < loaded.size(); ++i) {
        DailyData& r = loaded[i];
        CalendarDate day = DayOf(r.date);
        if (day.Month() != month || !day.IsValid()) {
            // In a 31-day month, a misdated record at index 4 becomes day 5, while one at index 31
            // has no place and is left out.
            if (static_cast<int>(i) >= days) continue;
            day = {month.year, month.month, static_cast<int>(i) + 1};
        }
        const size_t slot = day.day - 1;
        if (taken[slot] && r.completeLvl <= fixed[slot].completeLvl) continue;
        r.date = {day.year, day.month, day.day, 0, 0, 0};
        // The replaced record may hold the board in progress, so the board is handed on before the
        // slot is overwritten.
        if (taken[slot] && !r.gameData) r.gameData = fixed[slot].gameData;
        fixed[slot] = std::move(r);
        taken[slot] = true;
    }
    return fixed;
}

}  // namespace

DailyMgr::DailyMgr() {
    if (auto folder = engine::AssetPaths::Streaming("Daily")) trophyBundlePath = folder->string();
}

CalendarDate DailyMgr::Today() {
    return DayOf(engine::WallClock::LocalNow());
}

LocalDateTime DailyMgr::Midnight(const CalendarDate& day) {
    return {day.year, day.month, day.day, 0, 0, 0};
}

// ---------------------------------------------------------------------------
// Loading, rebuilding and saving

DailyMgr::Months DailyMgr::ReadMonths(std::string_view file) const {
    Months months;
    if (auto records = SaveFiles::LoadJson("dailyTaskData", file)) {
        ForEachMonth(*records, "dailyTaskData", file, [&](const YearMonth& m, const Json& value) {
            std::vector<DailyData> days;
            if (!value.is_array()) {
                engine::LogError("Daily: the days of " + MonthText(m.year, m.month) +
                                 " are not a list; they are made fresh");
                SaveFiles::NoteDroppedValues(file);
            } else {
                for (const Json& day : value) days.push_back(DailyData::FromJson(day, file));
            }
            // An unreadable list arrives here empty, and OnePerDay fills it with fresh days once
            // the month is in the window. A month listed twice keeps its last list.
            months[m].days = std::move(days);
        });
    }
    if (auto flags = SaveFiles::LoadJson("DailyTaskHasOpenData", file)) {
        ForEachMonth(
            *flags, "DailyTaskHasOpenData", file, [&](const YearMonth& m, const Json& value) {
                // Kept even when the month's records are lost, so no chest opens twice.
                if (!ReadChestFlags(value, months[m].flags)) {
                    engine::LogWarning("Daily: the chests of " + MonthText(m.year, m.month) +
                                       " are " + SaveFiles::Describe(value) +
                                       "; read as far as they go");
                    SaveFiles::NoteDroppedValues(file);
                }
            });
    }
    return months;
}

// The first call reads the disk, from the split file when IsNew is set and from the legacy file
// otherwise. The save at the end goes to kFile either way, which carries legacy data across. Later
// calls ignore IsNew and lay out the records in memory again.
void DailyMgr::DailyTaskDataInit(bool IsNew) {
    // A daily board in play keeps its day: its win and its board save go to
    // that day's record, not to today's.
    const bool keepPlayingDay = loaded_ && IsDailyBoardOpen();
    if (!keepPlayingDay) nowGameDate = engine::WallClock::LocalNow();

    Months source;
    if (loaded_) {
        // The file may be older than memory (a pause during an advertisement
        // writes nothing), so the records in memory are the ones to keep.
        source = TakeMemory();
    } else {
        const std::string_view file = IsNew ? kFile : kLegacyFile;
        source = ReadMonths(file);
        MonthTreasure.assign(12, false);
        if (auto stored = SaveFiles::LoadJson("MonthTreasure", file)) {
            bool sound = stored->is_array();
            if (sound) {
                for (size_t i = 0; i < stored->size() && i < MonthTreasure.size(); ++i) {
                    sound = sound && (*stored)[i].is_boolean();
                    // For [true, 1, false] only January is lit: the number 1 is not a boolean, and
                    // it also marks the whole list as unsound.
                    MonthTreasure[i] = (*stored)[i].is_boolean() && (*stored)[i].get<bool>();
                }
            }
            if (!sound) {
                engine::LogError("Daily: MonthTreasure is " + SaveFiles::Describe(*stored) +
                                 "; only its true entries light a trophy");
                SaveFiles::NoteDroppedValues(file);
            }
        }
        // The pending reward lives only in the split file.
        NeedGiftAni = SaveFiles::Load("NeedGiftAni", kFile, false);
        animDate = SaveFiles::Load("animDate", kFile, nowGameDate);
        // Must be set before the save below, since SaveDailyTask refuses to write until then.
        loaded_ = true;
    }
    Rebuild(std::move(source));
    SaveDailyTask();
}

// Takes the map by value because the members are cleared before it is read. Months in the window
// are taken out of it one by one, so what is left at the end lies outside the window.
void DailyMgr::Rebuild(Months source) {
    // Read once, so that each month is judged by the same day and lastRebuild_ records that day
    // even if midnight passes meanwhile.
    const CalendarDate today = Today();
    const auto window = DailyWindow(today.Month());
    dailyTaskData.clear();
    DailyTaskHasOpenData.clear();
    later_.clear();
    for (const YearMonth& month : window) {
        std::vector<DailyData> days;
        ChestFlags flags;
        if (auto it = source.find(month); it != source.end()) {
            days = OnePerDay(month, std::move(it->second.days), today);
            flags = it->second.flags;
            // Days that were still to come at the last rebuild open once reached.
            for (DailyData& d : days)
                if (d.IsLocked() && d.Day() <= today) d.completeLvl = DailyData::kOpen;
            source.erase(it);
        } else {
            for (int d = 1; d <= month.Days(); ++d)
                days.push_back(DailyData::Fresh({month.year, month.month, d}, today));
        }
        dailyTaskData.emplace(month, std::move(days));
        DailyTaskHasOpenData.emplace(month, flags);
    }
    for (auto& [month, records] : source) {
        // With a window ending in March 2026, April is parked in later_ and returns once the
        // window reaches it. An older month is let go, and the next save no longer holds it.
        if (month > window.back()) {
            if (laterLogged_.insert(month).second)
                engine::LogWarning("Daily: " + MonthText(month.year, month.month) +
                                   " lies after today; it is kept for later");
            later_.emplace(month, std::move(records));
        } else {
            engine::LogInfo("Daily: " + MonthText(month.year, month.month) +
                            " has left the calendar");
        }
    }
    lastRebuild_ = today;
}

DailyMgr::Months DailyMgr::TakeMemory() {
    Months source;
    // The moves leave emptied lists in dailyTaskData, so a Rebuild from the result must follow
    // before any lookup or save.
    for (auto& [month, days] : dailyTaskData) source[month].days = std::move(days);
    for (const auto& [month, flags] : DailyTaskHasOpenData) source[month].flags = flags;
    source.merge(later_);
    return source;
}

void DailyMgr::KeepToday() {
    // Tests for a different date, not a later one, so a clock set back also causes a rebuild.
    if (!loaded_ || lastRebuild_ == Today()) return;
    // The game ran across midnight: open the new day (and a new month) first.
    Rebuild(TakeMemory());
    SaveDailyTask();
}

void DailyMgr::SaveDailyTask() {
    // Before the load the maps hold nothing from the file, so writing them would replace the
    // stored records with an empty calendar.
    if (!loaded_) {
        engine::LogWarning("Daily: not loaded yet; nothing is written");
        return;
    }
    Json records = Json::array();
    Json flags = Json::array();
    auto add = [&](const YearMonth& month, const std::vector<DailyData>& days,
                   const ChestFlags& f) {
        records.push_back({{"key", KeyJson(month)}, {"value", days}});
        flags.push_back({{"key", KeyJson(month)}, {"value", f}});
    };
    for (const auto& [month, days] : dailyTaskData) {
        auto f = DailyTaskHasOpenData.find(month);
        add(month, days, f == DailyTaskHasOpenData.end() ? ChestFlags{} : f->second);
    }
    // Parked months are written too, or they would disappear from the file at this save.
    for (const auto& [month, kept] : later_) add(month, kept.days, kept.flags);

    SaveFiles::Batch batch;
    SaveFiles::SaveJson("dailyTaskData", std::move(records), kFile);
    SaveFiles::SaveJson("DailyTaskHasOpenData", std::move(flags), kFile);
    SaveFiles::Save("MonthTreasure", MonthTreasure, kFile);
    SaveFiles::Save("NeedGiftAni", NeedGiftAni, kFile);
    SaveFiles::SaveJson("animDate", engine::WallClock::ToIso(animDate), kFile);
}

// ---------------------------------------------------------------------------
// Wins and chests

int DailyMgr::RecordWin(const CalendarDate& day, bool grantAtOnce) {
    // Returns the reward earned: 0 for none, 1 or 2 for a chest, 3 for the whole month. Nothing is
    // written to disk here; the callers save.
    DailyData* record = Find(day);
    if (!record) {
        engine::LogWarning("Daily: " + day.Text() + " is not in the calendar; the win is not kept");
        return 0;
    }
    const int lvl = day == Today() ? DailyData::kCompletedOnDay : DailyData::kCompletedLater;
    // Levels only rise here: a day won on its own date holds 2, and winning it again later, worth
    // 1, leaves that alone.
    if (record->completeLvl < lvl) {
        record->completeLvl = lvl;
        // A reward still waiting keeps the month it belongs to.
        if (!NeedGiftAni) animDate = Midnight(day);
    }

    int complete = 0;
    int total = 0;
    GetProgressOfMonth(day.year, day.month, complete, total);
    ChestFlags& flags = DailyTaskHasOpenData[day.Month()];
    // A count of 10 or 20 whose chest is already open ends the test.
    if (complete == kSecondChestDays) {
        if (flags.y) return 0;
        // The second chest marks the first as open too. Replaying a finished day at the same count
        // then finds y set and earns nothing.
        flags = {1, 1, 0};
        if (grantAtOnce) OpenTreasure(2);
        return 2;
    }
    if (complete == kFirstChestDays) {
        if (flags.x) return 0;
        flags = {1, 0, 0};
        if (grantAtOnce) OpenTreasure(1);
        return 1;
    }
    // The counts are equal only when each day is won, 31 of 31 in March; z stops a replay from
    // earning the month twice.
    if (complete == total && !flags.z) {
        flags = {1, 1, 1};
        return 3;
    }
    return 0;
}

// Handles a win on the board's own day, nowGameDate, and leaves its reward waiting for the
// calendar to show.
void DailyMgr::DailyTaskComplete() {
    KeepToday();
    const CalendarDate day = DayOf(nowGameDate);
    // Only one reward can wait for the calendar: one left by an earlier win
    // (the game was left before the calendar showed it) is given now, as it
    // stood, before this win's own takes its place.
    const bool waiting = NeedGiftAni;
    // Month and flags are copied before RecordWin can change them. If the 10-day chest {1, 0, 0}
    // is waiting when the 20th win comes, RecordWin turns the flags into {1, 1, 0}; the copy still
    // pays the first chest's 2 hints, and the second chest then waits in its place.
    const YearMonth waitingMonth = DayOf(animDate).Month();
    const auto kept = DailyTaskHasOpenData.find(waitingMonth);
    const ChestFlags waitingFlags =
        kept == DailyTaskHasOpenData.end() ? ChestFlags{} : kept->second;
    if (RecordWin(day, false) != 0) {
        if (waiting) GrantWaitingReward(waitingMonth, waitingFlags);
        animDate = Midnight(day);
        NeedGiftAni = true;
    }
    SaveDailyTask();
}

void DailyMgr::GrantWaitingReward(const YearMonth& month, const ChestFlags& flags) {
    engine::LogInfo("Daily: the reward waiting for " + MonthText(month.year, month.month) +
                    " is given at once; a newer one takes its place");
    // Flags pile up, so the highest one set names the reward: {1, 1, 0} pays the second chest
    // alone. MonthTreasure has no year, so a month completed again in another year finds its
    // trophy lit and pays 5 hints instead.
    if (flags.z && month.IsValid()) {
        if (MonthTreasure.size() >= static_cast<size_t>(month.month) &&
            MonthTreasure[month.month - 1]) {
            DataMgr& data = DataMgr::Instance();
            data.HintCount(data.HintCount() + 5);
        } else {
            SetTrophyAreLightOn(month.month);
        }
    } else if (flags.y) {
        OpenTreasure(2);
    } else if (flags.x) {
        OpenTreasure(1);
    }
}

// Unlike the overload without a day, this adds chest hints at once and leaves a waiting reward as
// it is.
void DailyMgr::DailyTaskComplete(const LocalDateTime& cellDay) {
    KeepToday();
    RecordWin(DayOf(cellDay), true);
    SaveDailyTask();
}

void DailyMgr::OpenTreasure(int kind) {
    DataMgr& data = DataMgr::Instance();
    // From 4 hints, kind 1 gives 6 and kind 2 gives 7; another kind changes nothing. The chest
    // flags are set in RecordWin, not here.
    if (kind == 1) data.HintCount(data.HintCount() + 2);
    if (kind == 2) data.HintCount(data.HintCount() + 3);
}

void DailyMgr::GiftAniShown() {
    // Saved straight away, since a flag left set in the file would make the reward wait again
    // after the next load.
    NeedGiftAni = false;
    if (loaded_) SaveDailyTask();
}

void DailyMgr::SetTrophyAreLightOn(int month) {
    if (month < 1 || month > 12) {
        engine::LogError("Daily: there is no trophy for month " + std::to_string(month));
        return;
    }
    // Growing the list keeps the entries already lit. The change stays in memory until the next
    // SaveDailyTask.
    if (MonthTreasure.size() < 12) MonthTreasure.resize(12, false);
    MonthTreasure[month - 1] = true;
}

// ---------------------------------------------------------------------------
// Lookups

DailyData* DailyMgr::Find(const CalendarDate& day) {
    return const_cast<DailyData*>(std::as_const(*this).Find(day));
}

const DailyData* DailyMgr::Find(const CalendarDate& day) const {
    auto it = dailyTaskData.find(day.Month());
    // Months parked in later_ are not searched, so a day there counts as outside the calendar.
    if (it == dailyTaskData.end() || day.day < 1 || day.day > static_cast<int>(it->second.size()))
        return nullptr;
    return &it->second[day.day - 1];
}

DayState DailyMgr::StateOf(const CalendarDate& day) const {
    const DailyData* d = Find(day);
    if (!d) return DayState::Outside;
    return d->IsLocked() ? DayState::Locked : d->IsOpen() ? DayState::Open : DayState::Completed;
}

int DailyMgr::CheckDailyTask(const LocalDateTime& date) {
    KeepToday();
    const DailyData* d = Find(DayOf(date));
    // A day outside the calendar gives 0, the same as kOpen; StateOf tells the two apart.
    return d ? d->completeLvl : 0;
}

bool DailyMgr::IfTodayTaskDone() {
    KeepToday();
    const DailyData* d = Find(Today());
    return d && d->IsCompleted();
}

DailyData* DailyMgr::GetDailyData(const LocalDateTime& date) {
    KeepToday();
    // The pointer leads into the month's list and dies at the next rebuild, so it must be fetched
    // anew rather than kept across calls.
    return Find(DayOf(date));
}

void DailyMgr::GetProgressOfMonth(int year, int month, int& complete, int& total) {
    complete = 0;
    total = 0;
    auto it = dailyTaskData.find({year, month});
    if (it == dailyTaskData.end()) {
        engine::LogWarning("Daily: " + MonthText(year, month) + " is not in the calendar");
        return;
    }
    total = static_cast<int>(it->second.size());
    complete = static_cast<int>(std::count_if(it->second.begin(), it->second.end(),
                                              [](const DailyData& d) { return d.IsCompleted(); }));
}

// ---------------------------------------------------------------------------
// The day to highlight

LocalDateTime DailyMgr::GetNearestDate_Manual(const LocalDateTime& date) {
    // A board in play fixes the day. Otherwise DailyScan picks one, and the asked day itself
    // stands when it finds none.
    if (IsBoardPlaying()) return nowGameDate;
    KeepToday();
    const auto state = [this](const CalendarDate& d) { return StateOf(d); };
    return Midnight(DailyScan::Manual(DayOf(date), state).value_or(DayOf(date)));
}

LocalDateTime DailyMgr::GetNearestDate_Auto(const LocalDateTime& date) {
    KeepToday();
    // Both fallbacks return the caller's date with its time of day, while a day found by the scan
    // comes back at midnight.
    if (!dailyTaskData.contains(DayOf(date).Month())) {
        engine::LogWarning("Daily: no day to highlight outside the calendar (" +
                           engine::WallClock::ToIso(date) + ")");
        return date;
    }
    const auto state = [this](const CalendarDate& d) { return StateOf(d); };
    if (auto d = DailyScan::Auto(DayOf(date), Today(), state)) return Midnight(*d);
    return date;
}

LocalDateTime DailyMgr::GetNearestDate_Switch(int year, int month, const LocalDateTime& date) {
    // The board's day is offered only in its own month; another month goes through the scan.
    if (IsBoardPlaying() && YearMonth{year, month} == DayOf(nowGameDate).Month())
        return nowGameDate;
    KeepToday();
    if (!dailyTaskData.contains({year, month})) {
        engine::LogWarning("Daily: no day to preselect outside the calendar (" +
                           MonthText(year, month) + ")");
        return date;
    }
    const auto state = [this](const CalendarDate& d) { return StateOf(d); };
    if (auto d = DailyScan::Switch({year, month}, DayOf(date), state)) return Midnight(*d);
    return date;
}

std::string DailyMgr::GetMonthName(int month, bool isForShort) {
    if (month < 1 || month > 12) {
        engine::LogError("Daily: there is no month " + std::to_string(month));
        return {};
    }
    std::string name = kMonthNames[month - 1];
    return isForShort ? name.substr(0, 3) : name;
}

// ---------------------------------------------------------------------------
// Developer operations

void DailyMgr::DailyTaskComplete(const LocalDateTime& date, int lvl) {
    if (DailyData* d = Find(DayOf(date))) {
        // Sets the level outright, so it can also lower it; no chest or month reward is tested.
        d->completeLvl = lvl;
        SaveDailyTask();
    }
}

void DailyMgr::UnlockDate(int year, int month, int day) {
    DailyData* d = Find({year, month, day});
    // Only a locked day changes, so a completed one keeps its level.
    if (d && d->IsLocked()) {
        d->completeLvl = DailyData::kOpen;
        SaveDailyTask();
    }
}

void DailyMgr::Test_CompleteDaily(int year, int month, int day, int lvl) {
    DailyData* d = Find({year, month, day});
    if (!d) return;
    // Can raise the level but not lower it. Nothing is saved and no chest is tested, yet animDate
    // moves to this day.
    if (d->completeLvl < lvl) d->completeLvl = lvl;
    animDate = Midnight({year, month, day});
}

void DailyMgr::Test_CompleteMonthly(int year, int month, int lvl) {
    auto it = dailyTaskData.find({year, month});
    if (it == dailyTaskData.end()) {
        engine::LogInfo("Failed to complete");
        return;
    }
    for (int d = 1; d <= static_cast<int>(it->second.size()); ++d)
        Test_CompleteDaily(year, month, d, lvl);
}

LocalDateTime DailyMgr::GetMonth1stDay(int year, int month) {
    return {year, month, 1, 0, 0, 0};
}

void DailyMgr::GetTrophys() {
    trophys.clear();
    for (int n = 1; n <= 12; ++n)
        trophys.emplace_back("Trophy" + std::to_string(n) + "_A",
                             "Trophy" + std::to_string(n) + "_G");
}

void DailyMgr::ConnectToPlayerRecord() {
    // The calendar's files belong to the run, not to one calendar object.
    static const char owner = 0;
    DataMgr& data = DataMgr::Instance();
    // The handlers capture nothing and fetch both managers when they run, so they do not depend on
    // the object that connected them.
    data.SaveFilesLoading.Connect(&owner, [](bool isNew) {
        DailyMgr::Instance().DailyTaskDataInit(isNew);
        DailyTaskMgr::Instance().LoadData();
    });
    data.SaveFilesSaving.Connect(&owner, [] {
        DailyMgr::Instance().SaveDailyTask();
        DailyTaskMgr::Instance().Save();
    });
}
