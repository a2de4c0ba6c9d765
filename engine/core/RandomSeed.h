#pragma once
// Seeds for the game's random draws (recipes, daily tasks, hints, messages).
// Each is fresh from the device, unless a run that must repeat itself (random
// play, a replayed fault) fixes them first: then the n-th seed asked for is
// the same number in every run.
//
//   std::mt19937 random{engine::RandomSeed()};
//   engine::FixRandomSeeds(7);  // before the game comes up

#include <cstdint>

namespace engine {

// The next seed: from the device, or the next of the fixed sequence.
std::uint32_t RandomSeed();

// Makes every later seed come from a sequence fixed by `seed`.
void FixRandomSeeds(std::uint64_t seed);

}  // namespace engine
