/*
 * Judges an equation by comparing its exact left side with the given result; an inexact step
 * leaves no left side, hence Wrong.
 */
#include "game/board/model/EquationMath.h"

namespace equalitys {

Result Check(int64_t a, Ope op1, int64_t b, int64_t c) {
    auto left = LeftSide(a, op1, b);
    return left && *left == c ? Result::Right : Result::Wrong;
}

Result Check(int64_t a, Ope op1, int64_t b, Ope op2, int64_t c, int64_t d) {
    auto left = LeftSide(a, op1, b, op2, c);
    return left && *left == d ? Result::Right : Result::Wrong;
}

}  // namespace equalitys
