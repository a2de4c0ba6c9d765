/*
 * Answers the current time from the first of three places that applies: a fixed moment, a
 * replacement source, or the system clock. The setters and Now share one mutex-guarded state,
 * while the conversions to and from local time and text keep none.
 */
#include "engine/core/WallClock.h"

#include <cstdio>
#include <ctime>
#include <mutex>

namespace engine {
namespace {

struct ClockState {
    std::mutex mutex;
    std::function<WallClock::TimePoint()> source;
    bool fixed = false;
    WallClock::TimePoint fixedAt{};
};

ClockState& State() {
    static ClockState s;
    return s;
}

}  // namespace

// The source runs with the mutex held, so it must not call back into Now or the setters.
WallClock::TimePoint WallClock::Now() {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.fixed) return s.fixedAt;
    if (s.source) return s.source();
    return std::chrono::system_clock::now();
}

LocalDateTime WallClock::LocalNow() {
    return ToLocal(Now());
}

void WallClock::SetSource(std::function<TimePoint()> source) {
    std::lock_guard lock(State().mutex);
    // Now looks at the fixed moment first, so it has to be cleared for the new source to be heard.
    State().fixed = false;
    State().source = std::move(source);
}

void WallClock::SetLocal(const LocalDateTime& local) {
    TimePoint t = FromLocal(local);
    std::lock_guard lock(State().mutex);
    State().fixed = true;
    State().fixedAt = t;
}

void WallClock::Advance(std::chrono::seconds by) {
    std::lock_guard lock(State().mutex);
    ClockState& s = State();
    // Advancing a running clock first freezes it at the current moment; from then on it moves only
    // by further calls, until SetSource releases it.
    if (!s.fixed) {
        s.fixedAt = s.source ? s.source() : std::chrono::system_clock::now();
        s.fixed = true;
    }
    s.fixedAt += by;
}

LocalDateTime WallClock::ToLocal(TimePoint t) {
    std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

WallClock::TimePoint WallClock::FromLocal(const LocalDateTime& l) {
    std::tm tm{};
    tm.tm_year = l.year - 1900;
    tm.tm_mon = l.month - 1;
    tm.tm_mday = l.day;
    tm.tm_hour = l.hour;
    tm.tm_min = l.minute;
    tm.tm_sec = l.second;
    // A negative value lets mktime work out whether daylight saving time applies on that date.
    tm.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

std::string WallClock::ToIso(const LocalDateTime& l) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", l.year, l.month, l.day, l.hour,
                  l.minute, l.second);
    return buf;
}

bool WallClock::ParseIso(const std::string& text, LocalDateTime& out) {
    LocalDateTime l;
    char sep = 0;
    int n = std::sscanf(text.c_str(), "%d-%d-%d%c%d:%d:%d", &l.year, &l.month, &l.day, &sep,
                        &l.hour, &l.minute, &l.second);
    // A bare date matches 3 fields and leaves the time at midnight; a full text matches 7.
    // "2026-12-26T05:20" matches 6 and is refused.
    if (n != 3 && n != 7) return false;
    if (n == 7 && sep != 'T' && sep != ' ') return false;
    if (l.month < 1 || l.month > 12 || l.day < 1 || l.day > DaysInMonth(l.year, l.month))
        return false;
    // Second 60 is let through for leap seconds.
    if (l.hour < 0 || l.hour > 23 || l.minute < 0 || l.minute > 59 || l.second < 0 || l.second > 60)
        return false;
    out = l;
    return true;
}

int WallClock::DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    // So 2000 is a leap year and 1900 is not.
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

}  // namespace engine
