// Speed of the board on screen, on the largest shipped Expert board: building
// it from its files into the in-game screen (cells, equations, the pool's
// tiles) and clearing it again, against BM_BuildBoardModel, the same board
// built by the model alone; and one placement with its check and colouring.
// Targets: BM_BuildBoard at most 2 ms and at most four times BM_BuildBoardModel;
// BM_CheckPlacement at most 20 us. The same board in progress (half its tiles
// placed) saved into its record and rebuilt from it: BM_SaveBoard and
// BM_RestoreBoard at most 1 ms each.
//
// BM_GameScreenFrame: one frame of the in-game screen, shown as the game
// shows it, on that board with a tile being dragged, updated and drawn
// offscreen at 1080 x 1920. Target: at most 4 ms. The same at 540 x 960, the
// window's size at start, which the window's software renderer draws at.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/core/AssetPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TestDriver.h"
#include "game/board/DeskMgr.h"
#include "game/board/InteractionMgr.h"
#include "game/board/model/LayoutCheck.h"
#include "game/boot/GameComponents.h"
#include "game/data/RecipePools.h"
#include "game/framework/UIManager.h"

namespace {

// The recipe of the shipped Expert layout with the most cells (the first such by name).
const ZTType& LargestExpertRecipe() {
    static const ZTType recipe = [] {
        ZTType best = RecipePools::Invalid();
        size_t bestCells = 0;
        std::string bestName;
        const auto folder = engine::AssetPaths::Root() / "Resources/Board/ModeSelect/Expert";
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            auto text = engine::AssetPaths::ReadFile(entry.path());
            if (!text) continue;
            auto build = boardmodel::BuildBoard(*text);
            if (!build) continue;
            const size_t cells = build.board->Cells().size();
            const std::string name = entry.path().filename().string();
            if (cells > bestCells || (cells == bestCells && name < bestName)) {
                bestCells = cells;
                bestName = name;
                best.name = "Board/ModeSelect/Expert/" + entry.path().stem().string();
                best.id = 1;
                best.mode = equalitys::Mode::Expert;
            }
        }
        return best;
    }();
    return recipe;
}

// A fresh scene with the in-game screen; its board manager.
DeskMgr* OpenScreen() {
    engine::SetLogToStderr(false);
    engine::Engine::ResetForTests();
    RegisterGameComponents();
    engine::SceneObject* canvas = engine::CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::Resources::Instantiate("UI/GameUI", canvas);
    engine::Engine::Get().Tick(1.0f / 60);
    return DeskMgr::TryGet();
}

// Each iteration builds the board (its cells and tiles come from the pool,
// as from the second board of a screen on) and clears it.
void BM_BuildBoard(benchmark::State& state) {
    const ZTType& recipe = LargestExpertRecipe();
    DeskMgr* desk = OpenScreen();
    if (!desk || !RecipePools::IsValid(recipe)) {
        state.SkipWithError("no screen or no shipped Expert board");
        return;
    }
    for (auto _ : state) {
        if (!desk->GeneTable(recipe, equalitys::GameMode::Master, false)) {
            state.SkipWithError("the board was not built");
            break;
        }
        benchmark::DoNotOptimize(desk->DigitalAreList.size());
        desk->ClearTable();
    }
}
BENCHMARK(BM_BuildBoard)->Unit(benchmark::kMicrosecond);

// Each iteration drops a placed tile back into its cell on a board filled but
// for one blank: the model's move, the tile's motion, the check and colouring
// of both equations through the cell, and the pool's sort.
void BM_CheckPlacement(benchmark::State& state) {
    DeskMgr* desk = OpenScreen();
    if (!desk || !desk->GeneTable(LargestExpertRecipe(), equalitys::GameMode::Master, false)) {
        state.SkipWithError("no shipped Expert board");
        return;
    }
    for (int i = 0; i < 3; ++i) engine::Engine::Get().Tick(1.0f / 60);
    InteractionMgr& input = InteractionMgr::Instance();
    const size_t tiles = desk->DigitalAreList.size();
    for (size_t i = 0; i + 1 < tiles; ++i)
        input.PlaceTile(desk->DigitalAreList[i], desk->reback[i], 0, false);
    // The tile in a cell shared by two equations, when there is one.
    size_t pick = 0;
    for (size_t i = 0; i + 1 < tiles; ++i)
        if (desk->reback[i]->belong.size() == 2) {
            pick = i;
            break;
        }
    Diamond* tile = desk->DigitalAreList[pick];
    Diamond* cell = desk->reback[pick];
    int64_t placed = 0;
    for (auto _ : state) {
        auto outcome = input.PlaceTile(tile, cell, 0, false);
        benchmark::DoNotOptimize(outcome.verdict);
        // The frames that run the animations, now and then, outside the timing.
        if (++placed % 64 == 0) {
            state.PauseTiming();
            engine::Engine::Get().Tick(1.0f / 60);
            state.ResumeTiming();
        }
    }
    if (desk->AlreadWin) state.SkipWithError("the benchmark board was won");
}
BENCHMARK(BM_CheckPlacement)->Unit(benchmark::kMicrosecond);

// The in-game screen shown through the panel manager on the main canvas, the
// board built and its pool laid out, then a pool tile held and moved a
// little every frame; each iteration is that frame, updated and drawn.
void BM_GameScreenFrame(benchmark::State& state) {
    const int kW = static_cast<int>(state.range(0)), kH = static_cast<int>(state.range(1));
    engine::SetLogToStderr(false);
    engine::Engine::ResetForTests();
    engine::Engine::Get().MainCamera().SetScreenSize(
        {static_cast<float>(kW), static_cast<float>(kH)});
    RegisterGameComponents();
    engine::SceneObject* canvas = engine::CreateObject("Canvas");
    canvas->SetTag("MainCanvas");
    canvas->AddComponent<engine::Canvas>();
    for (const char* layer : {"bot", "mid", "top", "system"}) {
        engine::SceneObject* l = engine::CreateObject(layer, canvas);
        l->rect().SetAnchors({0, 0}, {1, 1});
        l->rect().SetSizeDelta({0, 0});
    }
    const ZTType& recipe = LargestExpertRecipe();
    bool built = false;
    UIManager::Instance().ShowPanel<BasePanel>(
        "GameUI", UIManager::UIM_layer::Bottom, [&](BasePanel*) {
            if (DeskMgr* desk = DeskMgr::TryGet())
                built = desk->GeneTable(recipe, equalitys::GameMode::Master, false);
        });
    engine::TestDriver driver;
    driver.Advance(1.5f);
    DeskMgr* desk = DeskMgr::TryGet();
    if (!built || !desk || desk->DigitalAreList.empty()) {
        state.SkipWithError("the in-game screen or its board did not come up");
        engine::Engine::ResetForTests();
        return;
    }
    engine::OffscreenTarget target(kW, kH);
    if (!target.ok()) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    const engine::Vec2 from = engine::TestDriver::ScreenCenter(desk->DigitalAreList[0]->Object());
    driver.PointerDown(from);
    driver.PointerMove(from + engine::Vec2{0, 60});
    target.Draw();  // textures and layouts made once, as on a real screen
    float wobble = 0;
    for (auto _ : state) {
        wobble = wobble > 200 ? 0 : wobble + 7;
        driver.PointerMove(from + engine::Vec2{wobble, 300 + wobble});
        target.Draw();
        benchmark::DoNotOptimize(target.PixelAt(kW / 2, kH / 2));
    }
    state.counters["dragging"] = InteractionMgr::Instance().IsDrag ? 1 : 0;
    state.counters["drawCalls"] = target.renderer().stats().drawCalls;
    driver.PointerUp(from);
    engine::Engine::ResetForTests();
}
BENCHMARK(BM_GameScreenFrame)->Args({1080, 1920})->Args({540, 960})->Unit(benchmark::kMillisecond);

// The largest Expert board with every other tile placed.
DeskMgr* HalfPlacedBoard() {
    DeskMgr* desk = OpenScreen();
    if (!desk || !desk->GeneTable(LargestExpertRecipe(), equalitys::GameMode::Master, false))
        return nullptr;
    for (int i = 0; i < 3; ++i) engine::Engine::Get().Tick(1.0f / 60);
    InteractionMgr& input = InteractionMgr::Instance();
    for (size_t i = 0; i < desk->DigitalAreList.size(); i += 2)
        input.PlaceTile(desk->DigitalAreList[i], desk->reback[i], 0, false);
    for (int i = 0; i < 60; ++i) engine::Engine::Get().Tick(1.0f / 60);
    return desk;
}

// Each iteration writes the board into its record (the player record's
// Master board), as the back button and the full save do.
void BM_SaveBoard(benchmark::State& state) {
    DeskMgr* desk = HalfPlacedBoard();
    if (!desk) {
        state.SkipWithError("no shipped Expert board");
        return;
    }
    for (auto _ : state) {
        desk->SaveData();
        benchmark::DoNotOptimize(DataMgr::Instance().ExpertGameData.get());
    }
}
BENCHMARK(BM_SaveBoard)->Unit(benchmark::kMicrosecond);

// Each iteration rebuilds the board from its record: the record checked
// against the layout, the cells, equations and tiles, every tile at its
// saved place.
void BM_RestoreBoard(benchmark::State& state) {
    DeskMgr* desk = HalfPlacedBoard();
    if (!desk) {
        state.SkipWithError("no shipped Expert board");
        return;
    }
    desk->SaveData();
    const Save::GameData record = *DataMgr::Instance().ExpertGameData;
    for (auto _ : state) {
        if (!desk->GenerateTable(record, equalitys::GameMode::Master)) {
            state.SkipWithError("the record was not restored");
            break;
        }
        benchmark::DoNotOptimize(desk->DigitalAreList.size());
    }
}
BENCHMARK(BM_RestoreBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
