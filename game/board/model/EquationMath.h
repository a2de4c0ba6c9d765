#pragma once
// The arithmetic of one equation: exact whole numbers in 64 bits, × and ÷
// before + and -, left to right otherwise. A division by zero, a division
// that leaves a remainder, or a step that overflows makes the equation wrong.

#include <climits>
#include <cstdint>
#include <optional>

#include "game/board/model/Equalitys.h"

namespace equalitys {

// a op b, or nothing when the step is not exact (remainder, zero divisor, overflow).
inline std::optional<int64_t> Apply(int64_t a, Ope op, int64_t b) {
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
            // INT64_MIN / -1 overflows as well.
            if (b == 0 || (b == -1 && a == INT64_MIN) || a % b != 0) return std::nullopt;
            return a / b;
    }
    return std::nullopt;
}

// The left side a op1 b; nothing when it is not exact.
inline std::optional<int64_t> LeftSide(int64_t a, Ope op1, int64_t b) {
    return Apply(a, op1, b);
}

// The left side a op1 b op2 c with × and ÷ first; nothing when a step is not exact.
inline std::optional<int64_t> LeftSide(int64_t a, Ope op1, int64_t b, Ope op2, int64_t c) {
    if (IsHighOpe(op2) && !IsHighOpe(op1)) {
        auto right = Apply(b, op2, c);
        if (!right) return std::nullopt;
        return Apply(a, op1, *right);
    }
    auto left = Apply(a, op1, b);
    if (!left) return std::nullopt;
    return Apply(*left, op2, c);
}

// Right when a op1 b = c holds exactly, else Wrong.
Result Check(int64_t a, Ope op1, int64_t b, int64_t c);

// Right when a op1 b op2 c = d holds exactly, else Wrong.
Result Check(int64_t a, Ope op1, int64_t b, Ope op2, int64_t c, int64_t d);

}  // namespace equalitys
