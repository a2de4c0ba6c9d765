// Speed of finding the shipped content. Target: building the resource index
// of every shipped asset (the first lookup of a run) takes at most 5 ms.

#include <benchmark/benchmark.h>

#include "engine/core/AssetPaths.h"

namespace {

// Each iteration forgets the index and makes the first lookup again, which
// walks assets/Resources once.
void BM_ResourceIndex(benchmark::State& state) {
    const auto root = engine::AssetPaths::Root();
    for (auto _ : state) {
        engine::AssetPaths::SetRoot(root);  // drops the index
        auto found = engine::AssetPaths::Resource("UI/MessagePanel", ".json");
        if (!found) state.SkipWithError("the shipped assets were not found");
        benchmark::DoNotOptimize(found);
    }
    engine::AssetPaths::SetRoot({});
}
BENCHMARK(BM_ResourceIndex)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace
