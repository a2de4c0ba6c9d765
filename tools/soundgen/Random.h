#pragma once
// The one source of randomness in the sounds: a fixed-seed generator of our
// own (splitmix64), so a rerun writes byte-identical files on any library.

#include <cstdint>

namespace soundgen {

class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}

    // The next raw 64-bit value.
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A value evenly spread over [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    // A value evenly spread over [lo, hi).
    double Between(double lo, double hi) { return lo + (hi - lo) * Unit(); }

private:
    uint64_t state_;
};

}  // namespace soundgen
