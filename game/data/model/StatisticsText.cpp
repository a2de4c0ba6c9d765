/*
 * Turns a stored float into the text of a statistics row, cutting it to a whole number before any
 * formatting.
 */
#include "game/data/model/StatisticsText.h"

#include <cmath>
#include <cstdio>

namespace {

// Truncation toward zero, kept within int for any stored value.
long long Whole(float value) {
    if (!std::isfinite(value)) return 0;
    double v = std::trunc(static_cast<double>(value));
    // Casting a float beyond the range of long long is undefined, so huge values stop here first.
    if (v > 9e15) return static_cast<long long>(9e15);
    if (v < -9e15) return static_cast<long long>(-9e15);
    return static_cast<long long>(v);
}

}  // namespace

std::string StatisticsValueText(float value, bool isTime) {
    long long whole = value < 0 ? 0 : Whole(value);
    if (!isTime) return std::to_string(whole);
    // A time under a second still counts as a time: 0.4 gives "00:00", while 0, negatives and NaN
    // give the dashes.
    if (whole == 0 && !(value > 0)) return "--:--";
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld", whole / 60, whole % 60);
    return text;
}
