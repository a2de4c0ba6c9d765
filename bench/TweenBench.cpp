// The cost of one tween pass: scene objects moved, scaled and faded by
// endless yoyo tweens, a third of them inside sequences, as a busy screen
// has them (the frame benchmark runs 300).
//
// Target: BM_TweenPass/300 well within the frame's 0.5 ms (under 0.1 ms),
// and the cost per tween flat from 300 to 3,000.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace engine;

void BM_TweenPass(benchmark::State& state) {
    Engine::ResetForTests();
    TweenManager::Get().Clear();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        SceneObject* o = CreateObject("o" + std::to_string(i));
        if (i % 3 == 0) {
            Sequence seq = Sequence::Create();
            seq.Append(tween::LocalMove(o, {1, 2, 0}, 0.4f))
                .Join(tween::Scale(o, 1.2f, 0.2f).SetEase(Ease::OutBack))
                .AppendCallback([] {})
                .Append(tween::LocalRotate(o, 15, 0.3f).SetEase(Ease::InOutSine));
            seq.SetLoops(-1, LoopType::Yoyo);
        } else {
            tween::AnchorMove(o, {100, 50}, 0.3f + 0.001f * i).SetLoops(-1, LoopType::Yoyo);
        }
    }
    for (auto _ : state) TweenManager::Get().Update(1.0f / 60, 1.0f / 60);
    state.SetItemsProcessed(state.iterations() * count);
    TweenManager::Get().Clear();
    Engine::ResetForTests();
}
BENCHMARK(BM_TweenPass)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
