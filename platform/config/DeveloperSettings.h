#pragma once
// Developer switches, read from "Developer.json" in the user data folder.
// They are never part of the player's save files, and nothing in the game
// writes them: a developer edits the file by hand. A missing or damaged file
// gives the defaults.
//
//   { "AdClient": "dummy" }     // "test" (the default) or "dummy"
//   { "DeveloperButtons": true } // the templates' developer buttons shown (default off)

#include <string>

namespace platform {

struct DeveloperSettings {
    // Which advertising client runs on the desktop.
    enum class AdClient { TestAds, NoFill };

    AdClient adClient = AdClient::TestAds;
    // The developer buttons of the screens (coins, hints, instant win, level
    // jump, vibration test) are shown.
    bool developerButtons = false;

    // The file's name in the user data folder.
    static constexpr const char* kFile = "Developer.json";
    // Reads the file now (logging what is wrong with it, if anything).
    static DeveloperSettings Load();
};

}  // namespace platform
