#pragma once
// A sound being made: mono samples in [-1, 1] at one sample rate. Notes and
// noise are mixed in at a time; a looping clip wraps whatever runs past its
// end round to its start, so the loop joins as smoothly as anywhere inside it.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/soundgen/NoiseBurst.h"
#include "tools/soundgen/Tone.h"

namespace soundgen {

class Clip {
public:
    // `seconds` is the clip's whole length; a looping clip plays it over and over.
    Clip(int rate, double seconds, bool looping = false);

    int Rate() const { return rate_; }
    bool Looping() const { return looping_; }
    size_t Length() const { return samples_.size(); }
    double Seconds() const { return static_cast<double>(samples_.size()) / rate_; }
    const std::vector<double>& Samples() const { return samples_; }

    // Mixes a note in, starting `at` seconds into the clip.
    void Add(double at, const Tone& tone);
    // Mixes a noise burst in, starting `at` seconds into the clip.
    void Add(double at, const NoiseBurst& noise);

    // Adds a small room: `mix` of reverberated sound dying away over `seconds`
    // (to -60 dB). A looping clip hears its own end echo into its start.
    void AddRoom(double mix, double seconds);

    // Fades the last `seconds` of a one-shot clip to silence.
    void FadeOutEnd(double seconds);
    // Turns a looping clip round so it starts where the wave rises through
    // zero near its start; the music begins without a click and the end still
    // runs into the start unbroken.
    void StartAtRisingZero();
    // Scales the clip so its highest peak sits at `dbfs` (below 0).
    void NormalisePeak(double dbfs);

    // The clip as 16-bit samples, rounded to the nearest step.
    std::vector<int16_t> Pcm() const;

private:
    // Adds `value` at sample `index` counted from the clip's start: wrapped
    // round a loop, dropped past the end of a one-shot.
    void Mix(int64_t index, double value);

    int rate_;
    bool looping_;
    std::vector<double> samples_;
};

}  // namespace soundgen
