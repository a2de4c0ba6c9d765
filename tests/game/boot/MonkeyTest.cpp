// The rule random play holds the coins to: they go only on a hint.
#include <gtest/gtest.h>

#include "game/boot/Monkey.h"

TEST(MonkeyTest, CoinsGoOnlyOnAHintLessTheWinItCompletes) {
    struct Case {
        int spent;
        bool boughtHint, wonBoard, holds;
    };
    const Case cases[] = {
        {100, true, false, true},    // one hint
        {200, true, false, true},    // two, at the price each
        {96, true, true, true},      // the hint won the board, whose win earned 4
        {96, true, false, false},    // 4 coins short with no win to pay them
        {50, true, false, false},    // a price the game does not ask
        {100, false, false, false},  // coins gone with no hint bought
        {4, false, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Monkey::SpentOnAHint(c.spent, c.boughtHint, c.wonBoard), c.holds)
            << c.spent << " coins, hint " << c.boughtHint << ", won " << c.wonBoard;
}
