/*
 * Builds a sound by adding notes and filtered noise, sample by sample, into one buffer of doubles,
 * then shaping that buffer as a whole. Both kinds of sound reach the buffer through one mixing
 * step, which wraps or drops whatever falls outside the clip, so a caller may place a sound across
 * the end. Nothing limits the level until the conversion to 16 bits, which clamps. Peak scaling
 * therefore belongs after the mixing and the room, since both change the level.
 */
#include "tools/soundgen/Clip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/soundgen/Random.h"
#include "tools/soundgen/Room.h"

namespace soundgen {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kMinAttack = 0.001;
// Partials this close to half the sample rate are left out rather than folded back.
constexpr double kHighestShare = 0.45;

// The level of an envelope `t` seconds into a sound: raised-cosine rise over
// `attack`, exponential fall with time constant `decay` (0: none), raised-cosine
// fade over the last `release` of `length`.
double Envelope(double t, double attack, double decay, double length, double release) {
    // A zero attack still rises over 1 ms, which also keeps the division below from being by zero.
    attack = std::max(attack, kMinAttack);
    double level = t < attack ? 0.5 - 0.5 * std::cos(kPi * t / attack) : 1.0;
    if (decay > 0) level *= std::exp(-t / decay);
    const double fadeFrom = length - release;
    // Past `length` the cosine would climb again, so the level is held at 0 there.
    if (release > 0 && t > fadeFrom)
        level *= t >= length ? 0.0 : 0.5 + 0.5 * std::cos(kPi * (t - fadeFrom) / release);
    return level;
}

// One sample of a band-pass filter in the trapezoidal state-variable form,
// which stays stable while its centre sweeps. Unity gain at the centre.
class BandPass {
public:
    double Process(double in, double centre, double q, int rate) {
        // The tangent runs to infinity at half the sample rate; the cap stops the centre at 9922.5
        // Hz for a rate of 22050.
        const double g = std::tan(kPi * std::min(centre, kHighestShare * rate) / rate);
        const double k = 1.0 / q;
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double a2 = g * a1;
        const double a3 = g * a2;
        const double v3 = in - ic2_;
        const double v1 = a1 * ic1_ + a2 * v3;
        const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
        // Both states update only after v1 and v2 are computed, because each of those needs the
        // old pair.
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        return k * v1;
    }

private:
    double ic1_ = 0;
    double ic2_ = 0;
};

}  // namespace

Clip::Clip(int rate, double seconds, bool looping)
    : rate_(rate),
      looping_(looping),
      samples_(static_cast<size_t>(std::max(0L, std::lround(seconds * rate))), 0.0) {}

void Clip::Mix(int64_t index, double value) {
    const auto n = static_cast<int64_t>(samples_.size());
    if (n == 0) return;
    if (looping_) {
        // The remainder keeps the sign of the index: with n = 10, -1 stays -1 and becomes 9 below.
        // A sound longer than the loop wraps as often as it needs.
        index %= n;
        if (index < 0) index += n;
    } else if (index < 0 || index >= n) {
        return;
    }
    samples_[static_cast<size_t>(index)] += value;
}

void Clip::Add(double at, const Tone& tone) {
    const auto start = static_cast<int64_t>(std::lround(at * rate_));
    const auto count = static_cast<int64_t>(std::ceil(tone.length * rate_));
    const double endFrequency = tone.endFrequency > 0 ? tone.endFrequency : tone.frequency;
    // Partials are judged by the top of the glide, so one is in or out for the whole note and
    // never switches midway.
    const double highest = std::max(tone.frequency, endFrequency);

    std::vector<double> voices{1.0};
    if (tone.detune > 0) voices = {1.0, 1.0 + tone.detune, 1.0 - tone.detune};
    // Detuned voices drift out of step and add roughly as power, so three of them each get 1/√3,
    // about 0.58, of the gain.
    const double voiceGain = tone.gain / std::sqrt(static_cast<double>(voices.size()));

    for (double voice : voices) {
        double phase = 0;
        for (int64_t i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / rate_;
            // Decay is passed as 0 because each partial falls at its own speed below: decay 1.1
            // with factor 4 gives a time constant of 0.275 s.
            const double env = Envelope(t, tone.attack, 0, tone.length, tone.release);
            double sum = 0;
            for (const auto& p : tone.partials) {
                if (p.ratio * highest * voice >= kHighestShare * rate_) continue;
                const double fall = tone.decay > 0 ? std::exp(-t * p.decayFactor / tone.decay) : 1;
                sum += p.gain * fall * std::sin(p.ratio * phase);
            }
            Mix(start + i, voiceGain * env * sum);
            // The glide is even in pitch: from 200 to 800 Hz it passes 400 halfway. Summing phase
            // step by step keeps the wave continuous while the frequency moves.
            const double f =
                tone.frequency * std::pow(endFrequency / tone.frequency, t / tone.length);
            phase += 2 * kPi * f * voice / rate_;
        }
    }
}

void Clip::Add(double at, const NoiseBurst& noise) {
    const auto start = static_cast<int64_t>(std::lround(at * rate_));
    const auto count = static_cast<int64_t>(std::ceil(noise.length * rate_));
    Random random(noise.seed);
    BandPass band;
    for (int64_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate_;
        const double centre =
            noise.bandFrom * std::pow(noise.bandTo / noise.bandFrom, t / noise.length);
        const double filtered = band.Process(random.Between(-1, 1), centre, noise.q, rate_);
        const double env = Envelope(t, noise.attack, noise.decay, noise.length, noise.release);
        Mix(start + i, noise.gain * env * filtered);
    }
}

void Clip::AddRoom(double mix, double seconds) {
    const std::vector<double> dry = samples_;
    Room room(rate_, seconds);
    // A loop goes round once first, so its start already carries its end's tail.
    if (looping_)
        for (double s : dry) room.Process(s);
    // The buffer keeps its length, so a one-shot loses any echo past its end.
    for (size_t i = 0; i < dry.size(); ++i) samples_[i] += mix * room.Process(dry[i]);
}

void Clip::FadeOutEnd(double seconds) {
    const auto count = std::min(samples_.size(), static_cast<size_t>(std::lround(seconds * rate_)));
    if (count == 0) return;
    const size_t from = samples_.size() - count;
    // Counting from i + 1 brings the last sample to zero: four samples are scaled by about 0.85,
    // 0.5, 0.15 and 0.
    for (size_t i = 0; i < count; ++i)
        samples_[from + i] *= 0.5 + 0.5 * std::cos(kPi * static_cast<double>(i + 1) / count);
}

void Clip::StartAtRisingZero() {
    const size_t n = samples_.size();
    if (!looping_ || n < 2) return;
    auto rising = [&](size_t k) { return samples_[(k + n - 1) % n] < 0 && samples_[k] >= 0; };
    // The rising crossing nearest the start, looking both ways round the loop.
    for (size_t d = 0; d < n; ++d) {
        // With n = 10 and d = 3 this tries 3, then 7, which is three before the start. A loop with
        // no crossing, such as silence, is left as it was.
        for (size_t k : {d, (n - d) % n}) {
            if (!rising(k)) continue;
            std::rotate(samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(k),
                        samples_.end());
            return;
        }
    }
}

void Clip::NormalisePeak(double dbfs) {
    double peak = 0;
    for (double s : samples_) peak = std::max(peak, std::abs(s));
    // Silence has no peak to scale by, and dividing by it would fill the clip with NaN.
    if (peak == 0) return;
    const double scale = std::pow(10.0, dbfs / 20.0) / peak;
    for (double& s : samples_) s *= scale;
}

std::vector<int16_t> Clip::Pcm() const {
    std::vector<int16_t> pcm;
    pcm.reserve(samples_.size());
    for (double s : samples_) {
        // Clamping comes before the cast, as converting an out-of-range double to an integer is
        // undefined.
        const double v = std::clamp(std::round(s * 32767.0), -32767.0, 32767.0);
        pcm.push_back(static_cast<int16_t>(v));
    }
    return pcm;
}

}  // namespace soundgen
