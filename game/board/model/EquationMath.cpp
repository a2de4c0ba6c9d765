#include "game/board/model/EquationMath.h"

namespace equalitys {

std::optional<int64_t> Apply(int64_t a, Ope op, int64_t b) {
    int64_t out = 0;
    switch (op) {
        case Ope::add:
            if (__builtin_add_overflow(a, b, &out)) return std::nullopt;
            return out;
        case Ope::plus:
            if (__builtin_sub_overflow(a, b, &out)) return std::nullopt;
            return out;
        case Ope::multiply:
            if (__builtin_mul_overflow(a, b, &out)) return std::nullopt;
            return out;
        case Ope::divided:
            // INT64_MIN / -1 overflows as well as leaving no exact quotient.
            if (b == 0 || (b == -1 && a == INT64_MIN) || a % b != 0) return std::nullopt;
            return a / b;
    }
    return std::nullopt;
}

std::optional<int64_t> LeftSide(int64_t a, Ope op1, int64_t b) {
    return Apply(a, op1, b);
}

std::optional<int64_t> LeftSide(int64_t a, Ope op1, int64_t b, Ope op2, int64_t c) {
    if (IsHighOpe(op2) && !IsHighOpe(op1)) {
        auto right = Apply(b, op2, c);
        if (!right) return std::nullopt;
        return Apply(a, op1, *right);
    }
    auto left = Apply(a, op1, b);
    if (!left) return std::nullopt;
    return Apply(*left, op2, c);
}

Result Check(int64_t a, Ope op1, int64_t b, int64_t c) {
    auto left = LeftSide(a, op1, b);
    return left && *left == c ? Result::Right : Result::Wrong;
}

Result Check(int64_t a, Ope op1, int64_t b, Ope op2, int64_t c, int64_t d) {
    auto left = LeftSide(a, op1, b, op2, c);
    return left && *left == d ? Result::Right : Result::Wrong;
}

}  // namespace equalitys
