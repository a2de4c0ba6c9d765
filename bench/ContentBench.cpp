// Speed of the level solver and generator on Expert boards. Targets: proving a
// shipped Expert board unique takes at most 1 ms (median); one core generates
// at least 20 unique Expert boards per second.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/AssetPaths.h"
#include "game/board/model/BoardGrid.h"
#include "game/board/model/LevelGenerator.h"
#include "game/board/model/LevelPaths.h"
#include "game/board/model/Solver.h"

namespace {

std::vector<boardmodel::BoardGrid> ShippedExpertBoards() {
    std::vector<boardmodel::BoardGrid> boards;
    for (int id = 1; id <= 300; ++id) {
        auto text = engine::AssetPaths::ReadResourceText(
            boardmodel::ModeSelectLayoutPath(equalitys::Mode::Expert, id));
        if (!text) continue;
        if (auto layout = Diamonds::DataList::Parse(*text))
            boards.push_back(boardmodel::BoardGrid::FromLayout(*layout));
    }
    return boards;
}

// Each iteration proves the next shipped Expert board unique, from its layout's board.
void BM_SolveExpert(benchmark::State& state) {
    static const std::vector<boardmodel::BoardGrid> boards = ShippedExpertBoards();
    if (boards.empty()) {
        state.SkipWithError("no shipped Expert boards found");
        return;
    }
    size_t next = 0;
    for (auto _ : state) {
        const auto& board = boards[next++ % boards.size()];
        auto report = boardmodel::Solver(board).Solve(2);
        benchmark::DoNotOptimize(report.solutions);
        if (report.solutions != 1) state.SkipWithError("a shipped Expert board is not unique");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SolveExpert)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

// Each iteration generates one unique Expert board from a new seed.
void BM_GenerateExpert(benchmark::State& state) {
    const auto profile = boardmodel::LevelProfile::For(equalitys::Mode::Expert);
    uint64_t seed = 1;
    for (auto _ : state) {
        auto level = boardmodel::LevelGenerator(seed++).Generate(profile);
        if (!level) state.SkipWithError("an Expert board could not be generated");
        benchmark::DoNotOptimize(level);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GenerateExpert)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace
