/*
 * Runs random play from the command line. It reads the options, prepares the data folder, log and
 * random seeds, starts the game under a ScriptRunner and lets a Monkey act until the count is
 * reached, a check fails or the game quits. After a quit the process replaces itself with a fresh
 * one on the same folder, handing over the actions left, the next seed and the coins held, so that
 * the new run can check they survived. It exits with 0 when all held, 1 when a check failed and 2
 * when it could not start.
 */
#include "game/boot/MonkeyCommand.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/RandomSeed.h"
#include "engine/core/UserData.h"
#include "game/boot/DeskScriptBoard.h"
#include "game/boot/GameBoot.h"
#include "game/boot/Monkey.h"
#include "game/boot/Script.h"
#include "game/boot/ScriptCommand.h"
#include "game/boot/ScriptRunner.h"
#include "game/services/AdManager.h"
#include "platform/device/UrlOpener.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage = "usage: numgrid --monkey N [--seed S] [--data DIR] [--headless]\n";

// A value of -1 means the option was not given: ReadOptions then refuses the missing action count,
// and the coin check after start-up is skipped.
struct Options {
    long actions = -1;
    unsigned long long seed = 1;
    fs::path data;
    // Coins the previous run of this play held when the game quit.
    long expectCoins = -1;
    // Actions the earlier runs of this play held, before the game quit and
    // came up again: the report counts the whole play.
    long heldBefore = 0;
};

// Accepts a whole decimal number from 0 up and leaves `out` alone otherwise: "12x", "-3", an empty
// string and a number too large all fail. errno is cleared first because strtoll sets it on
// overflow but does not reset it on success.
bool Whole(const char* text, long long& out) {
    char* end = nullptr;
    errno = 0;
    const long long n = std::strtoll(text, &end, 10);
    if (end == text || *end != 0 || n < 0 || errno == ERANGE) return false;
    out = n;
    return true;
}

std::optional<Options> ReadOptions(int argc, char** argv, std::string& error) {
    Options o;
    // Every option but --headless takes a value. Random play never opens a
    // window, so --headless is taken, as the scripted mode takes it, and
    // changes nothing.
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--headless") continue;
        if (i + 1 >= argc) {
            error = a == "--monkey" ? "--monkey needs a number of actions"
                                    : "bad argument " + engine::LogEscape(a);
            return std::nullopt;
        }
        // The next word is taken as the value whatever it looks like, even when it starts with
        // dashes.
        const char* value = argv[++i];
        long long n = 0;
        if (a == "--monkey" && Whole(value, n))
            o.actions = static_cast<long>(n);
        else if (a == "--seed" && Whole(value, n))
            o.seed = static_cast<unsigned long long>(n);
        else if (a == "--expect-coins" && Whole(value, n))
            o.expectCoins = static_cast<long>(n);
        else if (a == "--held-before" && Whole(value, n))
            o.heldBefore = static_cast<long>(n);
        else if (a == "--data")
            o.data = value;
        else if (a == "--monkey") {
            // Reached when Whole refused the value, since a good count was caught by the first
            // branch.
            error = "--monkey needs a number of actions";
            return std::nullopt;
        } else {
            error = "bad argument " + engine::LogEscape(a) + " " + engine::LogEscape(value);
            return std::nullopt;
        }
    }
    // Zero is allowed: a quit on the very last action restarts the game with none left, and that
    // run still checks the coins and the save.
    if (o.actions < 0) {
        error = "--monkey needs a number of actions";
        return std::nullopt;
    }
    return o;
}

// The same program again on the same folder, with the actions left.
int Restart(const Options& o, long left, int coins) {
    // The next seed keeps the new run from repeating the same draws. The held count adds up over
    // restarts: 100 held before, 500 asked for and 380 left give 100 + 500 - 380 = 220.
    std::vector<std::string> args = {"numgrid",
                                     "--monkey",
                                     std::to_string(left),
                                     "--seed",
                                     std::to_string(o.seed + 1),
                                     "--data",
                                     o.data.string(),
                                     "--expect-coins",
                                     std::to_string(coins),
                                     "--held-before",
                                     std::to_string(o.heldBefore + o.actions - left)};
    std::vector<char*> argv;
    // These pointers lead into the strings of `args`, which must stay unchanged until execv has
    // read them.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // execv discards what is still in the stdio buffer, so it is written out first.
    std::fflush(stdout);
    ::execv("/proc/self/exe", argv.data());
    // execv returns just when it fails, so this line is reached on an error alone.
    std::perror("numgrid --monkey: cannot start the game again");
    return 2;
}

// A play date of its own for each seed, so that runs cover the year.
script::Step StartClock(unsigned long long seed) {
    script::Step step;
    step.op = script::Op::Clock;
    // Seed 30 gives month 30 % 12 + 1 = 7 and day 30 % 28 + 1 = 3, so 3 July at 10:00. Days stop
    // at 28, which every month has.
    step.clock = {2026, static_cast<int>(seed % 12) + 1, static_cast<int>(seed % 28) + 1, 10, 0};
    return step;
}

}  // namespace

bool IsMonkeyCommand(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--monkey") return true;
    return false;
}

int RunMonkeyCommand(int argc, char** argv) {
    std::string error;
    std::optional<Options> options = ReadOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "numgrid: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    Options& o = *options;
    std::error_code ec;
    // The process id and seed in the name keep runs going on side by side out of each other's
    // folders.
    if (o.data.empty())
        o.data = fs::temp_directory_path(ec) /
                 ("numgrid-monkey-" + std::to_string(::getpid()) + "-" + std::to_string(o.seed));
    fs::create_directories(o.data, ec);
    if (ec) {
        std::fprintf(stderr, "numgrid: cannot make the data folder %s\n", o.data.string().c_str());
        return 2;
    }
    engine::UserData::SetFolder(o.data);
    const fs::path log = o.data / "numgrid.log";
    engine::SetLogToStderr(false);
    engine::SetLogFile(log.string());
    engine::LogInfo("Numgrid random play: " + std::to_string(o.actions) + " actions, seed " +
                    std::to_string(o.seed));

    // The monkey taps the support and privacy links too: they are logged, not opened.
    platform::UrlOpener::SetLauncher([](const std::vector<std::string>& argv) {
        engine::LogInfo("monkey: would open " + engine::LogEscape(argv.back()));
        return true;
    });

    // The same seed plays the same game: the recipes, tasks and hints it draws too.
    engine::FixRandomSeeds(o.seed);

    int code = 0;
    std::string report;
    long played = 0;
    bool restart = false;
    int coinsAtQuit = 0;
    {
        // The inner block ends the monkey first, which refers to the runner, and then the runner,
        // both before StopGame.
        ScriptRunner runner({.boot = [] { StartGame(); },
                             .frame = nullptr,
                             .ads = UseScriptedAds(),
                             .board = &DeskScriptBoard::Open});
        Monkey monkey(runner, o.seed);
        runner.Play(StartClock(o.seed));
        // The game comes up, through its splash, with the player's data loaded.
        script::Step startUp;
        startUp.op = script::Op::Wait;
        startUp.seconds = 2;
        runner.Play(startUp);
        // More coins than before the restart are accepted, fewer are not. A failure here also
        // keeps the loop below from starting.
        if (o.expectCoins >= 0 && monkey.Coins() < o.expectCoins) {
            report = "after a restart the player holds " + std::to_string(monkey.Coins()) +
                     " coins, " + std::to_string(o.expectCoins) + " before it";
            code = 1;
        }
        for (; code == 0 && played < o.actions; ++played) {
            // The failure is tested before the quit, so an action that does both is reported and
            // not hidden by a restart.
            if (std::string broken = monkey.Act(); !broken.empty()) {
                report = "action " + std::to_string(o.heldBefore + played + 1) + " (seed " +
                         std::to_string(o.seed) + "): " + broken;
                code = 1;
            } else if (runner.Quit()) {
                restart = true;
                coinsAtQuit = monkey.Coins();
                // The break skips the loop's own increment, so the action that quit the game is
                // counted here.
                ++played;
                break;
            }
        }
        // After a quit this check is left out; the restarted process compares the coins it loads
        // instead.
        if (code == 0 && !restart) {
            if (std::string broken = monkey.CheckSaves(); !broken.empty()) {
                report = "at the end (seed " + std::to_string(o.seed) + "): " + broken;
                code = 1;
            }
        }
    }
    StopGame();
    engine::AudioDevice::Use(nullptr);
    AdManager::SetClientFactory(nullptr);
    if (code != 0) {
        engine::LogError("monkey: " + report);
        std::fprintf(stderr, "numgrid --monkey: %s\nThe log: %s\n", report.c_str(),
                     log.string().c_str());
        return code;
    }
    if (restart) {
        engine::LogInfo("monkey: the game quit after " + std::to_string(played) +
                        " actions; starting it again");
        return Restart(o, o.actions - played, coinsAtQuit);
    }
    std::printf("numgrid --monkey: %ld actions held (seed %llu)\n", o.heldBefore + played, o.seed);
    return 0;
}
