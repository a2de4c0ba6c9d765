// Speed of the equation generator on the shipped layouts. Target: one core
// fills and digs at least 10 boards per second from their recipes' counts.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/AssetPaths.h"
#include "game/board/model/BoardGrid.h"
#include "game/board/model/ProceduralGenerator.h"
#include "game/data/model/ZTType.h"

namespace {

// A shipped layout with the recipe that names it.
struct Layout {
    boardmodel::GeneRecipe recipe;
    boardmodel::BoardGrid board;
};

// The first 50 layouts of every difficulty, the hardest mixed in with the easiest.
std::vector<Layout> ShippedLayouts() {
    std::vector<Layout> layouts;
    for (const char* pool : {"ModeSimple", "ModeOrdinary", "ModeDifficult", "ModeExpert"}) {
        auto text = engine::AssetPaths::ReadResourceText(std::string("TableJson/NewJson/") + pool);
        if (!text) continue;
        auto list = ZTType::ParseList(*text);
        if (!list) continue;
        for (size_t i = 0; i < list->ztTypes.size() && i < 50; ++i) {
            const ZTType& recipe = list->ztTypes[i];
            auto layoutText = engine::AssetPaths::ReadResourceText(recipe.name);
            if (!layoutText) continue;
            if (auto layout = Diamonds::DataList::Parse(*layoutText))
                layouts.push_back({boardmodel::GeneRecipe::Of(recipe),
                                   boardmodel::BoardGrid::FromLayout(*layout)});
        }
    }
    return layouts;
}

// Each iteration fills the next shipped layout from its recipe and digs its blanks.
void BM_ProceduralBoard(benchmark::State& state) {
    static const std::vector<Layout> layouts = ShippedLayouts();
    if (layouts.empty()) {
        state.SkipWithError("no shipped layouts found");
        return;
    }
    size_t next = 0;
    uint64_t seed = 1;
    for (auto _ : state) {
        const Layout& layout = layouts[next++ % layouts.size()];
        boardmodel::BoardGrid board = layout.board;
        boardmodel::ProceduralGenerator gen(board, layout.recipe, seed++);
        if (!gen.GeneTable()) state.SkipWithError("a shipped layout could not be filled");
        benchmark::DoNotOptimize(gen.Dedu());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ProceduralBoard)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

}  // namespace
