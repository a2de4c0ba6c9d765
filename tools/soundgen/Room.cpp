#include "tools/soundgen/Room.h"

#include <cmath>

namespace soundgen {

namespace {

// Comb and all-pass lengths in milliseconds, mutually far from whole ratios
// so their echoes do not pile up into a pitch.
constexpr double kCombMs[] = {29.7, 37.1, 41.1, 43.7};
constexpr double kAllPassMs[] = {5.0, 1.7};
constexpr double kAllPassGain = 0.6;
// How much each comb's feedback is low-passed: high sounds die sooner.
constexpr double kDamping = 0.35;

size_t Samples(int rate, double ms) {
    return static_cast<size_t>(std::lround(ms * 0.001 * rate));
}

}  // namespace

Room::Room(int rate, double seconds) {
    for (double ms : kCombMs) {
        Comb c;
        c.line.assign(Samples(rate, ms), 0.0);
        // Each trip round the comb costs the share of 60 dB its delay is of the tail.
        c.feedback = std::pow(10.0, -3.0 * (ms * 0.001) / seconds);
        combs_.push_back(std::move(c));
    }
    for (double ms : kAllPassMs)
        allPasses_.push_back({std::vector<double>(Samples(rate, ms), 0.0)});
}

double Room::Process(double in) {
    double out = 0;
    for (auto& c : combs_) {
        const double delayed = c.line[c.pos];
        c.damped = delayed * (1 - kDamping) + c.damped * kDamping;
        c.line[c.pos] = in + c.damped * c.feedback;
        c.pos = (c.pos + 1) % c.line.size();
        out += delayed;
    }
    out *= 1.0 / static_cast<double>(combs_.size());
    for (auto& a : allPasses_) {
        const double delayed = a.line[a.pos];
        const double fed = out + delayed * kAllPassGain;
        a.line[a.pos] = fed;
        a.pos = (a.pos + 1) % a.line.size();
        out = delayed - fed * kAllPassGain;
    }
    return out;
}

}  // namespace soundgen
