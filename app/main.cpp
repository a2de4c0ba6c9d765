// Numgrid: the desktop program. It opens the portrait window, brings the
// game up, and runs until the window is closed.
//
//   numgrid              play
//   numgrid --frames N   run N frames and close (a smoke test)

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/UserData.h"
#include "engine/render/AppWindow.h"
#include "game/base/DelayManager.h"
#include "game/boot/GameBoot.h"
#include "game/framework/MessagePanel.h"
#include "game/framework/UIManager.h"

int main(int argc, char** argv) {
    long frames = -1;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--frames" && i + 1 < argc) {
            frames = std::strtol(argv[++i], nullptr, 10);
        } else {
            engine::LogError("unknown argument " + arg + " (try --frames N)");
            return 2;
        }
    }
    engine::SetLogFile((engine::UserData::Folder() / "numgrid.log").string());
    engine::LogInfo("Numgrid starting");

    engine::WindowSettings settings;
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
