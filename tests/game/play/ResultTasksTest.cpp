// What a won board adds to the day's tasks, apart from the result screen.
#include "game/play/ResultTasks.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using equalitys::GameMode;
using equalitys::Mode;
using resulttasks::Step;
using resulttasks::TaskData;
using resulttasks::TaskType;
using resulttasks::WonBoard;

// Keys takes the tasks in the order given, and a step's second field is that position, the row on
// screen. The order of the list therefore matters to the expected steps.
TaskData Day(std::vector<std::pair<TaskType, DailyTaskMgr::TaskProgress>> tasks) {
    TaskData d;
    for (const auto& [type, p] : tasks) {
        d.Tasks[type] = p;
        d.Keys.push_back(type);
    }
    return d;
}

TEST(ResultTasks, AWonBoardAdvancesItsTasksAndNeverPassesATarget) {
    struct Case {
        const char* what;
        TaskData day;
        WonBoard board;
        std::vector<Step> steps;
    };
    const auto q = TaskType::Over150Question, lv = TaskType::Over25Level;
    // A step reads task, row, old progress, new progress, target. In the first row 12 equations on
    // 145 would make 157, so the step stops at 150. The Relax board on Simple also moves the easy
    // task from 0 to 1 and the level task from 3 to 4. Tasks that gain nothing, or are already
    // met, leave no step.
    const Case cases[] = {
        {"equations count up to the target and stop there",
         Day({{q, {145, 150}}, {TaskType::Over15Easy, {0, 10}}, {lv, {3, 20}}}),
         {GameMode::Relax, Mode::Simple, 12, false},
         {{q, 0, 145, 150, 150}, {TaskType::Over15Easy, 1, 0, 1, 10}, {lv, 2, 3, 4, 20}}},
        {"a task of another difficulty gains nothing",
         Day({{q, {30, 150}}, {TaskType::Over5Expert, {0, 4}}, {lv, {0, 20}}}),
         {GameMode::ModeSelect, Mode::Ordinary, 8, false},
         {{q, 0, 30, 38, 150}, {lv, 2, 0, 1, 20}}},
        {"an Endless stage counts, and its difficulty too when the day holds it",
         Day({{q, {0, 150}}, {TaskType::Over10Endless, {2, 8}}, {lv, {0, 20}}}),
         {GameMode::EndLess, Mode::Simple, 5, true},
         {{q, 0, 0, 5, 150}, {TaskType::Over10Endless, 1, 2, 3, 8}, {lv, 2, 0, 1, 20}}},
        {"a harmless board counts only when it is harmless",
         Day({{q, {0, 150}}, {TaskType::Harmless10, {5, 6}}, {lv, {19, 20}}}),
         {GameMode::Daily, Mode::Difficult, 6, true},
         {{q, 0, 0, 6, 150}, {TaskType::Harmless10, 1, 5, 6, 6}, {lv, 2, 19, 20, 20}}},
        {"a met task stays as it is",
         Day({{q, {150, 150}}, {TaskType::Over15Easy, {10, 10}}, {lv, {20, 20}}}),
         {GameMode::Relax, Mode::Simple, 9, true},
         {}},
        {"a two-task day moves the row that shows each task",
         Day({{q, {0, 150}}, {lv, {0, 20}}}),
         {GameMode::Relax, Mode::Simple, 4, false},
         {{q, 0, 0, 4, 150}, {lv, 1, 0, 1, 20}}},
        {"a damaged progress near the top of int does not wrap",
         Day({{q, {INT_MAX - 1, INT_MAX}}, {lv, {0, 20}}}),
         {GameMode::Relax, Mode::Simple, 10, false},
         {{q, 0, INT_MAX - 1, INT_MAX, INT_MAX}, {lv, 1, 0, 1, 20}}},
    };
    for (const Case& c : cases) {
        // Advance writes the new progress into the day it is given, so it works on a copy of the
        // constant case, and the loop below can check the stored values as well as the returned
        // steps.
        TaskData day = c.day;
        EXPECT_EQ(resulttasks::Advance(day, c.board), c.steps) << c.what;
        // x is the progress and y the target. In the damaged row, INT_MAX - 1 plus 10 would
        // overflow a signed int, so the sum has to be limited before it is stored.
        for (const auto& [type, p] : day.Tasks) EXPECT_LE(p.x, p.y) << c.what;
    }
}

TEST(ResultTasks, TheGiftIsDueOnceWhenEveryTaskIsMet) {
    TaskData day = Day({{TaskType::Over150Question, {150, 150}},
                        {TaskType::Over10Mid, {5, 5}},
                        {TaskType::Over25Level, {19, 20}}});
    EXPECT_FALSE(resulttasks::GiftDue(day));
    // One more level takes the last open task from 19 to 20, which makes the gift due. Setting
    // IsTaskCompleted afterwards withholds it, so the gift is not given twice.
    resulttasks::Add(day, TaskType::Over25Level, 1);
    EXPECT_TRUE(resulttasks::GiftDue(day));
    day.IsTaskCompleted = true;
    EXPECT_FALSE(resulttasks::GiftDue(day));
    EXPECT_FALSE(resulttasks::GiftDue(TaskData{}));  // no tasks, no gift
    // The label caps the progress at the target: 7 of 5 is shown as 5/5, while 31 of 150 is below
    // its target and stays as it is.
    EXPECT_EQ(resulttasks::Point({7, 5}), "5/5");
    EXPECT_EQ(resulttasks::Point({31, 150}), "31/150");
}

}  // namespace
