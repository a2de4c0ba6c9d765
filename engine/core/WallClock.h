#pragma once
// The one source of the date and time of day. Game logic never reads the
// system clock directly: the daily calendar, the tasks and the statistics ask
// here, and tests set the clock to any moment (midnights, month and year ends).

#include <chrono>
#include <functional>
#include <string>

namespace engine {

// A local calendar date and time of day, to the second.
struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;

    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
    friend auto operator<=>(const LocalDateTime&, const LocalDateTime&) = default;
};

// Whether two moments fall on the same calendar day.
inline bool SameDay(const LocalDateTime& a, const LocalDateTime& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // The current moment: the system clock, or the one a test has set.
    static TimePoint Now();
    // The current moment in local time.
    static LocalDateTime LocalNow();

    // Replaces the source of the time (tests). An empty function restores the system clock.
    static void SetSource(std::function<TimePoint()> source);
    // Fixes the clock at a local moment; Advance moves it on.
    static void SetLocal(const LocalDateTime& local);
    static void Advance(std::chrono::seconds by);
    static void UseSystemClock() { SetSource(nullptr); }

    // Conversions between moments and local time (the machine's time zone).
    static LocalDateTime ToLocal(TimePoint t);
    static TimePoint FromLocal(const LocalDateTime& local);

    // Local ISO 8601 text, "2026-12-26T05:20:00", and back. Parse answers false on bad text.
    static std::string ToIso(const LocalDateTime& local);
    static bool ParseIso(const std::string& text, LocalDateTime& out);

    // Days in a month of a year (leap years included).
    static int DaysInMonth(int year, int month);
};

}  // namespace engine
