#pragma once
// Plain calendar arithmetic for the daily challenge: a day, a month, and the
// twelve-month window of the calendar that ends with the current month.

#include <array>
#include <compare>
#include <string>

// A month of a year; months count from 1.
struct YearMonth {
    int year = 1970;
    int month = 1;

    // The month `months` later (earlier when negative), across year ends.
    YearMonth Plus(int months) const;
    // The number of days of this month, leap Februaries included.
    int Days() const;
    // Whether the month number is 1..12.
    bool IsValid() const { return month >= 1 && month <= 12; }

    friend bool operator==(const YearMonth&, const YearMonth&) = default;
    friend auto operator<=>(const YearMonth&, const YearMonth&) = default;
};

// A day of the calendar, without a time of day.
struct CalendarDate {
    int year = 1970;
    int month = 1;
    int day = 1;

    YearMonth Month() const { return {year, month}; }
    // The day `days` later (earlier when negative), across month and year ends.
    CalendarDate Plus(int days) const;
    // Whether the day exists (the 30th of February does not).
    bool IsValid() const;
    // "2026-03-14", for log lines.
    std::string Text() const;

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
    friend auto operator<=>(const CalendarDate&, const CalendarDate&) = default;
};

// The calendar keeps this many months: the current one and the eleven before it.
inline constexpr int kDailyWindowMonths = 12;

// The months of the window that ends with `current`, oldest first.
std::array<YearMonth, kDailyWindowMonths> DailyWindow(YearMonth current);
