#pragma once
// Reading JSON text that comes from disk. Every file the engine reads
// (templates, tables, save files, settings) is parsed here, and a value that
// nests arrays and objects deeper than kJsonMaxDepth is refused: copying,
// comparing and writing a JSON value recurse once per level, so a file of
// 60,000 '[' would overflow the stack long after it parsed. The deepest
// file we ship nests 7 levels.
//
//   engine::JsonError why;
//   nlohmann::json j = engine::ParseJson(text, &why);
//   if (j.is_discarded()) LogError("Settings.json is damaged: " + engine::Describe(why));

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

namespace engine {

// How deep arrays and objects may nest in a file we read.
inline constexpr int kJsonMaxDepth = 64;

// Why a text gave no JSON value.
enum class JsonError { None, Invalid, TooDeep };

// `text` parsed as one JSON value; a discarded value (is_discarded()) when it
// is not valid JSON or nests deeper than `maxDepth`. `error`, when given,
// says which. Never throws.
nlohmann::json ParseJson(std::string_view text, JsonError* error = nullptr,
                         int maxDepth = kJsonMaxDepth);

// The error in a few words for a log line: "not valid JSON", "nested deeper
// than 64 levels".
std::string Describe(JsonError error, int maxDepth = kJsonMaxDepth);

// The one way a number from a file becomes an integer: `j` as a T when it
// holds a whole number T can hold (3, or 3.0), else nothing: out of range
// (1e10 or -9223372036854775808 into an int), a fraction (2.5), or not a
// number at all ("3", true, null). A file holding such a value is damaged
// there; casting it would be undefined behaviour or a silently wrong count.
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

// `j` as a float or double when it is a number within T's range, else nothing
// (1e300 into a float).
template <std::floating_point T>
std::optional<T> CheckedFloat(const nlohmann::json& j) {
    if (!j.is_number()) return std::nullopt;
    double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
        return std::nullopt;
    return static_cast<T>(d);
}

}  // namespace engine
