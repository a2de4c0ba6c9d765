/*
 * Checks the text for a single value: a time of zero or less shows dashes and a negative count
 * shows 0, while 0.5 s, being above zero, shows 00:00.
 */
#include "game/data/model/StatisticsText.h"

#include <gtest/gtest.h>

namespace {

TEST(StatisticsTextTest, CountsAndTimesAreCutTowardZero) {
    struct Case {
        float value;
        bool isTime;
        const char* shown;
    };
    for (const Case& c :
         {Case{0, true, "--:--"}, Case{-3, true, "--:--"}, Case{59.9f, true, "00:59"},
          Case{75, true, "01:15"}, Case{3725, true, "62:05"}, Case{0.5f, true, "00:00"},
          Case{12.9f, false, "12"}, Case{-1, false, "0"}, Case{0, false, "0"}})
        EXPECT_EQ(StatisticsValueText(c.value, c.isTime), c.shown) << c.value;
}

}  // namespace
