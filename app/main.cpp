// Numgrid: the desktop program. It opens the portrait window, brings the
// game up, and runs until the window is closed.
//
//   numgrid              play
//   numgrid --frames N   run N frames and close (a smoke test)
//   numgrid --headless   run without a window or sound
//   numgrid --help       say so and exit

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/UserData.h"
#include "engine/core/WallClock.h"
#include "engine/render/AppWindow.h"
#include "game/base/DelayManager.h"
#include "game/boot/GameBoot.h"
#include "game/framework/MessagePanel.h"
#include "game/framework/UIManager.h"

namespace {

constexpr const char* kUsage =
    "usage: numgrid [--frames N] [--headless]\n"
    "  --frames N   run N frames, then close as the window would (N >= 0)\n"
    "  --headless   run without a window or sound (no display needed)\n"
    "  --help       show this and exit\n";

// A whole, non-negative number of frames.
bool ParseFrames(const char* text, long& frames) {
    char* end = nullptr;
    long n = std::strtol(text, &end, 10);
    if (end == text || *end != 0 || n < 0) return false;
    frames = n;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    long frames = -1;
    engine::WindowSettings settings;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--headless") {
            settings.headless = true;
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

    return engine::RunGameWindow(settings, [frames] {
        ConnectSubsystems();
        LoadPlayerData();
        if (!EnterMainScene()) engine::LogError("the main canvas could not be built");
        // Until the home screen exists: the title on the bottom layer, and the
        // banner saying that nothing more is available yet.
        engine::Resources::Instantiate("Scene/Welcome", UIManager::Instance().bot.Get());
        DelayManager::DelayCallBack(0, [] {
            if (auto* banner = UIManager::Instance().GetPanel<MessagePanel>("MessagePanel"))
                banner->ShowBannerMsgOnce(MessagePanel::Message::UseLess, 3);
        });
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
    });
}
