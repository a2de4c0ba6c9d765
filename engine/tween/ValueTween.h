#pragma once
// A tween of one value read by `Get` and written by `Set` (any callables),
// interpolated from the value at the start to the end value. The common
// tween: the callables are inlined, so a frame costs one virtual call.

#include "engine/core/Math.h"
#include "engine/tween/TweenNode.h"

namespace engine {

// Interpolation of the value kinds a tween can animate; p may leave 0..1.
namespace tween {
inline float Lerp(float a, float b, float p) {
    return a + (b - a) * p;
}
int Lerp(int a, int b, float p);
inline Vec2 Lerp(Vec2 a, Vec2 b, float p) {
    return a + (b - a) * p;
}
inline Vec3 Lerp(Vec3 a, Vec3 b, float p) {
    return a + (b - a) * p;
}
inline Color Lerp(Color a, Color b, float p) {
    return {Lerp(a.r, b.r, p), Lerp(a.g, b.g, p), Lerp(a.b, b.b, p), Lerp(a.a, b.a, p)};
}
inline float Add(float a, float b) {
    return a + b;
}
inline int Add(int a, int b) {
    return a + b;
}
inline Vec2 Add(Vec2 a, Vec2 b) {
    return a + b;
}
inline Vec3 Add(Vec3 a, Vec3 b) {
    return a + b;
}
inline Color Add(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
}  // namespace tween

template <typename T, typename Get, typename Set>
class ValueTween final : public TweenNode {
public:
    ValueTween(Get get, Set set, T end, double seconds)
        : duration_(seconds), set_(std::move(set)), get_(std::move(get)), end_(end) {}

    double LoopDuration() const override { return duration_; }

protected:
    void Capture() override {
        from_ = get_();
        to_ = relative ? tween::Add(from_, end_) : end_;
    }
    void Render(long long loop, double loopTime, bool) override {
        // No check of the target here: the manager kills the top tween,
        // which holds every link of the tweens inside it, before it moves.
        float p = EasedProgress(loop, loopTime, duration_);
        if (loopType == LoopType::Incremental) p += static_cast<float>(loop);
        set_(tween::Lerp(from_, to_, p));
    }

private:
    // What a frame reads first, then what only the start reads.
    double duration_;
    T from_{}, to_{};
    Set set_;
    Get get_;
    T end_;
};

}  // namespace engine
