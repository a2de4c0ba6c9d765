// Numgrid: the desktop program. It opens the portrait window, brings the
// game up, and runs until the window is closed.
//
//   numgrid              play
//   numgrid --frames N   run N frames and close (a smoke test)
//   numgrid --headless   run without a window or sound
//   numgrid --report-rss print the resident set (now and its peak) at the end
//   numgrid --board NAME open the layout NAME as a Master board (developers)
//   numgrid --help       say so and exit
//   numgrid --script FILE [--data DIR] [--headless]   play a script (game/boot/Script.h)

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/MixerAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/UserData.h"
#include "engine/core/WallClock.h"
#include "engine/render/AppWindow.h"
#include "engine/render/SpriteStore.h"
#include "game/boot/GameBoot.h"
#include "game/boot/LaunchClock.h"
#include "game/boot/MonkeyCommand.h"
#include "game/boot/ResidentSet.h"
#include "game/boot/SceneEntry.h"
#include "game/boot/ScriptCommand.h"

namespace {

constexpr const char* kUsage =
    "usage: numgrid [--frames N] [--headless] [--report-rss] [--board NAME]\n"
    "       numgrid --script FILE [--data DIR] [--headless]\n"
    "       numgrid --monkey N [--seed S] [--data DIR] [--headless]\n"
    "  --frames N   run N frames, then close as the window would (N >= 0)\n"
    "  --headless   run without a window or sound (no display needed)\n"
    "  --report-rss print the resident set at the end (now and its peak over the run)\n"
    "  --board NAME open the board layout NAME (Board/ModeSelect/Expert/Level-4085) first\n"
    "  --help       show this and exit\n"
    "  --script     play FILE's steps (saves in DIR), exit 0 when every expectation held\n"
    "  --monkey     play N random actions headless, exit 0 when every invariant held\n";

// A whole, non-negative number of frames.
bool ParseFrames(const char* text, long& frames) {
    char* end = nullptr;
    long n = std::strtol(text, &end, 10);
    if (end == text || *end != 0 || n < 0) return false;
    frames = n;
    return true;
}

// The game's icon on the window (the task bar and the window switcher show it).
void SetWindowIcon(SDL_Window* window) {
    if (SDL_Surface* icon = engine::SpriteStore::Load("sprites/Icon/Window", {256, 256})) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (IsScriptCommand(argc, argv)) return RunScriptCommand(argc, argv);
    if (IsMonkeyCommand(argc, argv)) return RunMonkeyCommand(argc, argv);
    long frames = -1;
    bool reportRss = false;
    engine::WindowSettings settings;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--headless") {
            settings.headless = true;
        } else if (arg == "--report-rss") {
            reportRss = true;
        } else if (arg == "--board" && i + 1 < argc) {
            SceneEntry::firstBoard = argv[++i];
        } else if (arg == "--frames" && i + 1 < argc && ParseFrames(argv[i + 1], frames)) {
            ++i;
        } else {
            std::fprintf(stderr, "numgrid: bad argument %s\n%s", engine::LogEscape(argv[i]).c_str(),
                         kUsage);
            return 2;
        }
    }
    engine::SetLogFile((engine::UserData::Folder() / "numgrid.log").string());
    engine::LogInfo("Numgrid " NUMGRID_VERSION " started " +
                    engine::WallClock::ToIso(engine::WallClock::LocalNow()));

    // The sound device opens once the splash is up (it has no sound): on a
    // desktop, reaching the sound server is a good part of a start.
    const bool sound = settings.sound && !settings.headless;
    settings.sound = false;
    auto window = engine::AppWindow::Open(settings);
    if (!window) return 1;
    window->OnFirstFrameShown([&window, sound] {
        engine::LogInfo("first frame after " +
                        std::to_string(static_cast<long>(MillisSinceLaunch())) + " ms");
        // The icon's picture is read once the splash is up, too.
        SetWindowIcon(window->window());
        if (sound)
            if (auto mixer = engine::MixerAudioDevice::Open())
                engine::AudioDevice::Use(std::move(mixer));
    });
    if (!StartGame()) {
        StopGame();
        return 1;
    }
    if (frames >= 0) {
        engine::Engine::Get().AddFrameHook(engine::FramePhase::EndOfFrame, [frames] {
            // Closing as the player would: the window's own quit path.
            if (engine::Engine::Get().Time().frameCount == frames) {
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
            }
        });
    }
    window->Run();
    const ResidentSet memory = ResidentSet::Read();
    // The services' threads end before the scene and the managers they reach.
    StopGame();
    engine::AudioDevice::Use(nullptr);
    window.reset();
    if (reportRss) std::printf("numgrid: %s\n", memory.Text().c_str());
    return 0;
}
