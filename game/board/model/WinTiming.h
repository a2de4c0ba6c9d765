#pragma once
// The clock of a won board's sequence: when each cell turns in the win sweep
// and how long the coin reward takes to fly, from the counts of the board.

#include <algorithm>

namespace boardmodel {

// When a cell turns in the win sweep, in seconds from the sweep's start:
// the nearest cell at `delay` + 0.4 s, the farthest 0.4 s later, in between
// by the squared distance `far` from the winning tile over the largest one,
// `farthest`. A board whose cells all lie on the tile turns at once.
inline float SweepStart(float far, float farthest, float delay) {
    const float ratio = farthest > 0 ? std::clamp(far / farthest, 0.0f, 1.0f) : 0.0f;
    return delay + 0.4f + ratio * 0.4f;
}

// How long a swept cell takes to turn to the sweep's colour, and to turn back.
constexpr float kSweepTurn = 0.15f;
constexpr float kSweepBack = 0.25f;

// The coin pieces that fly for the template's count: at least one, which is
// then both the first and the last.
inline int CoinPieces(int coinCount) {
    return std::max(1, coinCount);
}

// Seconds from the coin message's start to the last piece's arrival: the
// message's 1 s, then the pieces 0.1 s apart, each bursting for 0.8 s,
// flying 0.6 s and bouncing 0.12 s on the counter.
inline float CoinRewardSeconds(int coinCount) {
    return 1.0f + 0.1f * static_cast<float>(CoinPieces(coinCount) - 1) + 0.8f + 0.6f + 0.12f;
}

}  // namespace boardmodel
