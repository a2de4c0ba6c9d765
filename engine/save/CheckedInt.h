#pragma once
// The one way a number from a file becomes a number of the program. A value
// out of its member's range (1e10 or -9223372036854775808 into an int), a
// fraction where a whole number belongs (2.5), or something that is not a
// number at all ("3", true, null) gives nothing: the file is damaged there,
// and casting the value would be undefined behaviour or a silently wrong
// count. The caller logs it and falls back to its default.
//
// The header needs only the standard library and the JSON library, so the
// pure model folders of the game read their records through it too.
//
//   std::optional<int> hints = engine::CheckedInt(j, 0);  // a count: 0 or more
//   std::optional<std::int64_t> big = engine::CheckedInt<std::int64_t>(j);

#include <climits>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

namespace engine {

// `j` as a T when it holds a whole number T can hold (3, or 3.0), else nothing.
template <std::integral T>
requires(!std::same_as<T, bool>) std::optional<T> CheckedInt(const nlohmann::json& j) {
    if (j.is_number_unsigned()) {
        auto v = j.get<std::uint64_t>();
        if (std::in_range<T>(v)) return static_cast<T>(v);
    } else if (j.is_number_integer()) {
        auto v = j.get<std::int64_t>();
        if (std::in_range<T>(v)) return static_cast<T>(v);
    } else if (j.is_number_float()) {
        double d = j.get<double>();
        // T's range as doubles: its minimum and one past its maximum are
        // powers of two (or 0), so both compare exactly.
        double lo = static_cast<double>(std::numeric_limits<T>::min());
        double end = std::ldexp(1.0, std::numeric_limits<T>::digits);
        if (std::isfinite(d) && d == std::trunc(d) && d >= lo && d < end) return static_cast<T>(d);
    }
    return std::nullopt;
}

// An int that must also lie in [min, max] (a count, an index, a flag).
inline std::optional<int> CheckedInt(const nlohmann::json& j, int min, int max = INT_MAX) {
    std::optional<int> v = CheckedInt<int>(j);
    if (!v || *v < min || *v > max) return std::nullopt;
    return v;
}

// `j` as a float or double when it is a number within T's range, else
// nothing (1e300 into a float).
template <std::floating_point T>
std::optional<T> CheckedFloat(const nlohmann::json& j) {
    if (!j.is_number()) return std::nullopt;
    double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
        return std::nullopt;
    return static_cast<T>(d);
}

}  // namespace engine
