/*
 * Hands out a device-drawn seed until one is fixed, then the mixed values of an atomic counter
 * stepped by a constant.
 */
#include "engine/core/RandomSeed.h"

#include <atomic>
#include <random>

namespace engine {

namespace {

std::atomic<bool> fixed{false};
std::atomic<std::uint64_t> state{0};

// SplitMix64: well-spread seeds from consecutive states.
std::uint64_t Mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

}  // namespace

std::uint32_t RandomSeed() {
    if (!fixed.load()) return std::random_device{}();
    return static_cast<std::uint32_t>(Mix(state.fetch_add(0x9e3779b97f4a7c15ULL)));
}

void FixRandomSeeds(std::uint64_t seed) {
    state.store(Mix(seed));
    // Set last, so a reader that sees the flag also finds the new state.
    fixed.store(true);
}

}  // namespace engine
