#pragma once
// The background music: eight slow bars of soft pad chords, a low bass, a
// simple bell melody and, in the second half, a quiet music-box arpeggio,
// made as one seamless loop.

#include "tools/soundgen/Clip.h"

namespace soundgen {

class BackgroundMusic {
public:
    // The whole loop, mono at 22.05 kHz, peaking at -13 dBFS.
    static Clip Make();
};

}  // namespace soundgen
