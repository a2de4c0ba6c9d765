/*
 * Checks the plain date arithmetic under the daily calendar: stepping by days and months, month
 * lengths, validity and the window of twelve months. It works on values alone, with no clock or
 * files.
 */
#include "game/daily/model/CalendarDate.h"

#include <gtest/gtest.h>

namespace {

TEST(CalendarDateTest, DayStepsCrossMonthYearAndLeapDays) {
    struct Case {
        CalendarDate from;
        int days;
        CalendarDate to;
    };
    // 2100 is not a leap year but 2000 is, so a step back from March 1st lands on the 28th or the
    // 29th. The last row needs 366 days because it crosses February 29th, 2024.
    const Case cases[] = {
        {{2026, 12, 31}, 1, {2027, 1, 1}}, {{2027, 1, 1}, -1, {2026, 12, 31}},
        {{2028, 2, 28}, 1, {2028, 2, 29}}, {{2028, 2, 29}, 1, {2028, 3, 1}},
        {{2027, 2, 28}, 1, {2027, 3, 1}},  {{2100, 3, 1}, -1, {2100, 2, 28}},
        {{2000, 3, 1}, -1, {2000, 2, 29}}, {{2026, 3, 14}, 365, {2027, 3, 14}},
        {{2026, 1, 31}, 0, {2026, 1, 31}}, {{2024, 3, 1}, -366, {2023, 3, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.from.Plus(c.days), c.to) << c.from.Text() << " " << c.days;
}

TEST(CalendarDateTest, MonthLengthsAndValidity) {
    EXPECT_EQ((YearMonth{2028, 2}.Days()), 29);
    EXPECT_EQ((YearMonth{2026, 2}.Days()), 28);
    EXPECT_EQ((YearMonth{2100, 2}.Days()), 28);
    EXPECT_EQ((YearMonth{2000, 2}.Days()), 29);
    EXPECT_EQ((YearMonth{2026, 4}.Days()), 30);
    // A month out of range has no days.
    EXPECT_EQ((YearMonth{2026, 13}.Days()), 0);
    EXPECT_TRUE((CalendarDate{2028, 2, 29}.IsValid()));
    EXPECT_FALSE((CalendarDate{2026, 2, 29}.IsValid()));
    EXPECT_FALSE((CalendarDate{2026, 4, 31}.IsValid()));
    EXPECT_FALSE((CalendarDate{2026, 0, 1}.IsValid()));
}

TEST(CalendarDateTest, TheWindowIsTheTwelveMonthsEndingWithTheCurrentOne) {
    struct Case {
        YearMonth current, first;
    };
    const Case cases[] = {
        {{2026, 12}, {2026, 1}},
        {{2027, 1}, {2026, 2}},
        {{2026, 11}, {2025, 12}},
        {{2028, 2}, {2027, 3}},
    };
    for (const Case& c : cases) {
        const auto window = DailyWindow(c.current);
        EXPECT_EQ(window.front(), c.first);
        EXPECT_EQ(window.back(), c.current);
        for (size_t i = 1; i < window.size(); ++i) EXPECT_EQ(window[i - 1].Plus(1), window[i]);
    }
    // Twelve months back from January 2026 is January 2025; the thirteenth crosses a second year
    // end.
    EXPECT_EQ((YearMonth{2026, 1}.Plus(-13)), (YearMonth{2024, 12}));
}

}  // namespace
