// numgrid-crashtrial: proves that a save is never half-written. A child
// process plays and saves through the game's own save code; the trial kills
// it with SIGKILL at a random moment, checks the save files and makes the
// next start on them, and goes on with a new child on the same folder.
//
//   numgrid-crashtrial --trials 1000 --seed 7 --data /tmp/numgrid-crash
//
// The folder must be empty or absent: the trials play a player of their own
// there. Exit code 0 when every trial found whole files and lost nothing.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/UserData.h"
#include "engine/core/WallClock.h"
#include "tools/crashtrial/Checker.h"
#include "tools/crashtrial/Player.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr const char* kUsage =
    "usage: numgrid-crashtrial --trials N --seed S --data DIR [--kill-within MS]\n"
    "  --trials N          how many children to kill (N >= 1)\n"
    "  --seed S            the seed of the play and of the kill moments\n"
    "  --data DIR          an empty or absent folder for the trials' save files\n"
    "  --kill-within MS    each child is killed at a random moment of its first MS\n"
    "                      milliseconds (default 400)\n";

// The report pipe's end in the child.
constexpr int kReportFd = 3;

struct Options {
    long trials = 0;
    unsigned long long seed = 0;
    fs::path data;
    long killWithinMs = 400;
    bool player = false;  // this process is a trial's child
};

bool ParseNumber(const char* text, long long min, long long& out) {
    char* end = nullptr;
    errno = 0;
    long long n = std::strtoll(text, &end, 10);
    if (end == text || *end != 0 || errno != 0 || n < min) return false;
    out = n;
    return true;
}

bool Parse(int argc, char** argv, Options& o) {
    bool haveTrials = false, haveSeed = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        long long n = 0;
        bool hasValue = i + 1 < argc;
        if (arg == "--player") {
            o.player = true;
        } else if (arg == "--trials" && hasValue && ParseNumber(argv[++i], 1, n)) {
            o.trials = static_cast<long>(n);
            haveTrials = true;
        } else if (arg == "--seed" && hasValue && ParseNumber(argv[++i], 0, n)) {
            o.seed = static_cast<unsigned long long>(n);
            haveSeed = true;
        } else if (arg == "--kill-within" && hasValue && ParseNumber(argv[++i], 1, n)) {
            o.killWithinMs = static_cast<long>(n);
        } else if (arg == "--data" && hasValue) {
            o.data = argv[++i];
        } else {
            return false;
        }
    }
    return !o.data.empty() && haveSeed && (o.player || haveTrials);
}

// The trials' fixed moment: every child and every next start see the same day.
void FixClock() {
    engine::WallClock::SetLocal({2026, 3, 14, 9, 30, 0});
}

void UseFolder(const fs::path& folder) {
    engine::UserData::SetFolder(folder);
    engine::SetLogToStderr(false);
}

// A child playing on the folder, its report on the read end of a pipe.
struct Child {
    pid_t pid = -1;
    int report = -1;
};

Child Spawn(const Options& o, unsigned long long seed) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        std::perror("numgrid-crashtrial: pipe");
        std::exit(1);
    }
    pid_t pid = ::fork();
    if (pid < 0) {
        std::perror("numgrid-crashtrial: fork");
        std::exit(1);
    }
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::dup2(fds[1], kReportFd);  // dup2 clears close-on-exec on the copy
        std::string seedText = std::to_string(seed);
        std::string data = o.data.string();
        const char* args[] = {
            "numgrid-crashtrial", "--player", "--seed", seedText.c_str(), "--data",
            data.c_str(),         nullptr};
        ::execv("/proc/self/exe", const_cast<char**>(args));
        std::perror("numgrid-crashtrial: exec");
        _exit(127);
    }
    ::close(fds[1]);
    return {pid, fds[0]};
}

// Reads whole report lines until `deadline` (or until the child ends), then
// kills the child and reads what it had written. False when the child ended
// by itself.
bool KillAt(Child& child, Clock::time_point deadline, std::vector<Json>& lines, int& status) {
    std::string buffer;
    auto drain = [&](int timeoutMs) {
        pollfd p{child.report, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0) return true;
        char chunk[65536];
        ssize_t n = ::read(child.report, chunk, sizeof chunk);
        if (n <= 0) return false;
        buffer.append(chunk, static_cast<size_t>(n));
        return true;
    };
    bool open = true;
    while (open) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) break;
        open = drain(static_cast<int>(left.count()));
    }
    ::kill(child.pid, SIGKILL);
    ::waitpid(child.pid, &status, 0);
    while (open) open = drain(-1);
    ::close(child.report);
    size_t start = 0;
    for (size_t end; (end = buffer.find('\n', start)) != std::string::npos; start = end + 1) {
        Json line = Json::parse(buffer.substr(start, end - start), nullptr, false);
        if (line.is_object()) lines.push_back(std::move(line));
    }
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

int RunTrials(const Options& o) {
    std::error_code ec;
    if (fs::exists(o.data, ec) && !fs::is_empty(o.data, ec)) {
        std::fprintf(stderr,
                     "numgrid-crashtrial: %s is not empty; give an empty or absent folder\n",
                     o.data.c_str());
        return 2;
    }
    fs::create_directories(o.data, ec);
    UseFolder(o.data);
    FixClock();

    std::mt19937_64 random(o.seed);
    std::uniform_int_distribution<long> killAt(0, o.killWithinMs * 1000);
    crashtrial::Checker checker(o.data);
    crashtrial::Tally tally;
    const auto started = Clock::now();
    checker.FirstStart();
    for (long t = 1; t <= o.trials; ++t) {
        Child child = Spawn(o, random() >> 2);
        std::vector<Json> report;
        int status = 0;
        const auto deadline = Clock::now() + std::chrono::microseconds(killAt(random));
        if (!KillAt(child, deadline, report, status)) {
            ++tally.playerFailures;
            tally.problems.push_back(
                "trial " + std::to_string(t) + ": the player ended by itself (" +
                (WIFEXITED(status) ? "exit code " + std::to_string(WEXITSTATUS(status))
                                   : std::string("signal ") + strsignal(WTERMSIG(status))) +
                ")");
        }
        ++tally.trials;
        checker.AfterKill(static_cast<int>(t), report, tally);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();

    std::printf(
        "%d trials in %.1f s: %d kills during a save, %d of them after some of its files were "
        "replaced (%d files found in their new version), %d temporaries left by kills; %d "
        "corrupted, %d lost coins, %d lost days, %d player failures\n",
        tally.trials, seconds, tally.killedInSave, tally.killedAfterARename, tally.newVersions,
        tally.temporaries, tally.corrupted, tally.lostCoins, tally.lostDays, tally.playerFailures);
    size_t shown = 0;
    for (const std::string& p : tally.problems) {
        if (++shown > 20) {
            std::printf("... and %zu more\n", tally.problems.size() - 20);
            break;
        }
        std::printf("  %s\n", p.c_str());
    }
    return tally.Clean() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (o.player) {
        UseFolder(o.data);
        FixClock();
        return crashtrial::RunPlayer(o.seed, kReportFd);
    }
    return RunTrials(o);
}
