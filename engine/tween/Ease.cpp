/*
 * Computes easing progress from a few base shapes. EaseValue clamps the time, then picks a formula
 * by the enumerator; most families define only their "in" form, and the "out" and "in-out" forms
 * are derived by mirroring it. Bounce works the other way round, with OutBounce as its base.
 * Nothing is kept between calls.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi / 2;

// Four parabolas of equal steepness, each shifted so that neighbours meet at exactly 1. At t = 1 /
// 2.75 the first gives 1, as 7.5625 is 2.75 squared, and the second gives 0.25 + 0.75. The later
// arcs are narrower and so dip less: to 0.75, 0.9375 and 0.984375.
float OutBounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float InElastic(float t, float amplitude, float period) {
    // The ends are returned exactly, because the fading wave has not fully died out there: its
    // factor is still 2 to the power -10.
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    // Below 1 the amplitude would push 1 / a outside the domain of asin. The shift s makes the
    // sine equal -1 / a at t = 1, so the wave arrives at exactly 1.
    float a = std::max(amplitude, 1.0f);
    float s = period / (2 * kPi) * std::asin(1 / a);
    t -= 1;
    return -(a * std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * kPi / period));
}

float OutElastic(float t, float amplitude, float period) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    float a = std::max(amplitude, 1.0f);
    float s = period / (2 * kPi) * std::asin(1 / a);
    return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
}

// The in-out form of an "in" curve: the first half eases in, the second mirrors it.
template <typename F>
float InOut(float t, F in) {
    // The halves join at 0.5 only if in(1) is 1. For a square, t = 0.25 gives 0.125 and t = 0.75
    // gives 0.875.
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float Power(float t, int n) {
    float r = t;
    for (int i = 1; i < n; ++i) r *= t;
    return r;
}

}  // namespace

float EaseValue(Ease ease, float t, float overshoot, float period) {
    // Must come before the lambda below, which captures t by value.
    t = std::clamp(t, 0.0f, 1.0f);
    // Plays an "in" curve backwards and upside down: for a square at t = 0.25 that is 1 - 0.5625 =
    // 0.4375.
    auto out = [t](auto in) { return 1 - in(1 - t); };
    auto inSine = [](float x) { return 1 - std::cos(x * kHalfPi); };
    auto pow = [](int n) { return [n](float x) { return Power(x, n); }; };
    // The power alone would give about 0.001 at 0, so the start is pinned to 0; OutExpo pins its
    // end for the same reason.
    auto inExpo = [](float x) { return x <= 0 ? 0.0f : std::pow(2.0f, 10 * (x - 1)); };
    auto inCirc = [](float x) { return 1 - std::sqrt(std::max(0.0f, 1 - x * x)); };
    // Negative while x is below overshoot / (overshoot + 1), about 0.63 by default; this is the
    // pull backwards.
    auto inBack = [overshoot](float x) { return x * x * ((overshoot + 1) * x - overshoot); };
    auto inElastic = [overshoot, period](float x) { return InElastic(x, overshoot, period); };
    auto inBounce = [](float x) { return 1 - OutBounce(1 - x); };

    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return inSine(t);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return (1 - std::cos(t * kPi)) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return out(pow(2));
        case Ease::InOutQuad:
            return InOut(t, pow(2));
        case Ease::InCubic:
            return Power(t, 3);
        case Ease::OutCubic:
            return out(pow(3));
        case Ease::InOutCubic:
            return InOut(t, pow(3));
        case Ease::InQuart:
            return Power(t, 4);
        case Ease::OutQuart:
            return out(pow(4));
        case Ease::InOutQuart:
            return InOut(t, pow(4));
        case Ease::InQuint:
            return Power(t, 5);
        case Ease::OutQuint:
            return out(pow(5));
        case Ease::InOutQuint:
            return InOut(t, pow(5));
        case Ease::InExpo:
            return inExpo(t);
        case Ease::OutExpo:
            return t >= 1 ? 1.0f : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return InOut(t, inExpo);
        case Ease::InCirc:
            return inCirc(t);
        case Ease::OutCirc:
            return out(inCirc);
        case Ease::InOutCirc:
            return InOut(t, inCirc);
        case Ease::InBack:
            return inBack(t);
        case Ease::OutBack:
            return out(inBack);
        case Ease::InOutBack: {
            // The in-out form pulls by a larger amount, as the usual tables do.
            float s = overshoot * 1.525f;
            auto in = [s](float x) { return x * x * ((s + 1) * x - s); };
            return InOut(t, in);
        }
        case Ease::InElastic:
            return inElastic(t);
        case Ease::OutElastic:
            return OutElastic(t, overshoot, period);
        case Ease::InOutElastic:
            return InOut(t, inElastic);
        case Ease::InBounce:
            return inBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(t, inBounce);
    }
    // Reached only by a value that is none of the enumerators; it eases linearly.
    return t;
}

}  // namespace engine
