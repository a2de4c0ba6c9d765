/*
 * Runs both forms of Check, a op b = c and a op1 b op2 c = d, over tables of worked equations.
 * Ope::add is the sum and Ope::plus the difference, so 9 plus 4 gives 5. An equation is Right only
 * when its arithmetic is exact: a remainder, a division by zero or an overflow makes it Wrong.
 */
#include "game/board/model/EquationMath.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace equalitys {
namespace {

struct FiveCase {
    int64_t a;
    Ope op;
    int64_t b;
    int64_t c;
    Result expected;
};

// The table fills these fields by position, so they must stay in the order the equation is read.
struct SevenCase {
    int64_t a;
    Ope op1;
    int64_t b;
    Ope op2;
    int64_t c;
    int64_t d;
    Result expected;
};

TEST(EquationMathTest, FiveCellEquationsAreExact) {
    // 2^62 * 4 is 2^64, whose low 64 bits are 0, and INT64_MIN / -1 is 2^63, one above the largest
    // int64_t. Wrapped arithmetic would match the number given in both rows.
    const FiveCase cases[] = {
        {3, Ope::add, 4, 7, Result::Right},
        {9, Ope::plus, 4, 5, Result::Right},
        {4, Ope::plus, 9, -5, Result::Right},
        {6, Ope::multiply, 7, 42, Result::Right},
        {8, Ope::divided, 2, 4, Result::Right},
        // A remainder is wrong, never rounded.
        {7, Ope::divided, 2, 3, Result::Wrong},
        {7, Ope::divided, 2, 4, Result::Wrong},
        {5, Ope::divided, 0, 0, Result::Wrong},
        {3, Ope::add, 4, 8, Result::Wrong},
        // Overflow is wrong rather than wrapping round to a match.
        {INT64_C(1) << 62, Ope::multiply, 4, 0, Result::Wrong},
        {INT64_MIN, Ope::divided, -1, INT64_MIN, Result::Wrong},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Check(c.a, c.op, c.b, c.c), c.expected)
            << c.a << " op" << static_cast<int>(c.op) << " " << c.b << " = " << c.c;
}

TEST(EquationMathTest, SevenCellEquationsMultiplyAndDivideFirstThenLeftToRight) {
    // The numbers tell the possible readings apart: 2 + 3 * 4 is 14, while 20 comes from going
    // straight left to right, and 10 - 4 - 3 is 3, not 10 - (4 - 3) = 9. The uneven rows give what
    // truncation would produce, such as 7 / 2 * 2 = 3 * 2 = 6.
    const SevenCase cases[] = {
        {2, Ope::add, 3, Ope::multiply, 4, 14, Result::Right},
        {2, Ope::add, 3, Ope::multiply, 4, 20, Result::Wrong},
        {9, Ope::plus, 3, Ope::multiply, 2, 3, Result::Right},
        {20, Ope::plus, 6, Ope::divided, 3, 18, Result::Right},
        {10, Ope::plus, 4, Ope::plus, 3, 3, Result::Right},
        {8, Ope::divided, 4, Ope::multiply, 2, 4, Result::Right},
        {12, Ope::divided, 2, Ope::divided, 3, 2, Result::Right},
        {6, Ope::multiply, 5, Ope::divided, 3, 10, Result::Right},
        {2, Ope::multiply, 3, Ope::add, 4, 10, Result::Right},
        // Every division must come out even, wherever it stands.
        {2, Ope::add, 7, Ope::divided, 2, 5, Result::Wrong},
        {7, Ope::divided, 2, Ope::multiply, 2, 6, Result::Wrong},
        {7, Ope::divided, 2, Ope::add, 1, 4, Result::Wrong},
        {6, Ope::multiply, 5, Ope::divided, 4, 7, Result::Wrong},
        {4, Ope::add, 6, Ope::divided, 0, 4, Result::Wrong},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Check(c.a, c.op1, c.b, c.op2, c.c, c.d), c.expected)
            << c.a << " op" << static_cast<int>(c.op1) << " " << c.b << " op"
            << static_cast<int>(c.op2) << " " << c.c << " = " << c.d;
}

}  // namespace
}  // namespace equalitys
