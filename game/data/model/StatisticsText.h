#pragma once
// How a statistics row writes its value: times as minutes and seconds,
// counts as whole numbers. Cutting to a whole number is truncation toward zero.

#include <string>

// A statistic: negative values show as 0; a time of 0 shows "--:--", any
// other as minutes and seconds of at least two digits each ("01:15", "62:05").
std::string StatisticsValueText(float value, bool isTime);
