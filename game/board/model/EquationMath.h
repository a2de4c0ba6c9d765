#pragma once
// The arithmetic of one equation: exact whole numbers in 64 bits, × and ÷
// before + and -, left to right otherwise. A division by zero, a division
// that leaves a remainder, or a step that overflows makes the equation wrong.

#include <cstdint>
#include <optional>

#include "game/board/model/Equalitys.h"

namespace equalitys {

// a op b, or nothing when the step is not exact (remainder, zero divisor, overflow).
std::optional<int64_t> Apply(int64_t a, Ope op, int64_t b);

// The left side a op1 b; nothing when it is not exact.
std::optional<int64_t> LeftSide(int64_t a, Ope op1, int64_t b);

// The left side a op1 b op2 c with × and ÷ first; nothing when a step is not exact.
std::optional<int64_t> LeftSide(int64_t a, Ope op1, int64_t b, Ope op2, int64_t c);

// Right when a op1 b = c holds exactly, else Wrong.
Result Check(int64_t a, Ope op1, int64_t b, int64_t c);

// Right when a op1 b op2 c = d holds exactly, else Wrong.
Result Check(int64_t a, Ope op1, int64_t b, Ope op2, int64_t c, int64_t d);

}  // namespace equalitys
