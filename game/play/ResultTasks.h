#pragma once
// The rules of the daily tasks on the result screen, apart from the screen:
// what a won board adds to today's tasks, and whether the day's gift is due.
// A task's row on screen is its place in the day's display order (`Keys`),
// so a day of two tasks, or one whose order was stored differently, still
// moves the row that shows the task.

#include <optional>
#include <string>
#include <vector>

#include "game/board/model/Equalitys.h"
#include "game/daily/DailyTaskMgr.h"

namespace resulttasks {

using TaskType = DailyTaskMgr::TaskType;
using TaskData = DailyTaskMgr::TaskData;

// One task moved by a board: its row and its progress before and after.
struct Step {
    TaskType type = TaskType::Over150Question;
    int row = 0;
    int from = 0;
    int to = 0;
    int target = 0;
    friend bool operator==(const Step&, const Step&) = default;
};

// What a won board brings to the tasks.
struct WonBoard {
    equalitys::GameMode gameMode = equalitys::GameMode::Relax;
    equalitys::Mode mode = equalitys::Mode::Simple;
    int equations = 0;
    bool harmless = false;
};

// The row of `type` among the day's tasks; -1 when the day does not hold it.
int RowOf(const TaskData& data, TaskType type);

// Adds `count` to a task: nothing when the day does not hold it or it is
// already met; progress never passes the target. The step, when it moved.
std::optional<Step> Add(TaskData& data, TaskType type, int count);

// Every task a won board advances, in the order the result screen adds
// them: the equations, an Endless stage, a harmless board, the board's
// difficulty, one more board won.
std::vector<Step> Advance(TaskData& data, const WonBoard& board);

// Every task of the day is met (a day with no task counts as not met, so no
// gift is given for an empty record).
bool AllMet(const TaskData& data);

// The day's gift is due now: all met and not yet given.
bool GiftDue(const TaskData& data);

// A task's progress as the row shows it, "x/y" with x never above y.
std::string Point(const DailyTaskMgr::TaskProgress& p);

}  // namespace resulttasks
