#pragma once
// A burst of band-passed noise: the stuff of clicks, whooshes and crackles.

#include <cstdint>

namespace soundgen {

struct NoiseBurst {
    double gain = 1;
    double attack = 0.001;
    // Time constant of the exponential fall in seconds; 0 sustains.
    double decay = 0.01;
    double length = 0.05;
    double release = 0.005;
    // Centre of the band in Hz at the start and at the end (an exponential sweep).
    double bandFrom = 3000;
    double bandTo = 3000;
    // Sharpness of the band: low values pass a wide band.
    double q = 0.8;
    uint64_t seed = 1;
};

}  // namespace soundgen
