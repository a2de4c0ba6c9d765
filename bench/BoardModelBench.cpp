// Speed of the pure board model on the largest shipped Expert board: building
// it from its layout text (cells, equations, the play state with its pool) and
// checking one placement. The scene's build and check are measured against
// these, so they show what the screen adds on top of the rules.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/core/AssetPaths.h"
#include "game/board/model/LayoutCheck.h"
#include "game/board/model/PlayState.h"

namespace {

// The text of the shipped Expert layout with the most cells (the first such by name).
const std::string& LargestExpertLayout() {
    static const std::string text = [] {
        std::string best;
        size_t bestCells = 0;
        std::string bestName;
        const auto folder = engine::AssetPaths::Root() / "Resources/Board/ModeSelect/Expert";
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            auto layout = engine::AssetPaths::ReadFile(entry.path());
            if (!layout) continue;
            auto build = boardmodel::BuildBoard(*layout);
            if (!build) continue;
            const size_t cells = build.board->Cells().size();
            const std::string name = entry.path().filename().string();
            if (cells > bestCells || (cells == bestCells && name < bestName)) {
                best = *layout;
                bestCells = cells;
                bestName = name;
            }
        }
        return best;
    }();
    return text;
}

// Each iteration parses, checks and builds the board, then sets up its play state.
void BM_BuildBoardModel(benchmark::State& state) {
    const std::string& text = LargestExpertLayout();
    if (text.empty()) {
        state.SkipWithError("no shipped Expert boards found");
        return;
    }
    for (auto _ : state) {
        auto build = boardmodel::BuildBoard(text);
        boardmodel::PlayState play(std::move(*build.board), equalitys::GameMode::Master);
        benchmark::DoNotOptimize(play.TileCount());
    }
}
BENCHMARK(BM_BuildBoardModel)->Unit(benchmark::kMicrosecond);

// Each iteration drops a placed tile back into its cell on a board filled but
// for one blank: the full check of a placement (both equations through the
// cell judged and recoloured, the solved test) without ending the board.
void BM_CheckPlacementModel(benchmark::State& state) {
    const std::string& text = LargestExpertLayout();
    auto build = boardmodel::BuildBoard(text);
    if (!build) {
        state.SkipWithError("no shipped Expert boards found");
        return;
    }
    boardmodel::PlayState play(std::move(*build.board), equalitys::GameMode::Master);
    const int tiles = play.TileCount();
    for (int i = 0; i + 1 < tiles; ++i) play.Drop(play.FirstTile() + i, play.Blanks()[i]);
    // The tile in a cell shared by two equations, when there is one.
    int tile = play.FirstTile();
    for (int i = 0; i + 1 < tiles; ++i) {
        if (play.Board().Cells()[play.Blanks()[i]].equations[1] >= 0) {
            tile = play.FirstTile() + i;
            break;
        }
    }
    const int cell = play.TileCell(tile);
    for (auto _ : state) {
        auto outcome = play.Drop(tile, cell);
        benchmark::DoNotOptimize(outcome.verdict);
    }
    if (play.Won()) state.SkipWithError("the benchmark board was won");
}
BENCHMARK(BM_CheckPlacementModel)->Unit(benchmark::kNanosecond);

}  // namespace
