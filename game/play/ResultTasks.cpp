/*
 * Applies a won board to the day's task record and answers whether the gift is due. Add is the one
 * function here that changes the record; Advance calls it for each task the board may move and
 * collects the steps, while the others only read.
 */
#include "game/play/ResultTasks.h"

#include <algorithm>
#include <string>

namespace resulttasks {

// A task needs both an entry in Tasks and a place in Keys to have a row.
int RowOf(const TaskData& data, TaskType type) {
    if (!data.Tasks.contains(type)) return -1;
    auto it = std::find(data.Keys.begin(), data.Keys.end(), type);
    return it == data.Keys.end() ? -1 : static_cast<int>(it - data.Keys.begin());
}

std::optional<Step> Add(TaskData& data, TaskType type, int count) {
    auto it = data.Tasks.find(type);
    if (it == data.Tasks.end() || count <= 0) return std::nullopt;
    DailyTaskMgr::TaskProgress& p = it->second;
    if (p.x >= p.y) return std::nullopt;
    // `from` is taken before the add. With 140 of 150 and a count of 20, the step runs from 140 to
    // 150 and the other 10 are dropped.
    Step step{type, RowOf(data, type), p.x, 0, p.y};
    // Adding in 64 bits: a damaged record near the top of int cannot wrap.
    p.x = static_cast<int>(std::min<long long>(p.y, static_cast<long long>(p.x) + count));
    step.to = p.x;
    return step;
}

std::vector<Step> Advance(TaskData& data, const WonBoard& board) {
    std::vector<Step> steps;
    auto add = [&](TaskType type, int count) {
        if (auto s = Add(data, type, count)) steps.push_back(*s);
    };
    add(TaskType::Over150Question, board.equations);
    if (board.gameMode == equalitys::GameMode::EndLess) add(TaskType::Over10Endless, 1);
    if (board.harmless) add(TaskType::Harmless10, 1);
    const int difficulty = static_cast<int>(board.mode);
    // Difficulty 1 gives task type 4; a mode outside 0 to 3 moves none.
    if (difficulty >= 0 && difficulty <= 3) add(static_cast<TaskType>(difficulty + 3), 1);
    add(TaskType::Over25Level, 1);
    return steps;
}

bool AllMet(const TaskData& data) {
    // all_of is true for an empty range, so the empty day needs its own answer.
    if (data.Tasks.empty()) return false;
    return std::all_of(data.Tasks.begin(), data.Tasks.end(),
                       [](const auto& entry) { return entry.second.x >= entry.second.y; });
}

bool GiftDue(const TaskData& data) {
    return !data.IsTaskCompleted && AllMet(data);
}

std::string Point(const DailyTaskMgr::TaskProgress& p) {
    return std::to_string(std::min(p.x, p.y)) + "/" + std::to_string(p.y);
}

}  // namespace resulttasks
