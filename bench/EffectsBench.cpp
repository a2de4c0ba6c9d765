// The heaviest frame of a win: the result screen's celebration at its peak
// (side bursts, streamers, confetti falling and the centre sparks all in the
// air) with the eight coins of a board's win flying, drawn offscreen with the
// software renderer at 1080 x 1920, and the frame's tick (particles, tweens).
//
// Target: BM_WinCelebrationFrame at most 8 ms (half a 60 Hz frame).
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/boot/GameComponents.h"
#include "game/effects/Coin.h"
#include "game/effects/CoinFlight.h"
#include "game/effects/GameWinParticle.h"

namespace {

constexpr int kW = 1080, kH = 1920;
constexpr float kFrame = 1.0f / 60;

void BM_WinCelebrationFrame(benchmark::State& state) {
    engine::SetLogToStderr(false);
    engine::Engine::ResetForTests();
    engine::Engine::Get().MainCamera().SetScreenSize({kW, kH});
    RegisterGameComponents();
    Coin::SeedRandom(1);
    engine::SceneObject* canvas = engine::CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::SceneObject* page = engine::CreateObject("Page", canvas);
    page->rect().SetAnchors({0, 0}, {1, 1});
    page->rect().SetSizeDelta({0, 0});
    page->AddComponent<engine::Image>()->SetColor({0.965f, 0.965f, 0.965f, 1});
    engine::SceneObject* o = engine::Resources::Instantiate("prefab/GameWinParticle", canvas);
    auto* win = o ? o->GetComponent<GameWinParticle>() : nullptr;
    if (!win) {
        state.SkipWithError("no celebration template");
        return;
    }
    engine::SceneObject* base = engine::CreateObject("CoinBase", canvas);
    base->rect().SetAnchoredPosition({300, 820});
    engine::SceneObject* pool = engine::CreateObject("DigAre", canvas);
    pool->rect().SetAnchoredPosition({0, -620});

    engine::OffscreenTarget target(kW, kH);
    // The peak: every system has burst and the coins are mid-flight.
    win->StartParticle();
    CoinFlight coins;
    coins.Fly(CoinFlight::ForBoardWin(pool, base, nullptr, 8));
    for (float t = 0; t < 0.85f; t += kFrame) engine::Engine::Get().Tick(kFrame);
    target.Draw();  // textures made once, as on the screen
    size_t particles = 0;
    for (engine::ParticleSystem* ps : win->Systems()) particles += ps->particles().size();

    for (auto _ : state) {
        // The tick runs at no time step, so the peak stays the peak.
        engine::Engine::Get().Tick(0);
        target.Draw();
        benchmark::DoNotOptimize(target.PixelAt(kW / 2, kH / 2));
    }
    state.counters["particles"] = static_cast<double>(particles);
    state.counters["triangles"] = target.renderer().stats().triangles;
    engine::Engine::ResetForTests();
}
BENCHMARK(BM_WinCelebrationFrame)->Unit(benchmark::kMillisecond);

}  // namespace
