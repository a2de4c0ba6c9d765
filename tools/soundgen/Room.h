#pragma once
// A small, soft room: four damped feedback combs in parallel into two
// all-passes (the classic Schroeder arrangement). Enough to give chimes and
// pads a tail without smearing them.

#include <cstddef>
#include <vector>

namespace soundgen {

class Room {
public:
    // A room for `rate` samples per second whose tail falls by 60 dB in `seconds`.
    Room(int rate, double seconds);

    // The room's answer to the next input sample (the wet sound only).
    double Process(double in);

private:
    struct Comb {
        std::vector<double> line;
        size_t pos = 0;
        double feedback = 0;
        double damped = 0;
    };
    struct AllPass {
        std::vector<double> line;
        size_t pos = 0;
    };

    std::vector<Comb> combs_;
    std::vector<AllPass> allPasses_;
};

}  // namespace soundgen
