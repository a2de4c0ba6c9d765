#pragma once
// The calendar's choice of the day to highlight on a page: the nearest day
// still open to play, searched within one month. Pure rules over a lookup of
// each day's state, so the calendar records stay with their manager.

#include <functional>
#include <optional>

#include "game/daily/model/CalendarDate.h"

// What a day of the calendar is to the scans.
enum class DayState {
    Outside,    // its month is not in the calendar window
    Locked,     // a day still to come
    Open,       // can be played
    Completed,  // won, on the day or later
};

// The state of a day, as the calendar records tell it.
using DayStateOf = std::function<DayState(const CalendarDate&)>;

class DailyScan {
public:
    // The day to highlight when a page is built around `date`: the open day
    // nearest to it, the earlier one first at equal distance, searched out to
    // both ends of the date's month. A side stops at a locked day or the edge
    // of the month or window; completed days are passed over. Nothing when no
    // day qualifies (the caller shows the date itself).
    static std::optional<CalendarDate> Manual(const CalendarDate& date, const DayStateOf& state);

    // The day to highlight when the centred page is refreshed, within the
    // date's month. A date before today prefers the next open day after it,
    // then the nearest one at or before it; today or later the other way round.
    // Nothing when the month has no open day around the date.
    static std::optional<CalendarDate> Auto(const CalendarDate& date, const CalendarDate& today,
                                            const DayStateOf& state);

    // The day to preselect on the page of `page` while the calendar's time is
    // `date`. The date's own month: the nearest open day at or before it, else
    // the first open day after it, else nothing (the date). A later month: its
    // first open day, else its 1st. An earlier month: its last open day, else
    // its last day.
    static std::optional<CalendarDate> Switch(const YearMonth& page, const CalendarDate& date,
                                              const DayStateOf& state);

    // The latest open day from `from` back to the 1st of its month.
    static std::optional<CalendarDate> OpenAtOrBefore(const CalendarDate& from,
                                                      const DayStateOf& state);
    // The earliest open day from `from` on to the last day of its month.
    static std::optional<CalendarDate> OpenAtOrAfter(const CalendarDate& from,
                                                     const DayStateOf& state);
};
