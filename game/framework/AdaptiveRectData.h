#pragma once
// The saved placement of one element of a panel for one orientation, as the
// per-orientation layout files hold it.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"

namespace Adaptive {

// A rotation quaternion; only turns about the screen's axis occur.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
};

class AdaptiveRectData {
public:
    std::string name;
    engine::Vec2 anchoredPos;
    engine::Vec2 anchorMax{0.5f, 0.5f};
    engine::Vec2 anchorMin{0.5f, 0.5f};
    engine::Vec2 pivot{0.5f, 0.5f};
    engine::Vec2 sizeDelta;
    engine::Vec3 localScale{1, 1, 1};
    Quaternion rotation;  // in world space

    AdaptiveRectData() = default;
    // A snapshot of an element's present placement.
    AdaptiveRectData(const std::string& elementName, const engine::RectTransform& rect);

    // Writes the placement into an element, in the file's order.
    void SetData(engine::RectTransform& rect) const;

    // Reads one element of a layout file; nothing when a member is missing or mistyped.
    static std::optional<AdaptiveRectData> FromJson(const std::string& elementName,
                                                    const nlohmann::json& j);
};

}  // namespace Adaptive
