#pragma once
// A stored whole number that must also lie in a range: a value of another
// type, a fraction or a number outside [min, max] gives nothing, so a damaged
// or hand-edited save never turns into a huge count or a negative index.
// The conversion itself is the engine's one checked conversion (JsonText.h).

#include <climits>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"

namespace engine {

inline std::optional<int> CheckedInt(const nlohmann::json& value, int min, int max = INT_MAX) {
    std::optional<int> v = CheckedInt<int>(value);
    if (!v || *v < min || *v > max) return std::nullopt;
    return v;
}

}  // namespace engine
