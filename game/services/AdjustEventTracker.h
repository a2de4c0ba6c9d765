#pragma once
// A second tracker of win counts with tokens of its own, kept beside
// `AdjustEventHander` for the attribution service's other event set; no
// flow of the game calls it.

#include <array>
#include <set>

class AdjustEventTracker {
public:
    // The counts that send an event.
    static inline const std::set<int> winLimit{10, 20, 50, 120, 250, 500};

    // Sends the count's event when `count` is one of `winLimit`.
    static void LogWinCount(int count);
};
