#pragma once
// Today's three daily tasks: each a task type with a progress and a target.
// The result screen advances them after each won board and grants a gift of
// hints once all three are met; the home screen and the task popup show them.
// A new set is made on the first start of each new day, its middle task
// chosen by a task level that grows by one with every new set. Kept under
// "TaskDate" in "Daily.json".

#include <functional>
#include <random>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/RandomSeed.h"
#include "engine/core/WallClock.h"
#include "engine/save/OrderedMap.h"
#include "game/base/SingletonBase.h"

class DailyTaskMgr : public SingletonBase<DailyTaskMgr> {
public:
    // The task types; their names are also the localisation keys of the task texts.
    enum class TaskType {
        Over150Question = 0,  // equations of won boards
        Over10Endless = 1,    // won Endless stages
        Harmless10 = 2,       // harmless boards
        Over15Easy = 3,       // won Simple boards
        Over10Mid = 4,        // won Ordinary boards
        Over10Difficult = 5,  // won Difficult boards
        Over5Expert = 6,      // won Expert boards
        Over25Level = 7,      // won boards
    };

    // A task's progress (x) towards its target (y).
    struct TaskProgress {
        int x = 0;
        int y = 0;
        friend bool operator==(const TaskProgress&, const TaskProgress&) = default;
    };

    // One day's set of tasks.
    struct TaskData {
        engine::OrderedMap<TaskType, TaskProgress> Tasks;
        bool IsTaskCompleted = false;    // the gift for all three has been granted
        int CurrentNoviceTaskLevel = 1;  // the level the set was made with
        std::vector<TaskType> Keys;      // display order: first, middle, last
        engine::LocalDateTime Time;      // when the set was made
    };

    // The save file and key of the set.
    static constexpr std::string_view kFile = "Daily.json";
    static constexpr std::string_view kKey = "TaskDate";

    // The current set.
    TaskData Date;

    // A random index in [0, count); empty uses the manager's own generator.
    std::function<int(int count)> RandomIndex;

    // Keeps the stored set when it was made today (the whole date, year
    // included) and is sound; otherwise makes a new one a level higher (a
    // damaged set starts again at level 1). Not written here.
    void LoadData();
    // Replaces the set by a new one for `TaskLevel`.
    void GenerateTask(int TaskLevel);
    // The middle task of level 3 and above, drawn at random, with (0, target) in `value`.
    TaskType GetRandomType(TaskProgress& value);
    // Writes the set to "Daily.json".
    void Save();
    // Every task has met its target (true for no tasks).
    bool CheckComplete() const;
    // How many tasks have met their targets.
    int CheckComleteNum() const;
    // Makes the next day's set when the current one is from another day (a
    // game resumed after midnight); answers whether it did.
    bool RenewForToday();

    // The localisation key of a task type ("Over150Question").
    static std::string_view TaskTypeName(TaskType type);
    // Why a stored set cannot be used (empty when it can).
    static std::string Problem(const TaskData& data);

private:
    friend class SingletonBase<DailyTaskMgr>;
    DailyTaskMgr() = default;

    int Draw(int count);
    std::mt19937 random_{engine::RandomSeed()};
};

void to_json(nlohmann::json& j, const DailyTaskMgr::TaskProgress& p);
void from_json(const nlohmann::json& j, DailyTaskMgr::TaskProgress& p);
void to_json(nlohmann::json& j, const DailyTaskMgr::TaskData& d);
// As ReadTaskData, whatever it answers.
void from_json(const nlohmann::json& j, DailyTaskMgr::TaskData& d);
// Reads a stored task set by field name; false when `j` is not a record or a
// member that is there cannot be read (it then keeps its default).
bool ReadTaskData(const nlohmann::json& j, DailyTaskMgr::TaskData& d);
