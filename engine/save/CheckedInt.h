#pragma once
// Reads a stored whole number that must lie in a range: a value of another
// type, a fraction or a number outside [min, max] gives nothing, so a damaged
// or hand-edited save never turns into a huge count or a negative index.

#include <climits>
#include <optional>

#include <nlohmann/json.hpp>

namespace engine {

inline std::optional<int> CheckedInt(const nlohmann::json& value, int min = INT_MIN,
                                     int max = INT_MAX) {
    if (value.is_number_unsigned()) {
        auto v = value.get<unsigned long long>();
        if (v > static_cast<unsigned long long>(max) || (min > 0 && v < static_cast<unsigned>(min)))
            return std::nullopt;
        return static_cast<int>(v);
    }
    if (!value.is_number_integer()) return std::nullopt;
    auto v = value.get<long long>();
    if (v < min || v > max) return std::nullopt;
    return static_cast<int>(v);
}

}  // namespace engine
