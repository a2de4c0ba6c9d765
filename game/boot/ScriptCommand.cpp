/*
 * Plays a script file on the game from the command line and turns the outcome into an exit code.
 * The command line, the script's text and its parsing are dealt with first, so a mistake there
 * ends the program before the data folder, the log or the game is touched. After that the log, the
 * advertisements and the address launcher are redirected, the window is opened unless the run is
 * headless, and a ScriptRunner boots the game and plays the steps. The shutdown at the end stops
 * the game first and only then puts the redirected services back.
 */
#include "game/boot/ScriptCommand.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/UserData.h"
#include "engine/render/AppWindow.h"
#include "game/base/DelayManager.h"
#include "game/boot/DeskScriptBoard.h"
#include "game/boot/GameBoot.h"
#include "game/boot/Script.h"
#include "game/boot/ScriptRunner.h"
#include "game/services/AdManager.h"
#include "game/services/ConfigUtilityClient.h"
#include "platform/ads/TestAdSdk.h"
#include "platform/device/UrlOpener.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage = "usage: numgrid --script FILE [--data DIR] [--headless]\n";

struct Options {
    std::string script;
    fs::path data;
    bool headless = false;
};

// The options, or nothing with `error` saying what is wrong.
std::optional<Options> ReadOptions(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        const bool hasValue = i + 1 < argc;
        // The empty() tests let each value be given once: a second "--script b" matches no branch
        // above the last and is reported as a bad argument. A value is taken whatever it looks
        // like, so "--script --headless" names a file called "--headless".
        if (a == "--script" && hasValue && o.script.empty())
            o.script = argv[++i];
        else if (a == "--data" && hasValue && o.data.empty())
            o.data = argv[++i];
        else if (a == "--headless")
            o.headless = true;
        else if ((a == "--script" || a == "--data") && !hasValue) {
            error = std::string(a) + " needs a value";
            return std::nullopt;
        } else {
            error = "bad argument " + engine::LogEscape(a);
            return std::nullopt;
        }
    }
    if (o.script.empty()) {
        error = "--script needs a file";
        return std::nullopt;
    }
    return o;
}

std::optional<std::string> ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Only a file that cannot be opened gives nothing. An empty file gives an empty string, which
    // goes on to the parser.
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Frames in the window at the pace of the game time they stand for, so a
// person can follow the script.
std::function<bool(float)> WindowFrames(engine::AppWindow& window) {
    using Clock = std::chrono::steady_clock;
    // The deadline moves by dt from the last deadline, not from the end of the frame, so drawing
    // time does not add up: a 1/60 s frame that took 10 ms to draw sleeps only about 7 ms. When
    // more than 250 ms behind, the pace restarts from now instead of rushing frames to catch up.
    // The window is held by reference and must outlive the returned function.
    return [&window, next = Clock::now()](float dt) mutable {
        const bool open = window.RunFrame(dt);
        next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(dt));
        if (next < Clock::now() - std::chrono::milliseconds(250)) next = Clock::now();
        std::this_thread::sleep_until(next);
        return open;
    };
}

// A script opens no browser or mail program: each address the game would
// open is logged and added as a line to "opened.txt" in the data folder.
void UseRecordedUrls() {
    platform::UrlOpener::SetLauncher([](const std::vector<std::string>& argv) {
        // The conditional makes a copy, and binding it to the const reference keeps that copy
        // alive until the lambda returns.
        const std::string& url = argv.empty() ? std::string() : argv.back();
        engine::LogInfo("script: would open " + engine::LogEscape(url));
        std::ofstream out(engine::UserData::Folder() / "opened.txt", std::ios::app);
        out << url << '\n';
        // A file that could not be opened is reported to the caller as a failed launch.
        return static_cast<bool>(out);
    });
}

}  // namespace

std::shared_ptr<platform::TestAdSdk> UseScriptedAds() {
    auto sdk = std::make_shared<platform::TestAdSdk>();
    sdk->SetGamePoster([](std::function<void()> work) { DelayManager::DelayCallBack(0, work); });
    AdManager::SetClientFactory([sdk] {
        return AdManager::Client{std::make_unique<ConfigUtility::ConfigUtilityClient>(sdk), sdk};
    });
    return sdk;
}

bool IsScriptCommand(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--script") return true;
    return false;
}

int RunScriptCommand(int argc, char** argv) {
    std::string error;
    std::optional<Options> options = ReadOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "numgrid: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    const std::string& file = options->script;
    std::optional<std::string> text = ReadText(file);
    if (!text) {
        std::fprintf(stderr, "numgrid: cannot read the script %s\n", file.c_str());
        return 2;
    }
    const script::Script steps = script::Parse(*text);
    if (!steps.errors.empty()) {
        for (const script::ParseError& e : steps.errors)
            std::fprintf(stderr, "%s:%d: %s\n", file.c_str(), e.line, e.message.c_str());
        return 1;
    }
    if (!options->data.empty()) {
        std::error_code ec;
        fs::create_directories(options->data, ec);
        if (ec) {
            std::fprintf(stderr, "numgrid: cannot make the data folder %s\n",
                         options->data.string().c_str());
            return 2;
        }
        // Has to come before the log path is built, since that path is taken from the current
        // folder.
        engine::UserData::SetFolder(options->data);
    }
    const fs::path log = engine::UserData::Folder() / "numgrid.log";
    engine::SetLogToStderr(false);
    engine::SetLogFile(log.string());
    engine::LogInfo("Numgrid playing the script " + file);

    std::shared_ptr<platform::TestAdSdk> ads = UseScriptedAds();
    UseRecordedUrls();
    std::unique_ptr<engine::AppWindow> window;
    if (!options->headless) {
        window = engine::AppWindow::Open(engine::WindowSettings{});
        if (!window) {
            std::fprintf(stderr, "numgrid: no window could be opened (see %s); try --headless\n",
                         log.string().c_str());
            return 2;
        }
    }
    ScriptRunner::Result result;
    {
        // The inner scope destroys the runner, whose frame function refers to the window, before
        // the game is stopped and the window released.
        ScriptRunner runner({.boot = [] { StartGame(); },
                             .frame = window ? WindowFrames(*window) : nullptr,
                             .ads = ads,
                             .board = &DeskScriptBoard::Open});
        result = runner.Run(steps);
    }
    const std::string report = ScriptRunner::Report(file, result);
    engine::LogInfo("script: " + report);
    if (result.passed) {
        std::printf("%s\n", report.c_str());
    } else {
        std::fprintf(stderr, "%s\nThe scene at that step:\n%sThe log: %s\n", report.c_str(),
                     result.scene.c_str(), log.string().c_str());
    }

    // The game stops while its window, advertisements and launcher are still in place; the window
    // goes last.
    StopGame();
    engine::AudioDevice::Use(nullptr);
    AdManager::SetClientFactory(nullptr);
    platform::UrlOpener::SetLauncher(nullptr);
    window.reset();
    return result.passed ? 0 : 1;
}
