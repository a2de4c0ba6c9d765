/*
 * Builds the whole wobble once, as points with zero at both ends, and afterwards only interpolates
 * between neighbours, so sampling draws no random numbers and may jump about in time.
 */
#include "engine/tween/Shake.h"

#include <algorithm>
#include <cmath>

namespace engine {

Shake::Shake(float seconds, const ShakeSettings& s, uint32_t seed) {
    // Xorshift maps zero to zero for ever, so a zero seed is replaced.
    uint32_t state = seed ? seed : 1;
    auto uniform = [&state] {  // xorshift32 in 0..1
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 4294967296.0f;
    };
    // With vibrato 10 over 0.3 s there are 3 swings and so 4 points; fading scales the inner two
    // by 1 and 2/3.
    const int swings = std::max(2, static_cast<int>(std::lround(std::max(0, s.vibrato) * seconds)));
    const float randomness = std::clamp(s.randomness, 0.0f, 180.0f);
    constexpr float kToRadians = 3.14159265358979f / 180.0f;
    points_.reserve(swings + 1);
    points_.push_back({});
    float angle = uniform() * 360;
    for (int k = 1; k < swings; ++k) {
        if (k > 1) angle += 180 + (uniform() * 2 - 1) * randomness;
        const float size = s.fadeOut ? 1 - static_cast<float>(k - 1) / swings : 1;
        const float a = angle * kToRadians;
        points_.push_back({std::cos(a) * s.strength.x * size, std::sin(a) * s.strength.y * size,
                           (uniform() * 2 - 1) * s.strength.z * size});
    }
    points_.push_back({});
}

Vec3 Shake::At(float p) const {
    if (points_.size() < 2) return {};
    const float segments = static_cast<float>(points_.size() - 1);
    const float x = std::clamp(p, 0.0f, 1.0f) * segments;
    // At p = 1 the index would be the last point, which has no successor; the cap keeps the last
    // segment and f becomes 1.
    const size_t i = std::min(static_cast<size_t>(x), points_.size() - 2);
    const float f = x - static_cast<float>(i);
    return points_[i] + (points_[i + 1] - points_[i]) * f;
}

}  // namespace engine
