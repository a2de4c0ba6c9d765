#pragma once
// Reading the UI components' template fields that plain TemplateFields
// reads do not cover: enumerations by name (or by index), and paddings.

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/TemplateFields.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Reads `key` as one of `names` ("LowerRight") or its index (8) into `out`;
// anything else is logged and leaves `out` as it was.
template <typename E, size_t N>
void ReadEnum(const TemplateFields& f, std::string_view key, E& out,
              const std::array<std::string_view, N>& names) {
    if (!f.Has(key)) return;
    const nlohmann::json& v = f.Json()[std::string(key)];
    if (v.is_string()) {
        for (size_t i = 0; i < N; ++i) {
            if (names[i] == v.get<std::string>()) {
                out = static_cast<E>(i);
                return;
            }
        }
    } else if (v.is_number_integer()) {
        long i = v.get<long>();
        if (i >= 0 && i < static_cast<long>(N)) {
            out = static_cast<E>(i);
            return;
        }
    }
    LogWarning("template field \"" + std::string(key) + "\" has no such choice: " + v.dump());
}

// The nine anchor names, in TextAnchor order.
inline constexpr std::array<std::string_view, 9> kAnchorNames = {
    "UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
    "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};

// The four slider directions, in SliderDirection order.
inline constexpr std::array<std::string_view, 4> kDirectionNames = {"LeftToRight", "RightToLeft",
                                                                    "BottomToTop", "TopToBottom"};

// A padding as [left, right, top, bottom] or one number for all four.
inline void ReadPadding(const TemplateFields& f, std::string_view key, Padding& out) {
    if (!f.Has(key)) return;
    const nlohmann::json& v = f.Json()[std::string(key)];
    if (v.is_number()) {
        float p = v.get<float>();
        out = {p, p, p, p};
    } else if (v.is_array() && v.size() == 4 && v[0].is_number() && v[1].is_number() &&
               v[2].is_number() && v[3].is_number()) {
        out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
    } else {
        LogWarning("template field \"" + std::string(key) +
                   "\" is not a padding [left, right, top, bottom]: " + v.dump());
    }
}

}  // namespace engine
