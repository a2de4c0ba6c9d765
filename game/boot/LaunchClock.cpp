#include "game/boot/LaunchClock.h"

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The process's start on the boot clock, in seconds; negative when unknown.
double ProcessStartSeconds() {
    std::ifstream in("/proc/self/stat");
    std::string line;
    if (!std::getline(in, line)) return -1;
    // The command name in parentheses may hold spaces: count fields after it.
    const size_t close = line.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    // Field 22 (start time in clock ticks) is the 20th after the name.
    for (int i = 3; i <= 22 && fields >> field; ++i)
        if (i == 22) {
            const long ticks = sysconf(_SC_CLK_TCK);
            if (ticks <= 0) return -1;
            try {
                return static_cast<double>(std::stoull(field)) / static_cast<double>(ticks);
            } catch (...) {
                return -1;
            }
        }
    return -1;
}

double BootClockSeconds() {
    timespec now{};
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

}  // namespace

double MillisSinceLaunch() {
    using Steady = std::chrono::steady_clock;
    // The start as a steady-clock moment, worked out once.
    static const Steady::time_point start = [] {
        const Steady::time_point now = Steady::now();
        const double started = ProcessStartSeconds(), boot = BootClockSeconds();
        if (started < 0 || boot < 0 || boot < started) return now;
        return now - std::chrono::duration_cast<Steady::duration>(
                         std::chrono::duration<double>(boot - started));
    }();
    return std::chrono::duration<double, std::milli>(Steady::now() - start).count();
}
