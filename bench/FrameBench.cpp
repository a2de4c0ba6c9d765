// One headless frame of a busy scene: 2,000 objects each with a component
// that does a little work every frame, 50 routines and 300 running tweens,
// against the same per-object work done in a flat loop with no engine.
// Targets: at most 0.5 ms a frame, and at most 3 times the flat loop.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/RoutineRunner.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr int kObjects = 2000;
constexpr int kRoutines = 50;
constexpr int kTweens = 300;
constexpr float kStep = 1.0f / 60;

// A damped spring that flips its target when it arrives: branchy enough
// that neither side turns into a vector loop.
struct Spring {
    float x = 0, v = 0, target = 1;
};

inline void Work(Spring& s, float dt) {
    s.v += (s.target - s.x) * 40.0f * dt;
    s.v *= 0.9f;
    s.x += s.v * dt;
    if (std::fabs(s.x - s.target) < 0.001f) s.target = -s.target;
}

class Ticker : public engine::Component {
public:
    Spring spring;

protected:
    void OnUpdate() override { Work(spring, Time().deltaTime); }
};

engine::Routine Pulse(Spring* s) {
    for (;;) {
        Work(*s, engine::Component::Time().deltaTime);
        co_await engine::NextFrame();
    }
}

void RunFrames(benchmark::State& state, int tweens) {
    engine::Engine::ResetForTests();
    engine::Engine& engine = engine::Engine::Get();
    engine::SceneObject* root = engine::CreateObject("Root");
    std::vector<Ticker*> tickers;
    for (int i = 0; i < kObjects; ++i)
        tickers.push_back(engine::CreateObject("T", root)->AddComponent<Ticker>());
    std::vector<Spring> routineSprings(kRoutines);
    for (int i = 0; i < kRoutines; ++i) engine::StartRoutine(tickers[i], Pulse(&routineSprings[i]));
    for (int i = 0; i < tweens; ++i)
        engine::tween::AnchorMove(tickers[i]->Object(), {100, 200}, 1.0f + i * 0.01f)
            .SetLoops(-1, engine::LoopType::Yoyo);
    engine.Tick(kStep);  // first ticks and tween starts out of the way
    for (auto _ : state) engine.Tick(kStep);
    benchmark::DoNotOptimize(tickers[0]->spring.x);
    state.counters["routines"] = engine::RoutineRunner::Get().RunningCount();
    engine::Engine::ResetForTests();
}

void BM_FrameUpdate(benchmark::State& state) {
    RunFrames(state, kTweens);
}
BENCHMARK(BM_FrameUpdate)->Unit(benchmark::kMicrosecond);

// The same frame with no tweens, to tell the frame loop's share from theirs.
void BM_FrameUpdateWithoutTweens(benchmark::State& state) {
    RunFrames(state, 0);
}
BENCHMARK(BM_FrameUpdateWithoutTweens)->Unit(benchmark::kMicrosecond);

void BM_FrameUpdateBaseline(benchmark::State& state) {
    std::vector<Spring> springs(kObjects + kRoutines);
    // Stand-ins for the tweens: an eased value written to a position of an
    // object of its own, as the tweens move their objects' positions.
    struct Move {
        float elapsed = 0, length = 1;
        engine::Vec2 from{0, 0}, to{100, 200};
    };
    std::vector<Move> moves(kTweens);
    std::vector<engine::Vec2> positions(kTweens);
    for (int i = 0; i < kTweens; ++i) moves[i].length = 1.0f + i * 0.01f;
    for (auto _ : state) {
        for (Spring& s : springs) Work(s, kStep);
        for (int i = 0; i < kTweens; ++i) {
            Move& m = moves[i];
            m.elapsed = std::fmod(m.elapsed + kStep, 2 * m.length);
            float t = m.elapsed / m.length;
            if (t > 1) t = 2 - t;
            t = 1 - (1 - t) * (1 - t);
            positions[i] = m.from + (m.to - m.from) * t;
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(springs[0].x);
}
BENCHMARK(BM_FrameUpdateBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace
