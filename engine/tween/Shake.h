#pragma once
// The random wobble of a shake: a zig-zag of offsets around the start value
// that always ends back at it. The same seed gives the same shake.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct ShakeSettings {
    Vec3 strength{1, 1, 0};  // the largest offset along each axis
    int vibrato = 10;        // swings per second
    float randomness = 90;   // degrees each swing may turn away from straight back
    bool fadeOut = true;     // swings shrink towards the end
    uint32_t seed = 0;       // 0: the tween manager's next seed
};

class Shake {
public:
    Shake() = default;
    Shake(float seconds, const ShakeSettings& settings, uint32_t seed);
    // The offset at progress p (0 and 1 give no offset).
    Vec3 At(float p) const;

private:
    std::vector<Vec3> points_;  // from the start (no offset) to the end (no offset)
};

}  // namespace engine
