/*
 * Checks how the daily task manager makes a day's set of three tasks, keeps it through the day and
 * replaces it on another day. Most cases set the clock, drop the managers and load again, so what
 * one start passes to the next goes through the user files. The level rises by one with each new
 * set, and a set that cannot be used is made again at level 1. In a task's progress, x is what is
 * done and y is the target.
 */
#include "game/daily/DailyTaskMgr.h"

#include <climits>

#include "tests/game/daily/DailyFixture.h"

namespace numgrid_test {
namespace {

using TaskType = DailyTaskMgr::TaskType;
using TaskProgress = DailyTaskMgr::TaskProgress;

class DailyTaskMgrTest : public DailyFixture {
protected:
    // A start of the game on a day, with the random draw fixed.
    DailyTaskMgr& StartOn(int year, int month, int day, int draw = 0) {
        // The clock is set and the old managers dropped before the instance is fetched, so the
        // load sees the new day and reads the files afresh.
        SetNow(year, month, day);
        Fresh();
        DailyTaskMgr& tasks = DailyTaskMgr::Instance();
        // Must be in place before LoadData, since loading on a new day makes the set and may draw
        // its middle task.
        tasks.RandomIndex = [draw](int) { return draw; };
        tasks.LoadData();
        tasks.Save();  // the full save at the end of the run
        return tasks;
    }
    // Keys holds the order of the set, so index 1 is the middle of three; at() throws if the set
    // is shorter.
    static TaskType Middle() { return DailyTaskMgr::Instance().Date.Keys.at(1); }
    // Returns a copy; a test that changes progress has to write through Date.Tasks.
    static TaskProgress Of(TaskType t) { return DailyTaskMgr::Instance().Date.Tasks[t]; }
};

TEST_F(DailyTaskMgrTest, EachNewDayMakesTheNextLevelsSet) {
    DailyTaskMgr& first = StartOn(2026, 12, 30);
    EXPECT_EQ(first.Date.CurrentNoviceTaskLevel, 1);
    EXPECT_EQ(first.Date.Keys,
              (std::vector<TaskType>{TaskType::Over150Question, TaskType::Over15Easy,
                                     TaskType::Over25Level}));
    EXPECT_EQ(Of(TaskType::Over150Question), (TaskProgress{0, 150}));
    EXPECT_EQ(Of(TaskType::Over15Easy), (TaskProgress{0, 10}));
    EXPECT_EQ(Of(TaskType::Over25Level), (TaskProgress{0, 20}));
    EXPECT_FALSE(first.Date.IsTaskCompleted);

    DailyTaskMgr& second = StartOn(2026, 12, 31);
    EXPECT_EQ(second.Date.CurrentNoviceTaskLevel, 2);
    // Draw 0 would give Harmless10 from the table of later levels, so levels 1 and 2 have middle
    // tasks of their own that ignore the draw.
    EXPECT_EQ(Middle(), TaskType::Over10Endless);
    EXPECT_EQ(Of(TaskType::Over10Endless), (TaskProgress{0, 10}));

    // Days without a start do not count; a year end changes nothing.
    DailyTaskMgr& third = StartOn(2027, 1, 5, 3);
    EXPECT_EQ(third.Date.CurrentNoviceTaskLevel, 3);
    // Level 3 is the first to use the draw: index 3 is the fourth row of the table, Over10Mid.
    EXPECT_EQ(Middle(), TaskType::Over10Mid);
    EXPECT_EQ(third.Date.Keys.size(), 3u);
}

TEST_F(DailyTaskMgrTest, TheMiddleTaskOfLaterLevelsIsDrawnFromTheTable) {
    struct Row {
        TaskType type;
        int target;
    };
    // The position of a row is the draw that selects it. A type's target depends on where it comes
    // from: Over10Endless asks for 8 here but for 10 at level 2.
    const Row rows[] = {{TaskType::Harmless10, 6},      {TaskType::Over10Endless, 8},
                        {TaskType::Over15Easy, 10},     {TaskType::Over10Mid, 5},
                        {TaskType::Over10Difficult, 5}, {TaskType::Over5Expert, 4}};
    DailyTaskMgr& tasks = DailyTaskMgr::Instance();
    for (int draw = 0; draw < 6; ++draw) {
        int asked = 0;
        // Captures locals of this turn by reference, so it must not be called once the turn ends;
        // the next turn replaces it and the reset after the loop removes the last one.
        tasks.RandomIndex = [&](int count) {
            asked = count;
            return draw;
        };
        tasks.GenerateTask(3 + draw);
        EXPECT_EQ(asked, 6);
        EXPECT_EQ(Middle(), rows[draw].type) << draw;
        EXPECT_EQ(Of(rows[draw].type), (TaskProgress{0, rows[draw].target})) << draw;
    }
    // Without a fixed draw the manager picks for itself, so only ranges can be checked: one of the
    // six middle types, no progress, and a target no lower than 4, the smallest in the table.
    tasks.RandomIndex = nullptr;
    for (int i = 0; i < 50; ++i) {
        TaskProgress value;
        const int type = static_cast<int>(tasks.GetRandomType(value));
        EXPECT_TRUE(type >= 1 && type <= 6 && value.y >= 4 && value.x == 0) << type;
    }
}

TEST_F(DailyTaskMgrTest, TheSameDayKeepsTheSetAndAnotherYearDoesNot) {
    DailyTaskMgr& tasks = StartOn(2026, 3, 14);
    tasks.Date.Tasks[TaskType::Over25Level].x = 7;
    tasks.Date.IsTaskCompleted = true;
    tasks.Save();

    // A late hour of the same day: the set is kept by date, not by time of day.
    SetNow(2026, 3, 14, 23, 59);
    Fresh();
    DailyTaskMgr::Instance().LoadData();
    EXPECT_EQ(Of(TaskType::Over25Level).x, 7);
    EXPECT_TRUE(DailyTaskMgr::Instance().Date.IsTaskCompleted);

    // Exactly a year later it is another day's set, with no progress.
    DailyTaskMgr& nextYear = StartOn(2027, 3, 14);
    // Level 2 shows that a new set was made; comparing only month and day would have kept the old
    // one with its 7.
    EXPECT_EQ(nextYear.Date.CurrentNoviceTaskLevel, 2);
    EXPECT_EQ(Of(TaskType::Over25Level).x, 0);
    EXPECT_FALSE(nextYear.Date.IsTaskCompleted);
}

TEST_F(DailyTaskMgrTest, ADamagedSetIsMadeAgainAtTheFirstLevel) {
    // Each damaged set is dated today, so its age gives no reason to replace it; only the damage
    // does.
    const std::string today = "\"2026-03-14T08:00:00\"";
    const std::string keys = R"([0,3,7])";
    const std::string tasks = R"([{"key":0,"value":{"x":0,"y":150}},)"
                              R"({"key":3,"value":{"x":0,"y":10}},)"
                              R"({"key":7,"value":{"x":0,"y":20}}])";
    auto set = [&](std::string t, std::string k, std::string level) {
        // Saved as completed, so the false expected after loading shows that the record was made
        // anew and not partly kept.
        return R"({"Tasks":)" + t + R"(,"IsTaskCompleted":true,"CurrentNoviceTaskLevel":)" + level +
               R"(,"Keys":)" + k + R"(,"Time":)" + today + "}";
    };
    // Each call to set() spoils one part of a good record. In the first, the order names 4 while
    // the tasks hold 0, 3 and 7. INT_MAX does fit an int, but the next day's level, one higher,
    // would overflow.
    const std::string cases[] = {
        set(tasks, "[0,4,7]", "1"),                                 // a key it does not hold
        set("[]", "[]", "1"),                                       // no tasks
        set(tasks, keys, std::to_string(INT_MAX)),                  // a level at its maximum
        set(tasks, keys, "-3"),                                     // a level below the first
        set(tasks, "[0,3]", "1"),                                   // a task left out of the order
        set(tasks, "[0,3,3]", "1"),                                 // a task listed twice
        set(R"([{"key":0,"value":{"x":0,"y":0}}])", "[0]", "1"),    // a task without a target
        set(R"([{"key":99,"value":{"x":0,"y":5}}])", "[99]", "1"),  // an unknown task
        set(R"({"0":[0,150]})", keys, "1"),                         // tasks of another shape
        set(tasks, R"("0,3,7")", "1"),                              // an order of another shape
        set(tasks, keys, "1e10"),                                   // a level no int holds
        "42",
        "[]",
    };
    for (const std::string& text : cases) {
        WriteUserFile("Daily.json", R"({"TaskDate":)" + text + "}");
        SetNow(2026, 3, 14);
        Fresh();
        DailyTaskMgr& mgr = DailyTaskMgr::Instance();
        mgr.LoadData();
        EXPECT_EQ(mgr.Date.CurrentNoviceTaskLevel, 1) << text;
        EXPECT_EQ(mgr.Date.Keys.size(), 3u) << text;
        EXPECT_FALSE(mgr.Date.IsTaskCompleted) << text;
        EXPECT_FALSE(mgr.CheckComplete()) << text;
    }
}

TEST_F(DailyTaskMgrTest, CompletedTasksAreCounted) {
    DailyTaskMgr& tasks = StartOn(2026, 3, 14);
    EXPECT_EQ(tasks.CheckComleteNum(), 0);
    // Progress equal to the target already counts as done: 150 of 150 and 20 of 20 make two, and
    // the set is complete only with the third.
    tasks.Date.Tasks[TaskType::Over150Question].x = 150;
    tasks.Date.Tasks[TaskType::Over25Level].x = 20;
    EXPECT_EQ(tasks.CheckComleteNum(), 2);
    EXPECT_FALSE(tasks.CheckComplete());
    tasks.Date.Tasks[TaskType::Over15Easy].x = 10;
    EXPECT_EQ(tasks.CheckComleteNum(), 3);
    EXPECT_TRUE(tasks.CheckComplete());
}

TEST_F(DailyTaskMgrTest, AResumeAfterMidnightCanRenewTheSet) {
    DailyTaskMgr& tasks = StartOn(2026, 3, 14);
    tasks.Date.Tasks[TaskType::Over25Level].x = 5;
    EXPECT_FALSE(tasks.RenewForToday());
    EXPECT_EQ(Of(TaskType::Over25Level).x, 5);
    // One minute past midnight with no restart: the same manager moves to level 2 and clears the
    // progress of 5.
    SetNow(2026, 3, 15, 0, 1);
    EXPECT_TRUE(tasks.RenewForToday());
    EXPECT_EQ(tasks.Date.CurrentNoviceTaskLevel, 2);
    EXPECT_EQ(Of(TaskType::Over25Level).x, 0);
}

TEST_F(DailyTaskMgrTest, TheStartUpLoadsAndTheFullSaveWritesTheSet) {
    StartGameOn(2026, 3, 14);
    // Changed in memory only; the test calls neither Save nor LoadData on this manager, so 33 has
    // to travel through the full save and the next start.
    DailyTaskMgr::Instance().Date.Tasks[TaskType::Over150Question].x = 33;
    DataMgr::Instance().SaveData();
    StartGame();
    EXPECT_EQ(Of(TaskType::Over150Question).x, 33);
    EXPECT_EQ(DailyTaskMgr::TaskTypeName(TaskType::Over5Expert), "Over5Expert");
}

}  // namespace
}  // namespace numgrid_test
