/*
 * Makes, checks, loads and renews the set of daily tasks. LoadData reads the stored set through
 * ReadTaskData, has Problem judge it, and then either moves it into Date or passes a level to
 * GenerateTask, which replaces Date. RenewForToday takes the same step from the set in memory.
 * Neither of them writes the file, so a new set lasts beyond the run only after a call to Save.
 * The two completion checks just read Date.
 */
#include "game/daily/DailyTaskMgr.h"

#include <climits>
#include <string>

#include "engine/core/Log.h"
#include "engine/save/JsonRecord.h"
#include "engine/save/SaveFiles.h"

using engine::SaveFiles;
using TaskType = DailyTaskMgr::TaskType;
using Json = nlohmann::json;

namespace {

// Indexed by the value of TaskType, so the order must follow the enum and kTypeCount must grow
// with it. A type beyond the table gets an empty name, which Problem reports as an unknown task.
constexpr std::string_view kTypeNames[] = {"Over150Question", "Over10Endless", "Harmless10",
                                           "Over15Easy",      "Over10Mid",     "Over10Difficult",
                                           "Over5Expert",     "Over25Level"};
constexpr int kTypeCount = 8;

}  // namespace

void to_json(Json& j, const DailyTaskMgr::TaskProgress& p) {
    j = {{"x", p.x}, {"y", p.y}};
}

void from_json(const Json& j, DailyTaskMgr::TaskProgress& p) {
    engine::ReadField(j, "x", p.x);
    engine::ReadField(j, "y", p.y);
}

void to_json(Json& j, const DailyTaskMgr::TaskData& d) {
    j = Json::object();
    j["Tasks"] = d.Tasks;
    j["IsTaskCompleted"] = d.IsTaskCompleted;
    j["CurrentNoviceTaskLevel"] = d.CurrentNoviceTaskLevel;
    j["Keys"] = d.Keys;
    j["Time"] = d.Time;
}

void from_json(const Json& j, DailyTaskMgr::TaskData& d) {
    ReadTaskData(j, d);
}

bool ReadTaskData(const Json& j, DailyTaskMgr::TaskData& d) {
    bool sound = j.is_object();
    auto field = [&](const char* name, auto& member) {
        // After the first unreadable member `sound` is false and this lookup is skipped, so the
        // later members keep their defaults too. An absent or null member is no failure.
        auto it = sound ? j.find(name) : j.end();
        if (it == j.end() || it->is_null()) return;
        sound = engine::ReadField(j, name, member) && sound;
    };
    field("Tasks", d.Tasks);
    field("IsTaskCompleted", d.IsTaskCompleted);
    field("CurrentNoviceTaskLevel", d.CurrentNoviceTaskLevel);
    field("Keys", d.Keys);
    field("Time", d.Time);
    return sound;
}

std::string_view DailyTaskMgr::TaskTypeName(TaskType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < kTypeCount ? kTypeNames[i] : std::string_view{};
}

std::string DailyTaskMgr::Problem(const TaskData& data) {
    if (data.Tasks.empty() || data.Tasks.size() > 3)
        return "it holds " + std::to_string(data.Tasks.size()) + " tasks";
    if (data.Keys.size() != data.Tasks.size()) return "its order does not list every task";
    // With the sizes equal, each key held by Tasks and no key listed twice, Keys is a permutation
    // of Tasks, so the display order shows each task exactly once.
    for (size_t i = 0; i < data.Keys.size(); ++i) {
        const TaskType key = data.Keys[i];
        if (TaskTypeName(key).empty()) return "it lists an unknown task";
        if (!data.Tasks.contains(key)) return "it lists a task it does not hold";
        for (size_t k = 0; k < i; ++k)
            if (data.Keys[k] == key) return "it lists a task twice";
    }
    for (const auto& [type, progress] : data.Tasks)
        if (progress.y < 1 || progress.x < 0) return "a task has no target";
    // INT_MAX is refused because LoadData adds one to the level of an older set, which would
    // overflow.
    if (data.CurrentNoviceTaskLevel < 1 || data.CurrentNoviceTaskLevel == INT_MAX)
        return "its level " + std::to_string(data.CurrentNoviceTaskLevel) + " is out of range";
    return {};
}

void DailyTaskMgr::LoadData() {
    // Level 1 stays in force when nothing is stored or the stored set is damaged.
    int level = 1;
    if (std::optional<Json> stored = SaveFiles::LoadJson(kKey, kFile)) {
        // Read into a local first, so a failed read leaves Date untouched until GenerateTask
        // replaces it.
        TaskData loaded;
        bool readable = false;
        try {
            readable = ReadTaskData(*stored, loaded);
        } catch (const std::exception&) {
            readable = false;
        }
        const std::string problem =
            readable ? Problem(loaded) : "it is not a task set whose values can be read";
        if (!problem.empty()) {
            engine::LogError("Daily tasks: the stored set is damaged (" + problem +
                             "); a new set is made");
            // The new set replaces it at the next save: the old bytes go aside first.
            SaveFiles::NoteDroppedValues(kFile);
        } else if (engine::SameDay(loaded.Time, engine::WallClock::LocalNow())) {
            Date = std::move(loaded);
            return;
        } else {
            // One step however many days have passed: a level 2 set from a week ago leads to level
            // 3, not 9.
            level = loaded.CurrentNoviceTaskLevel + 1;  // below INT_MAX, as checked
        }
    }
    GenerateTask(level);
}

void DailyTaskMgr::GenerateTask(int TaskLevel) {
    TaskData data;
    data.Time = engine::WallClock::LocalNow();
    data.CurrentNoviceTaskLevel = TaskLevel;
    // Fills Tasks and Keys together, so the order of the calls below is the display order.
    auto add = [&](TaskType type, int target) {
        data.Tasks.Set(type, {0, target});
        data.Keys.push_back(type);
    };
    add(TaskType::Over150Question, 150);
    // A level below 1 would match no branch and leave two tasks; LoadData and RenewForToday pass
    // at least 1.
    if (TaskLevel == 1) {
        add(TaskType::Over15Easy, 10);
    } else if (TaskLevel == 2) {
        add(TaskType::Over10Endless, 10);
    } else if (TaskLevel >= 3) {
        TaskProgress middle;
        const TaskType type = GetRandomType(middle);
        add(type, middle.y);
    }
    add(TaskType::Over25Level, 20);
    Date = std::move(data);
}

TaskType DailyTaskMgr::GetRandomType(TaskProgress& value) {
    struct Row {
        TaskType type;
        int target;
    };
    // The two types that GenerateTask adds to every set are left out, since drawing one again
    // would list it twice in Keys and Problem would reject the set when it is loaded.
    static constexpr Row kRows[] = {{TaskType::Harmless10, 6},      {TaskType::Over10Endless, 8},
                                    {TaskType::Over15Easy, 10},     {TaskType::Over10Mid, 5},
                                    {TaskType::Over10Difficult, 5}, {TaskType::Over5Expert, 4}};
    int draw = Draw(6);
    // RandomIndex can be replaced from outside, so its answer is checked before it indexes the
    // table; a bad draw falls back to row 0, Harmless10 with target 6. The 6 and the 5 must follow
    // the number of rows.
    if (draw < 0 || draw > 5) {
        engine::LogError("Daily tasks: draw " + std::to_string(draw) + " is out of range");
        draw = 0;
    }
    value = {0, kRows[draw].target};
    return kRows[draw].type;
}

int DailyTaskMgr::Draw(int count) {
    if (RandomIndex) return RandomIndex(count);
    // Both bounds of the distribution are inclusive, hence count - 1; count must be at least 1.
    return std::uniform_int_distribution<int>(0, count - 1)(random_);
}

void DailyTaskMgr::Save() {
    SaveFiles::Save(kKey, Date, kFile);
}

bool DailyTaskMgr::CheckComplete() const {
    for (const auto& [type, progress] : Date.Tasks)
        if (progress.x < progress.y) return false;
    return true;
}

int DailyTaskMgr::CheckComleteNum() const {
    int met = 0;
    for (const auto& [type, progress] : Date.Tasks)
        if (progress.x >= progress.y) ++met;
    return met;
}

bool DailyTaskMgr::RenewForToday() {
    // Any other day counts, an earlier one too, so a clock set back also brings a new set.
    if (engine::SameDay(Date.Time, engine::WallClock::LocalNow())) return false;
    const int level = Date.CurrentNoviceTaskLevel;
    // A level that cannot be raised without overflow, or is below 1, starts again at 1.
    GenerateTask(level >= 1 && level < INT_MAX ? level + 1 : 1);
    return true;
}
