/*
 * Keeps play statistics as tables of floats by key, one per difficulty, one for Endless and one
 * for Daily, and derives rates, best times and "SpecialPoint" from them. `TableOf` picks the
 * table; `Slot` finds a number in it for writing and `GetValue` for reading. `AddValue` and
 * `SaveTime` change the tables in memory only, so `SaveData` has to follow, while `SetValue`,
 * `EndlessClear` and `ResetStatistics` save at once. `SaveTime` must run before the same win is
 * added to "TotalWin", since it takes the number of earlier wins from there.
 */
#include "game/data/StatisticsMgr.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <optional>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/save/CheckedInt.h"
#include "engine/save/SaveFiles.h"
#include "game/data/DataMgr.h"

using equalitys::GameMode;
using equalitys::Mode;
using Json = engine::SaveFiles::Json;

namespace {

// `Slot` adds no key, so listing a statistic here is what gives it a place, at 0, even when the
// save file does not have it yet.
constexpr const char* kModeKeys[] = {"TotalGame",     "TotalWin",         "WinRate",
                                     "CurrentStreak", "MostStreak",       "FastTime",
                                     "AvgTime",       "OverSpecialCount", "FindSpecialCount",
                                     "AddPoint",      "SpecialPoint",     "SpecialWin"};
constexpr const char* kEndlessKeys[] = {"TotalGame", "TotalAnswer",  "TotalRight", "HarmlessCount",
                                        "MostScore", "CurrentScore", "MostLevel",  "CurrentLevel"};
constexpr const char* kDailyKeys[] = {"TotalGame",  "TotalWin", "WinRate", "CurrentStreak",
                                      "MostStreak", "FastTime", "AvgTime"};
// What a difficulty reset clears; the special-board keys survive it.
constexpr const char* kResetKeys[] = {"TotalGame",  "TotalWin", "WinRate", "CurrentStreak",
                                      "MostStreak", "FastTime", "AvgTime"};

// A stream drops trailing zeros: 0.04 is logged as "0.04", where `std::to_string` would give
// "0.040000".
std::string Number(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// Guards the indexes into the arrays of four; a `Mode` cast from a number may lie outside them.
bool ValidMode(Mode mode) {
    int m = static_cast<int>(mode);
    return m >= 0 && m < 4;
}

// 2^31, exact as a float: statistics are cut to ints, so their values stay below it.
constexpr float kIntEnd = 2147483648.0f;

// The whole part of a statistic; a value grown past an int's range stops at its end.
int Cut(float v) {
    // The negated tests also catch NaN, for which every ordered comparison is false: it ends here
    // as INT_MIN and never reaches the cast, which is undefined for it. 3.9 gives 3 and 3e9 gives
    // INT_MAX.
    if (!(v > -kIntEnd)) return INT_MIN;
    if (!(v < kIntEnd)) return INT_MAX;
    return static_cast<int>(v);
}

void LogNotFound(const std::string& key) {
    engine::LogWarning("Statistic " + key + " not found");
}

Json ToJson(const StatisticsMgr::Table& table) {
    Json j = Json::object();
    for (const auto& [key, value] : table) j[key] = value;
    return j;
}

// A stored statistic: a number whose whole part an int holds (counts, streaks
// and scores are read as whole numbers, times in seconds), else nothing.
std::optional<float> StoredValue(const Json& value) {
    std::optional<float> v = engine::CheckedFloat<float>(value);
    // -2^31 is itself an int and is accepted, while 2^31 is one past INT_MAX and is not. NaN fails
    // both comparisons and is refused too.
    if (!v || !(*v >= -kIntEnd && *v < kIntEnd)) return std::nullopt;
    return v;
}

// Lays the numbers of a stored table over a fresh one; anything that is not
// such a number is logged and left at its fresh value, and the file is kept
// aside before the next save replaces it.
void Overlay(StatisticsMgr::Table& table, const Json& stored, const std::string& where,
             std::string_view file) {
    if (!stored.is_object()) {
        engine::LogWarning("Statistics: " + where + " is not a table, using fresh values");
        engine::SaveFiles::NoteDroppedValues(file);
        return;
    }
    for (const auto& [key, value] : stored.items()) {
        if (std::optional<float> v = StoredValue(value)) {
            // A key the fresh table lacks is added, not dropped, and the next save writes it back.
            table.Set(key, *v);
            continue;
        }
        engine::LogWarning("Statistics: " + where + " " + engine::LogEscape(key) + " is " +
                           engine::SaveFiles::Describe(value) +
                           ", not a number it can hold; it keeps its fresh value");
        engine::SaveFiles::NoteDroppedValues(file);
    }
}

}  // namespace

StatisticsMgr::StatisticsMgr() {
    for (int m = 0; m < 4; ++m) _statisticsModeSelectDic[m] = FreshModeTable(static_cast<Mode>(m));
    _statisticsEndLessDic = FreshEndlessTable();
    _statisticsDailyDic = FreshDailyTable();
}

StatisticsMgr::Table StatisticsMgr::FreshModeTable(Mode mode) {
    Table t;
    for (const char* key : kModeKeys) t.Set(key, 0.0f);
    // Replaces the 0 from the loop. This is the step that `UpdateSpecialPercent` adds to
    // "SpecialPoint" and that `CheckAndSetSpecialPoint` makes smaller.
    t.Set("AddPoint", mode == Mode::Simple ? 0.04f : 0.06f);
    return t;
}

StatisticsMgr::Table StatisticsMgr::FreshEndlessTable() {
    Table t;
    for (const char* key : kEndlessKeys) t.Set(key, 0.0f);
    return t;
}

StatisticsMgr::Table StatisticsMgr::FreshDailyTable() {
    Table t;
    for (const char* key : kDailyKeys) t.Set(key, 0.0f);
    return t;
}

bool StatisticsMgr::LayOver(std::string_view file) {
    using engine::SaveFiles;
    std::optional<Json> modes = SaveFiles::LoadJson("StatisticsModeSelectDic", file);
    // The difficulty tables decide whether the file counts as holding statistics: without them the
    // Endless and daily tables are not read either, and `LoadData` writes fresh ones.
    if (!modes) return false;
    if (modes->is_array()) {
        // A list shorter than four leaves the remaining difficulties fresh, and entries past the
        // fourth are ignored.
        for (size_t m = 0; m < modes->size() && m < 4; ++m)
            Overlay(_statisticsModeSelectDic[m], (*modes)[m], "difficulty table", file);
    } else {
        engine::LogWarning("Statistics: the difficulty tables are not a list, using fresh values");
        SaveFiles::NoteDroppedValues(file);
    }
    if (auto endless = SaveFiles::LoadJson("StatisticsEndLessDic", file))
        Overlay(_statisticsEndLessDic, *endless, "Endless table", file);
    if (auto daily = SaveFiles::LoadJson("StatisticsDailyDic", file))
        Overlay(_statisticsDailyDic, *daily, "daily table", file);
    return true;
}

void StatisticsMgr::LoadData(bool IsNew) {
    // Fresh tables first, so that a second load keeps no number from the first where the file has
    // no entry.
    for (int m = 0; m < 4; ++m) _statisticsModeSelectDic[m] = FreshModeTable(static_cast<Mode>(m));
    _statisticsEndLessDic = FreshEndlessTable();
    _statisticsDailyDic = FreshDailyTable();
    if (LayOver(IsNew ? kFile : kLegacyFile)) return;
    SaveData();
}

void StatisticsMgr::SaveData() {
    using engine::SaveFiles;
    Json modes = Json::array();
    for (const Table& t : _statisticsModeSelectDic) modes.push_back(ToJson(t));
    SaveFiles::Batch batch;
    SaveFiles::SaveJson("StatisticsModeSelectDic", std::move(modes), kFile);
    SaveFiles::SaveJson("StatisticsEndLessDic", ToJson(_statisticsEndLessDic), kFile);
    SaveFiles::SaveJson("StatisticsDailyDic", ToJson(_statisticsDailyDic), kFile);
}

StatisticsMgr::Table* StatisticsMgr::TableOf(GameMode gameMode, Mode mode) {
    // The choice of table lives in the const overload alone; the result may be cast back because
    // this overload runs on a non-const object.
    return const_cast<Table*>(std::as_const(*this).TableOf(gameMode, mode));
}

const StatisticsMgr::Table* StatisticsMgr::TableOf(GameMode gameMode, Mode mode) const {
    switch (gameMode) {
        case GameMode::Daily:
            return &_statisticsDailyDic;
        case GameMode::EndLess:
            return &_statisticsEndLessDic;
        // These three ways of play share the difficulty tables, so a Relax win raises the same
        // "TotalWin" as a ModeSelect win. Daily and Endless have one table each and ignore `mode`.
        case GameMode::ModeSelect:
        case GameMode::Relax:
        case GameMode::Master:
            if (!ValidMode(mode)) return nullptr;
            return &_statisticsModeSelectDic[static_cast<int>(mode)];
        case GameMode::Novice:
            return nullptr;
    }
    return nullptr;
}

float* StatisticsMgr::Slot(GameMode gameMode, Mode mode, const std::string& key) {
    Table* table = TableOf(gameMode, mode);
    // With no table the iterator is only a placeholder, and the test below checks `table` first so
    // that it is never compared. Callers get null both for a missing table and for a missing key.
    auto it = table ? table->find(key) : Table::iterator{};
    if (!table || it == table->end()) {
        LogNotFound(key);
        return nullptr;
    }
    return &it->second;
}

void StatisticsMgr::AddValue(GameMode gamemode, Mode mode, const std::string& key, float value) {
    engine::LogInfo(std::string("GameMode: ") + equalitys::GameModeName(gamemode) + " Mode: " +
                    equalitys::ModeName(mode) + " Key: " + key + " value: " + Number(value));
    DataMgr& data = DataMgr::Instance();
    bool sequence = gamemode == GameMode::Relax || gamemode == GameMode::Master;
    // For ways of play other than Relax and Master this index means nothing; it is read only where
    // `sequence` holds.
    int levelIdx = gamemode == GameMode::Relax ? data.RelaxIdx : data.ExpertIdx;
    if (key == "TotalWin" && sequence) {
        data.AddTotalWins(mode);
        // The index counts from 0 and the event carries a number from 1: index 49 raises 50, and
        // index 50 raises nothing.
        if (levelIdx <= 49) PuzzleDone.Raise(levelIdx + 1, gamemode, mode);
    }
    if (key == "TotalGame" && gamemode != GameMode::Novice) {
        data.AddTotalGame();
        if (sequence && levelIdx <= 49) PuzzleEnter.Raise(levelIdx + 1, gamemode, mode);
    }
    // Adding to the score has no effect on the table; it is replaced as a whole through
    // `SetValue`, which also keeps "MostScore".
    if (key == "CurrentScore") return;
    float* slot = Slot(gamemode, mode, key);
    if (!slot) return;
    *slot += value;
    // The longest streak follows the current one upwards only: with both at 4, adding 1 makes both
    // 5, while a current streak of 2 leaves a longest of 5 alone.
    if (key == "CurrentStreak") {
        float* most = Slot(gamemode, mode, "MostStreak");
        if (most && *slot > *most) *most = *slot;
    }
}

void StatisticsMgr::SetValue(const std::string& key, GameMode gameMode, Mode mode, float value) {
    float* slot = Slot(gameMode, mode, key);
    if (!slot) return;
    Table& endless = _statisticsEndLessDic;
    // A record only rises: a score of 120 after a best of 100 makes the best 120, and a later 0
    // leaves it there. The record is always kept in the Endless table, whatever `gameMode` says.
    if (key == "CurrentScore" && value > endless["MostScore"]) endless["MostScore"] = value;
    if (key == "CurrentLevel" && value > endless["MostLevel"]) endless["MostLevel"] = value;
    *slot = value;
    SaveData();
}

float StatisticsMgr::GetValue(GameMode gameMode, const std::string& key, Mode mode) const {
    // Novice has no table, so it gets a negative answer without a log entry; `RowText` shows it as
    // 0.
    if (gameMode == GameMode::Novice) return -1.0f;
    const Table* table = TableOf(gameMode, mode);
    auto it = table ? table->find(key) : Table::const_iterator{};
    if (!table || it == table->end()) {
        LogNotFound(key);
        return 0.0f;
    }
    return it->second;
}

// A fraction with no cap at 1: 1 win in 4 games gives 0.25. Without games it is 0, which avoids a
// division by zero.
float StatisticsMgr::GetWinRate(GameMode gameMode, Mode mode) const {
    int games = Cut(GetValue(gameMode, "TotalGame", mode));
    int wins = Cut(GetValue(gameMode, "TotalWin", mode));
    return games <= 0 ? 0.0f : static_cast<float>(wins) / static_cast<float>(games);
}

int StatisticsMgr::GetWinRatePercent(GameMode gameMode, Mode mode) const {
    // Held as long long because `wins * 100` would pass an int's end above 21,474,836 wins. The
    // division rounds down, so 2 wins in 3 games give 66, and more wins than games still give 100.
    long long games = Cut(GetValue(gameMode, "TotalGame", mode));
    long long wins = Cut(GetValue(gameMode, "TotalWin", mode));
    if (games <= 0 || wins <= 0) return 0;
    return static_cast<int>(std::min<long long>(wins * 100 / games, 100));
}

float StatisticsMgr::GetRightRate() const {
    int answers = Cut(GetValue(GameMode::EndLess, "TotalAnswer", Mode::Simple));
    float right = GetValue(GameMode::EndLess, "TotalRight", Mode::Simple);
    return answers <= 0 ? 0.0f : right / static_cast<float>(answers);
}

int StatisticsMgr::GetRightRatePercent() const {
    // Worked out as in `GetWinRatePercent`, from the Endless answers: wide integers, rounded down
    // and held between 0 and 100.
    long long answers = Cut(GetValue(GameMode::EndLess, "TotalAnswer", Mode::Simple));
    long long right = Cut(GetValue(GameMode::EndLess, "TotalRight", Mode::Simple));
    if (answers <= 0 || right <= 0) return 0;
    return static_cast<int>(std::min<long long>(right * 100 / answers, 100));
}

bool StatisticsMgr::SaveTime(float time, GameMode gameMode, Mode mode) {
    Table* table = TableOf(gameMode, mode);
    // The Endless table has neither key when fresh, so a time offered for it is logged and
    // refused. Testing both keys first means the lookups below find existing entries.
    if (!table || !table->contains("FastTime") || !table->contains("AvgTime")) {
        LogNotFound("FastTime");
        return false;
    }
    float& fast = (*table)["FastTime"];
    float& avg = (*table)["AvgTime"];
    bool best;
    // 0 stands for no time on record, as after a reset, so this time becomes the fastest and the
    // mean together.
    if (fast == 0.0f) {
        fast = time;
        avg = time;
        best = true;
    } else {
        // The running mean over every timed win: the earlier wins are those
        // already counted in "TotalWin" (this one is counted after).
        float earlier = std::max(0.0f, std::floor(GetValue(gameMode, "TotalWin", mode)));
        if (earlier < 1.0f) earlier = 1.0f;  // a time on record stands for at least one win
        // Strictly less: equalling the record is not a new best.
        best = time < fast;
        if (best) fast = time;
        // With a mean of 60 over 3 earlier wins, a time of 80 gives (60 * 3 + 80) / 4 = 65.
        avg = (avg * earlier + time) / (earlier + 1.0f);
    }
    // Relax and Master times go into the same table but do not count towards the special board.
    if (gameMode == GameMode::ModeSelect && ValidMode(mode)) {
        if (time <= static_cast<float>(Times[static_cast<int>(mode)]))
            (*table)["OverSpecialCount"] += 1.0f;
        // Has to come after the count above, which it compares with `OverCountMask`.
        UpdateSpecialPercent(mode);
    }
    return best;
}

void StatisticsMgr::WinningStreakClear(GameMode gamemode, Mode mode) {
    SetValue("CurrentStreak", gamemode, mode, 0.0f);
}

void StatisticsMgr::EndlessClear() {
    // Only the running values are cleared; the records and totals stay. Writing them directly
    // costs one save, where two calls of `SetValue` would make two.
    _statisticsEndLessDic["CurrentScore"] = 0.0f;
    _statisticsEndLessDic["CurrentLevel"] = 0.0f;
    SaveData();
}

void StatisticsMgr::IsEmptyTotalGame(GameMode gameMode, Mode mode) {
    if (gameMode == GameMode::Daily) return;
    float* games = Slot(gameMode, mode, "TotalGame");
    // This changes the table, without saving: 0 games become 1 and a higher count stays. With one
    // win counted, the rate is then 100%, where 0 games would give 0%.
    if (games && *games == 0.0f) *games = 1.0f;
}

void StatisticsMgr::ResetStatistics(GameMode gameMode, Mode mode) {
    if (gameMode == GameMode::EndLess) {
        // Endless loses everything, its records included, whereas a difficulty loses only
        // `kResetKeys`. As the difficulty tables are shared, a reset for Relax clears the
        // ModeSelect numbers too.
        for (auto& [key, value] : _statisticsEndLessDic) value = 0.0f;
    } else if (Table* table = TableOf(gameMode, mode); table && gameMode != GameMode::Daily) {
        for (const char* key : kResetKeys) table->Set(key, 0.0f);
    } else {
        engine::LogWarning(std::string("Statistics: no table to reset for ") +
                           equalitys::GameModeName(gameMode));
        return;
    }
    SaveData();
}

int StatisticsMgr::GetTotalWin() const {
    int total = 0;
    for (int wins : DataMgr::Instance().NormalTotalWins) total += wins;
    total += Cut(GetValue(GameMode::EndLess, "TotalGame", Mode::Simple));
    total += Cut(GetValue(GameMode::Daily, "TotalGame", Mode::Simple));
    return total;
}

int StatisticsMgr::GetDailyWinCount() const {
    return Cut(GetValue(GameMode::Daily, "TotalWin", Mode::Simple));
}

void StatisticsMgr::AddSpecial(Mode mode) {
    float* won = Slot(GameMode::ModeSelect, mode, "SpecialWin");
    if (!won) return;
    *won += 1.0f;
    DataMgr& data = DataMgr::Instance();
    // The win is already counted at this point, so while the switch is off the sum keeps growing,
    // and a mark passed meanwhile is not made up for later.
    if (!data.NeedSpecialShow) return;
    int sum = 0;
    for (const Table& t : _statisticsModeSelectDic) {
        auto it = t.find("SpecialWin");
        if (it != t.end()) sum += Cut(it->second);
    }
    // The sum runs over all four difficulties and includes the win just added. Only an exact match
    // asks for the dialog, so a sum of 3 to 6 does not ask again.
    if (sum == 2 || sum == 7 || sum == 15) data.DialogShow = true;
}

bool StatisticsMgr::SpecialAreadyFind() const {
    for (const Table& t : _statisticsModeSelectDic) {
        auto it = t.find("FindSpecialCount");
        if (it != t.end() && it->second != 0.0f) return true;
    }
    return false;
}

void StatisticsMgr::UpdateSpecialPercent(Mode mode) {
    if (!ValidMode(mode)) return;
    int m = static_cast<int>(mode);
    Table& t = _statisticsModeSelectDic[m];
    if (t["FindSpecialCount"] != 0.0f) {
        // After a find each call adds another step, so calling twice counts twice: 0.05 with a
        // step of 0.055 becomes 0.105, then 0.16.
        t["SpecialPoint"] = t["SpecialPoint"] + t["AddPoint"];
    } else if (DataMgr::Instance().NormalTotalWins[m] > TotalGameLevels[m]) {
        // While nothing has been found the value is set, not added to, so repeated calls change
        // nothing. Wins just equal to `TotalGameLevels` still fall to the case below.
        t["SpecialPoint"] = 0.7f;
    } else {
        // The count has to pass the mask, not merely reach it, to give 0.1.
        t["SpecialPoint"] = Cut(t["OverSpecialCount"]) > OverCountMask[m] ? 0.1f : 0.0f;
    }
}

void StatisticsMgr::UpdateAllSpecialPercent() {
    // For a difficulty with a find this is one more step up, not a plain recalculation, so the
    // number of calls matters.
    for (int m = 0; m < 4; ++m) UpdateSpecialPercent(static_cast<Mode>(m));
}

void StatisticsMgr::CheckAndSetSpecialPoint(Mode mode) {
    if (!ValidMode(mode)) return;
    Table& t = _statisticsModeSelectDic[static_cast<int>(mode)];
    t["SpecialPoint"] = 0.05f;
    // The step shrinks with each call down to a floor of 0.01: from 0.06 it gets there in about
    // ten calls, from 0.04 in about six. Nothing is saved here.
    t["AddPoint"] = std::max(t["AddPoint"] - 0.005f, 0.01f);
}

std::string StatisticsMgr::RowText(GameMode gameMode, Mode mode, const std::string& key,
                                   bool isWinRate, bool isRightRate, bool isTime) const {
    float value = GetValue(gameMode, key, mode);
    if (isWinRate) return std::to_string(GetWinRatePercent(gameMode, mode)) + "%";
    if (isRightRate) return std::to_string(GetRightRatePercent()) + "%";
    // Turns Novice's -1 into 0, so its count rows read "0" and its time rows "--:--".
    if (value < 0.0f) value = 0.0f;
    if (!isTime) return std::to_string(Cut(value));
    if (value == 0.0f) return "--:--";
    long long seconds = static_cast<long long>(value);
    char buf[32];
    // Minutes are not folded into hours, so 3725 seconds read "62:05". Part seconds are cut: 0.5
    // reads "00:00", not the dashes kept for no time at all.
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", seconds / 60, seconds % 60);
    return buf;
}
