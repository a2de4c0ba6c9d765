/*
 * Does the date arithmetic by turning a date or month into one running number, adding the offset
 * and turning it back. That way month lengths, leap years and year ends need no special handling
 * in the callers.
 */
#include "game/daily/model/CalendarDate.h"

#include <cstdio>

namespace {

// Days since 1970-01-01 of a civil date and back (proleptic Gregorian), so
// day steps cross month and year ends without loops.
long long DaysFromCivil(int y, int m, int d) {
    // January and February count as the end of the year before, so a leap day comes last and does
    // not shift the other months.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    // Days since 1 March, from 0: 14 March gives (153 * 0 + 2) / 5 + 14 - 1 = 13.
    const long long doy = (153LL * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

CalendarDate CivilFromDays(long long z) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int y = static_cast<int>(yoe + era * 400 + (m <= 2));
    return {y, m, d};
}

}  // namespace

YearMonth YearMonth::Plus(int months) const {
    long long index = static_cast<long long>(year) * 12 + (month - 1) + months;
    // Rounds down for negative numbers as well, which keeps the month in 1..12: index -1 gives
    // year -1, month 12. For 2026-03 minus 11 the index is 24303, giving 2025-04.
    long long y = index >= 0 ? index / 12 : -((-index + 11) / 12);
    return {static_cast<int>(y), static_cast<int>(index - y * 12) + 1};
}

int YearMonth::Days() const {
    return CalendarDate::DaysInMonth(year, month);
}

CalendarDate CalendarDate::Plus(int days) const {
    return CivilFromDays(DaysFromCivil(year, month, day) + days);
}

bool CalendarDate::IsValid() const {
    return month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

std::string CalendarDate::Text() const {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

bool CalendarDate::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int CalendarDate::DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

std::array<YearMonth, kDailyWindowMonths> DailyWindow(YearMonth current) {
    std::array<YearMonth, kDailyWindowMonths> months;
    for (int i = 0; i < kDailyWindowMonths; ++i)
        months[i] = current.Plus(i - (kDailyWindowMonths - 1));
    return months;
}
