/*
 * Chooses the calendar day to highlight by stepping through days and asking the caller's state
 * function about each one. A search stays within the month of the day or page it was given.
 * Manual, Auto and Switch differ in which direction they try first and in what stops them; an
 * empty result means that no open day was found or the input was not a real date.
 */
#include "game/daily/model/DailyScan.h"

// Locked and completed days are passed over here, while in Manual a locked day ends that side.
std::optional<CalendarDate> DailyScan::OpenAtOrBefore(const CalendarDate& from,
                                                      const DayStateOf& state) {
    for (CalendarDate d = from; d.day >= 1 && d.Month() == from.Month(); d = d.Plus(-1)) {
        if (state(d) == DayState::Open) return d;
        if (d.day == 1) break;
    }
    return std::nullopt;
}

std::optional<CalendarDate> DailyScan::OpenAtOrAfter(const CalendarDate& from,
                                                     const DayStateOf& state) {
    const int last = from.Month().Days();
    for (CalendarDate d = from; d.day <= last && d.Month() == from.Month(); d = d.Plus(1)) {
        if (state(d) == DayState::Open) return d;
        if (d.day == last) break;
    }
    return std::nullopt;
}

// Searches outwards in both directions at once, so the nearest open day wins and the earlier one
// wins a tie. With the 10th and 9th completed and the 8th and 11th open, the answer is the 11th.
std::optional<CalendarDate> DailyScan::Manual(const CalendarDate& date, const DayStateOf& state) {
    if (!date.IsValid()) return std::nullopt;
    const YearMonth month = date.Month();
    bool backward = true;
    bool forward = true;
    // A side goes on while its candidate stays in the date's month, in the
    // window and not locked; the last day of the month is a candidate too.
    auto look = [&](const CalendarDate& candidate, bool& side) -> bool {
        if (!side) return false;
        if (candidate.Month() != month) {
            side = false;
            return false;
        }
        switch (state(candidate)) {
            case DayState::Open:
                return true;
            case DayState::Completed:
                return false;
            case DayState::Outside:
            case DayState::Locked:
                side = false;
                return false;
        }
        return false;
    };
    // Step 0 tests the date itself for both sides, so a locked date closes both and gives no
    // result. The loop ends because each side closes at the latest when it leaves the month.
    for (int i = 0; backward || forward; ++i) {
        const CalendarDate before = date.Plus(-i);
        if (look(before, backward)) return before;
        const CalendarDate after = date.Plus(i);
        if (look(after, forward)) return after;
    }
    return std::nullopt;
}

std::optional<CalendarDate> DailyScan::Auto(const CalendarDate& date, const CalendarDate& today,
                                            const DayStateOf& state) {
    if (!date.IsValid()) return std::nullopt;
    const bool lastOfMonth = date.day == date.Month().Days();
    // OpenAtOrAfter takes its month from its argument, so starting from the day after the last
    // would search the next month.
    auto after = [&] { return lastOfMonth ? std::nullopt : OpenAtOrAfter(date.Plus(1), state); };
    // A past date looks forward first: from the 10th, with the 9th and 12th open, it picks the
    // 12th. Today or a later date picks the 9th.
    if (date < today) {
        if (auto d = after()) return d;
        return OpenAtOrBefore(date, state);
    }
    if (auto d = OpenAtOrBefore(date, state)) return d;
    return after();
}

std::optional<CalendarDate> DailyScan::Switch(const YearMonth& page, const CalendarDate& date,
                                              const DayStateOf& state) {
    if (!page.IsValid()) return std::nullopt;
    if (page == date.Month()) {
        if (!date.IsValid()) return std::nullopt;
        if (auto d = OpenAtOrBefore(date, state)) return d;
        return OpenAtOrAfter(date, state);
    }
    const CalendarDate first{page.year, page.month, 1};
    const CalendarDate last{page.year, page.month, page.Days()};
    // For another month the search starts at the end nearer to `date`, and that end is the answer
    // even when no day is open.
    if (page > date.Month()) return OpenAtOrAfter(first, state).value_or(first);
    return OpenAtOrBefore(last, state).value_or(last);
}
