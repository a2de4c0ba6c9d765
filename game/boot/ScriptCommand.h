#pragma once
// The program's scripted mode:
//
//   numgrid --script FILE [--data DIR] [--headless]
//
// plays FILE (game/boot/Script.h) on the game and exits 0 when every step
// held, 1 naming the failing line ("FILE:LINE: what was expected and what was
// seen"), 2 when it cannot play (a bad command line, an unreadable file, no
// window). --data sets the folder of the save files and the log (else the
// usual one); --headless runs with no window and no sound device. The desktop
// advertising stand-in answers as the script's `ad` lines say, whatever
// "Developer.json" asks for.

#include <memory>

namespace platform {
class TestAdSdk;
}

// Whether the command line asks for the scripted mode (it holds --script).
bool IsScriptCommand(int argc, char** argv);

// Runs the scripted mode; returns the exit code.
int RunScriptCommand(int argc, char** argv);

// Makes the game's advertisements the desktop stand-in's, answering as a
// script says; the stand-in is returned to be scripted.
std::shared_ptr<platform::TestAdSdk> UseScriptedAds();
