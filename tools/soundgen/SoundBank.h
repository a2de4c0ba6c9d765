#pragma once
// Every sound the game plays, by the name it asks for ("Audio/<name>"), with
// the recipe that makes it. Effects are short, soft and share one palette of
// chimes, ticks and noise; BGM is the looping background music.

#include <string_view>
#include <vector>

#include "tools/soundgen/Clip.h"

namespace soundgen {

struct SoundRecipe {
    // The sound's name; its file is "<name>.wav".
    const char* name;
    // What it sounds like, for --help.
    const char* about;
    Clip (*make)();
};

class SoundBank {
public:
    // All the game's sounds, in the order of the game's sound list.
    static const std::vector<SoundRecipe>& All();
    // The recipe of a sound by its exact name; null when there is none.
    static const SoundRecipe* Find(std::string_view name);
};

}  // namespace soundgen
