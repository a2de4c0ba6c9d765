#pragma once
// The generator's random numbers: a small fixed algorithm (SplitMix64), so a
// seed gives the same boards on every machine and with every standard library.

#include <cstdint>
#include <utility>
#include <vector>

namespace boardmodel {

// A seeded stream of random numbers.
class LevelRandom {
public:
    explicit LevelRandom(uint64_t seed) : state_(seed) {}

    // The next raw 64-bit number.
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A whole number in [lo, hi]; lo when the range is empty.
    int Between(int lo, int hi) {
        if (hi <= lo) return lo;
        return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1));
    }
    // True with probability numerator / denominator.
    bool Chance(int numerator, int denominator) { return Between(1, denominator) <= numerator; }
    // Puts `items` in a random order.
    template <typename T>
    void Shuffle(std::vector<T>& items) {
        for (size_t i = items.size(); i > 1; --i)
            std::swap(items[i - 1], items[Between(0, static_cast<int>(i) - 1)]);
    }

private:
    uint64_t state_;
};

}  // namespace boardmodel
