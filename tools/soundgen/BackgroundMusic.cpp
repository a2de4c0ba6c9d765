#include "tools/soundgen/BackgroundMusic.h"

#include <array>

namespace soundgen {

namespace {

constexpr int kRate = 22050;
// 75 beats a minute is 17640 samples a beat: every note lands on a whole sample.
constexpr double kBeat = 60.0 / 75.0;
constexpr int kBeatsPerBar = 4;
constexpr int kBars = 8;

struct Bar {
    // Bass note and the beat it changes on (a second bass note from then on; 0: none).
    int bass;
    int secondBass;
    int secondBassBeat;
    // Pad voicing: four notes, and a second voicing from the same beat.
    std::array<int, 4> pad;
    std::array<int, 4> secondPad;
};

// Cmaj7 Am7 Fmaj7 G6 | Cmaj7 Em7 Fmaj7 Dm7-G, round to Cmaj7 again.
const Bar kBarsOfLoop[kBars] = {
    {48, 0, 0, {52, 55, 59, 62}, {}}, {45, 0, 0, {52, 55, 60, 64}, {}},
    {41, 0, 0, {53, 57, 60, 64}, {}}, {43, 0, 0, {50, 55, 59, 64}, {}},
    {48, 0, 0, {52, 55, 59, 64}, {}}, {40, 0, 0, {50, 55, 59, 62}, {}},
    {41, 0, 0, {53, 57, 60, 64}, {}}, {38, 43, 2, {50, 53, 57, 60}, {50, 55, 59, 62}},
};

struct MelodyNote {
    double beat;  // from the start of the loop
    int note;
    double beats;
};

// A slow pentatonic line, mostly half notes, breathing at the ends of phrases.
const MelodyNote kMelody[] = {
    {0, 76, 2},    {2, 79, 1},      {3, 76, 1},   // bar 1
    {4, 72, 2},    {6, 69, 2},                    // bar 2
    {8, 72, 1},    {9, 74, 1},      {10, 76, 2},  // bar 3
    {12, 74, 3},   {15, 67, 1},                   // bar 4
    {16, 76, 1.5}, {17.5, 79, 0.5}, {18, 81, 2},  // bar 5
    {20, 79, 2},   {22, 76, 1},     {23, 74, 1},  // bar 6
    {24, 72, 2},   {26, 76, 1},     {27, 74, 1},  // bar 7
    {28, 74, 2},                                  // bar 8
};

// A warm, rounded pad: harmonics falling as 1/n^2, like a soft triangle.
const std::vector<Partial> kPad = {{1, 1, 1},    {2, 0.25, 1}, {3, 0.11, 1},
                                   {4, 0.06, 1}, {5, 0.04, 1}, {6, 0.03, 1}};
// A soft electric-piano bell for the melody.
const std::vector<Partial> kKeys = {{1, 1, 1}, {2, 0.3, 2}, {3, 0.1, 3}, {4, 0.04, 4}};
const std::vector<Partial> kBass = {{1, 1, 1}, {2, 0.3, 1.5}, {3, 0.08, 2}};
const std::vector<Partial> kMusicBox = {{1, 1, 1}, {3, 0.15, 2.5}, {5.1, 0.05, 4}};

void AddPad(Clip& clip, double at, double beats, const std::array<int, 4>& notes) {
    for (int n : notes)
        clip.Add(at, Tone{.frequency = NoteHz(n),
                          .gain = 0.09,
                          .attack = 0.6,
                          .decay = 0,
                          .length = beats * kBeat + 1.2,
                          .release = 1.4,
                          .detune = 0.0015,
                          .partials = kPad});
}

void AddBass(Clip& clip, double at, double beats, int note) {
    clip.Add(at, Tone{.frequency = NoteHz(note),
                      .gain = 0.22,
                      .attack = 0.03,
                      .decay = 1.6,
                      .length = beats * kBeat + 0.4,
                      .release = 0.6,
                      .partials = kBass});
}

}  // namespace

Clip BackgroundMusic::Make() {
    Clip clip(kRate, kBars * kBeatsPerBar * kBeat, true);
    for (int b = 0; b < kBars; ++b) {
        const Bar& bar = kBarsOfLoop[b];
        const double at = b * kBeatsPerBar * kBeat;
        const int split = bar.secondBass != 0 ? bar.secondBassBeat : kBeatsPerBar;
        AddBass(clip, at, split, bar.bass);
        if (bar.secondBass != 0)
            AddBass(clip, at + split * kBeat, kBeatsPerBar - split, bar.secondBass);
        const bool twoChords = bar.secondPad[0] != 0;
        AddPad(clip, at, twoChords ? split : kBeatsPerBar, bar.pad);
        if (twoChords) AddPad(clip, at + split * kBeat, kBeatsPerBar - split, bar.secondPad);

        // The second half adds a quiet eighth-note arpeggio of the chord, an octave up.
        if (b >= kBars / 2) {
            for (int e = 0; e < kBeatsPerBar * 2; ++e) {
                const auto& chord = twoChords && e >= split * 2 ? bar.secondPad : bar.pad;
                const int note =
                    chord[static_cast<size_t>((e % 2 == 0 ? e / 2 : 3 - e / 2) % 4)] + 12;
                clip.Add(at + e * kBeat / 2, Tone{.frequency = NoteHz(note),
                                                  .gain = e % 2 == 0 ? 0.07 : 0.05,
                                                  .attack = 0.004,
                                                  .decay = 0.35,
                                                  .length = 1.2,
                                                  .release = 0.4,
                                                  .partials = kMusicBox});
            }
        }
    }
    for (const auto& m : kMelody)
        clip.Add(m.beat * kBeat, Tone{.frequency = NoteHz(m.note),
                                      .gain = 0.26,
                                      .attack = 0.012,
                                      .decay = 1.1,
                                      .length = m.beats * kBeat + 0.9,
                                      .release = 0.5,
                                      .partials = kKeys});
    clip.AddRoom(0.35, 2.2);
    clip.StartAtRisingZero();
    clip.NormalisePeak(-13);
    return clip;
}

}  // namespace soundgen
