/*
 * Keeps a board's play time in seconds, held between 0 and a fixed cap, and formats times as text.
 * Ticks add to it only while the timer runs.
 */
#include "game/board/model/BoardTimer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace boardmodel {
namespace {

// Longest time the display reads; keeps the conversion to whole seconds defined.
constexpr double kMaxSeconds = 1e12;

}  // namespace

void BoardTimer::TimerReset() {
    timer_ = 0;
    gameStart_ = false;
}

void BoardTimer::Tick(double seconds) {
    // Written as !(seconds > 0) so that NaN is turned away along with zero and negative steps.
    if (!Running() || !(seconds > 0) || !std::isfinite(seconds)) return;
    timer_ = std::min(timer_ + seconds, kMaxSeconds);
}

void BoardTimer::SetTimer(double seconds) {
    timer_ = std::isfinite(seconds) ? std::clamp(seconds, 0.0, kMaxSeconds) : 0.0;
}

std::string BoardTimer::TimeDisplay() const {
    return FormatTimeDisplay(timer_);
}

std::string FormatTimeDisplay(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    const auto whole = static_cast<int64_t>(std::floor(std::min(seconds, kMaxSeconds)));
    char text[32];
    // Minutes do not roll over into hours: 75.9 gives 01:15 and 3725 gives 62:05.
    std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(whole / 60),
                  static_cast<long long>(whole % 60));
    return text;
}

std::string GetHourMin(int hour, int minute, int second) {
    const int clock =
        std::clamp(hour, 0, 23) * 3600 + std::clamp(minute, 0, 59) * 60 + std::clamp(second, 0, 59);
    // Time left until midnight, with leftover seconds dropped: 22:30:15 leaves 5385 seconds, shown
    // as 1H 29M. At 0:00:00 the full 24 hours wrap to 0H 0M.
    const int left = 24 * 3600 - clock;
    const int hours = (left / 3600) % 24;
    const int minutes = (left / 60) % 60;
    return std::to_string(hours) + "H " + std::to_string(minutes) + "M";
}

}  // namespace boardmodel
