#pragma once
// A pitched note as the synthesiser plays it: a sum of sine partials under
// one envelope (soft raised-cosine attack, exponential decay, release).

#include <cmath>
#include <vector>

namespace soundgen {

// One partial of a tone: its frequency as a multiple of the note's, its level,
// and how many times faster than the note it dies away.
struct Partial {
    double ratio = 1;
    double gain = 1;
    double decayFactor = 1;
};

struct Tone {
    // Pitch in Hz at the start of the note.
    double frequency = 440;
    // Pitch in Hz the note glides to (exponentially) over its length; 0 keeps it.
    double endFrequency = 0;
    double gain = 1;
    // Seconds of the raised-cosine rise; never below a millisecond, so no note clicks in.
    double attack = 0.004;
    // Time constant of the exponential fall in seconds; 0 sustains.
    double decay = 0.3;
    // Seconds the note lasts, release included.
    double length = 0.5;
    // Seconds of the raised-cosine fade to silence at the end of the length.
    double release = 0.05;
    // Sounds a second copy this fraction sharp and a third as flat (a soft
    // chorus for pads); 0 plays the note once.
    double detune = 0;
    std::vector<Partial> partials{{1, 1, 1}};
};

// The pitch in Hz of a MIDI note number (69 is the A at 440 Hz).
inline double NoteHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

}  // namespace soundgen
