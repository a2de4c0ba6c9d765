// The cost of the UI layer in frames where nothing happens, and of finding
// what the pointer is on, over a screen as busy as the calendar: twelve
// month pages of 42 day cells (image, button, text) in grids, inside a
// paged list, under a canvas group.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagedScrollSnap.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

void BuildCalendar() {
    Engine::ResetForTests();
    SceneObject* canvas = CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    CreateObject("EventSystem")->AddComponent<EventSystem>();
    SceneObject* panel = CreateObject("DailyPanel", canvas);
    panel->rect().SetSizeDelta({1080, 1400});
    panel->AddComponent<CanvasGroup>();
    panel->AddComponent<Image>();
    SceneObject* scroll = CreateObject("TableScroll", panel);
    scroll->rect().SetSizeDelta({1000, 1000});
    scroll->AddComponent<Image>();
    scroll->AddComponent<RectMask>();
    SceneObject* content = CreateObject("Content", scroll);
    for (int month = 0; month < 12; ++month) {
        SceneObject* page = CreateObject("Page" + std::to_string(month), content);
        auto* grid = page->AddComponent<GridLayoutGroup>();
        grid->SetCellSize({130, 130});
        grid->SetSpacing({8, 8});
        grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
        grid->SetConstraintCount(7);
        for (int day = 0; day < 42; ++day) {
            SceneObject* cell = CreateObject("Day", page);
            cell->AddComponent<Image>();
            cell->AddComponent<Button>();
            SceneObject* label = CreateObject("Num", cell);
            label->AddComponent<Text>()->SetText(std::to_string(day + 1));
        }
    }
    scroll->AddComponent<PagedScrollSnap>()->SetStartingPanel(11);
    Engine::Get().Tick(1.0f / 60);
}

// A frame in which nothing changed.
void BM_UiIdleFrame(benchmark::State& state) {
    BuildCalendar();
    for (auto _ : state) Engine::Get().Tick(1.0f / 60);
    Engine::ResetForTests();
}
BENCHMARK(BM_UiIdleFrame);

// Finding the top-most target under the pointer on that screen.
void BM_UiRaycast(benchmark::State& state) {
    BuildCalendar();
    for (auto _ : state) benchmark::DoNotOptimize(EventSystem::RaycastTop({540, 960}));
    Engine::ResetForTests();
}
BENCHMARK(BM_UiRaycast);

}  // namespace
