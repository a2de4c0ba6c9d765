/*
 * Checks the three searches that choose a day on the daily calendar: from a date picked by hand,
 * from a date relative to today, and on a change of page. Each case draws a month as a string, and
 * Calendar turns it into the state lookup that the search calls for the days it visits. An empty
 * result means that no open day was found.
 */
#include "game/daily/model/DailyScan.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace {

// Months drawn as one letter per day: L locked, O open, C completed.
// Months that are not drawn lie outside the calendar.
class Calendar {
public:
    Calendar& Month(YearMonth m, std::string days) {
        // States() indexes the string by day, so it must cover the whole month; a length mismatch
        // fails the test but does not stop it.
        EXPECT_EQ(static_cast<int>(days.size()), m.Days());
        months_[m] = std::move(days);
        return *this;
    }
    DayStateOf States() const {
        // The lookup holds a pointer to this calendar, which must outlive it and not be moved.
        return [this](const CalendarDate& d) {
            auto it = months_.find(d.Month());
            // The validity check also guards the index below: February 30th would read past the
            // end of a 28-letter string.
            if (it == months_.end() || !d.IsValid()) return DayState::Outside;
            switch (it->second[d.day - 1]) {
                case 'L':
                    return DayState::Locked;
                case 'O':
                    return DayState::Open;
                default:
                    return DayState::Completed;
            }
        };
    }

private:
    std::map<YearMonth, std::string> months_;
};

constexpr YearMonth kMarch{2026, 3};  // 31 days
// clang-format off
const std::string kAllDone  = "CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC";
// The names count days from 1, so the open 31st is the letter at index 30.
const std::string kOnly31   = "CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCO";
const std::string kOnly30   = "CCCCCCCCCCCCCCCCCCCCCCCCCCCCCOC";
const std::string kAllOpen  = "OOOOOOOOOOOOOOOOOOOOOOOOOOOOOOO";
const std::string k13And17  = "CCCCCCCCCCCCOCCCOCCCCCCCCCCCCCC";
// The 9th is locked and the 12th is open, with completed days between them.
const std::string kLockAt9  = "CCCCCCCCLCCOCCCCCCCCCCCCCCCCCCC";
const std::string kToday14  = "CCCCCCCCCCCCCCLLLLLLLLLLLLLLLLL";
const std::string kOpen2    = "COCCCCCCCCCCCCCCCCCCCCCCCCCCCCC";
const std::string kOpen11   = "CCCCCCCCCCOCCCOCCCCCCCCCCCCCCCC";
const std::string kOpen3    = "CCOCCCCCCCCCCCLLLLLLLLLLLLLLLLL";
const std::string kOpen5And20 = "CCCCOCCCCCCCCCCCCCCOCCCCCCCCCCC";
// clang-format on

std::optional<int> DayOf(std::optional<CalendarDate> d) {
    // Only the day is kept, so a result in the wrong month would pass if its day matched.
    if (!d) return std::nullopt;
    return d->day;
}

TEST(DailyScanTest, ManualFindsTheNearestOpenDayInsideTheMonth) {
    struct Case {
        std::string days;
        int start;
        std::optional<int> expected;
        const char* why;
    };
    // The search widens to both sides of the start. From 15, the 13th and 17th are both two days
    // away and the 13th wins. From 10, the locked 9th ends the backward side while the forward
    // side goes on over the 11th to the 12th.
    const Case cases[] = {
        {kAllOpen, 31, 31, "an open 31st is its own answer"},
        {kOnly31, 30, 31, "the last day of the month can be reached"},
        {kOnly30, 31, 30, "a completed 31st gives the open 30th"},
        {k13And17, 15, 13, "the earlier day wins at equal distance"},
        {kLockAt9, 10, 12, "a locked day stops the backward side only"},
        {kToday14, 14, std::nullopt, "nothing open: the date itself"},
        {kOpen2, 1, 2, "the backward side leaves the month at once"},
        {kAllDone, 1, std::nullopt, "all completed"},
    };
    for (const Case& c : cases) {
        Calendar cal;
        cal.Month(kMarch, c.days);
        EXPECT_EQ(DayOf(DailyScan::Manual({2026, 3, c.start}, cal.States())), c.expected) << c.why;
    }
}

TEST(DailyScanTest, ManualNeverLeavesTheMonthOrTheWindow) {
    Calendar cal;
    cal.Month(kMarch, kOnly31).Month({2026, 4}, "OOOOOOOOOOOOOOOOOOOOOOOOOOOOOO");
    // April 1st is open but belongs to another page.
    EXPECT_EQ(DayOf(DailyScan::Manual({2026, 3, 31}, cal.States())), 31);
    // July 2025 is not drawn, so its days are Outside; February 30th is no date at all. Both give
    // nothing rather than a nearby day.
    EXPECT_EQ(DailyScan::Manual({2025, 7, 4}, cal.States()), std::nullopt);
    EXPECT_EQ(DailyScan::Manual({2026, 2, 30}, cal.States()), std::nullopt);
}

TEST(DailyScanTest, AutoPrefersLaterDaysForPastDatesAndEarlierOnesFromToday) {
    const CalendarDate today{2026, 3, 14};
    struct Case {
        std::string days;
        int date;
        std::optional<int> expected;
        const char* why;
    };
    // Days 11 and 15 are open in kOpen11. From the 10th, before today, the search goes forward to
    // 11. From the 14th, today itself, it goes back to 11 although 15 is only one day away.
    const Case cases[] = {
        {kOpen11, 10, 11, "a past completed day gives the next open day"},
        {kOpen11, 14, 11, "today completed gives the open day before it"},
        {kOpen2, 10, 2, "a past date with nothing open after it looks back"},
        {kOpen11, 15, 15, "today or later: an open date itself"},
        {kOnly31, 31, 31, "the last day of the month"},
        {kOnly30, 31, 30, "the last day, completed, looks back"},
        {kAllDone, 10, std::nullopt, "nothing open: the date"},
    };
    for (const Case& c : cases) {
        Calendar cal;
        cal.Month(kMarch, c.days);
        EXPECT_EQ(DayOf(DailyScan::Auto({2026, 3, c.date}, today, cal.States())), c.expected)
            << c.why;
    }
}

TEST(DailyScanTest, SwitchPreselectsByWhereThePageLiesFromTheDate) {
    struct Case {
        YearMonth page;
        std::string days;
        CalendarDate date;
        std::optional<int> expected;
        const char* why;
    };
    const YearMonth feb{2026, 2};  // 28 days
    const std::string febDone(28, 'C');
    // The page's month is compared with the date's month. With nothing open, an earlier page falls
    // back to its last day and a later page to its 1st, while the date's own month gives no day.
    // Within that month the search starts at the date and looks back first: from the 14th to the
    // 3rd, but from the 1st on to the 11th.
    const Case cases[] = {
        {feb, febDone, {2026, 3, 14}, 28, "an earlier month all completed: its last day"},
        {kMarch, kOpen5And20, {2026, 4, 2}, 20, "an earlier month: its last open day"},
        {kMarch, kOpen3, {2026, 3, 14}, 3, "the date's month, today completed: the 3rd"},
        {kMarch, kAllOpen, {2026, 3, 14}, 14, "the date's month, today open"},
        {kMarch, kOpen11, {2026, 3, 1}, 11, "the date's month, nothing before: the next open"},
        {kMarch, kAllDone, {2026, 3, 14}, std::nullopt, "the date's month, nothing open"},
        {kMarch, kOpen5And20, {2026, 2, 10}, 5, "a later month: its first open day"},
        {kMarch, kAllDone, {2026, 2, 10}, 1, "a later month with nothing open: the 1st"},
    };
    for (const Case& c : cases) {
        Calendar cal;
        cal.Month(c.page, c.days);
        EXPECT_EQ(DayOf(DailyScan::Switch(c.page, c.date, cal.States())), c.expected) << c.why;
    }
}

}  // namespace
