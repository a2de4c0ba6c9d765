/*
 * Converts an element's placement between a live RectTransform, the stored record and the JSON
 * object of a layout file. Reading is all or nothing: the helpers answer false for a member they
 * cannot read, and FromJson then gives no record at all. The transform's rotation is an angle in
 * degrees while the record keeps a quaternion, so the constructor and SetData carry opposite
 * conversions that must be changed together.
 */
#include "game/framework/AdaptiveRectData.h"

#include <cmath>
#include <optional>

#include "engine/save/CheckedInt.h"

namespace Adaptive {
namespace {

constexpr float kPi = 3.14159265358979f;

// A number that a float holds (1e300 does not).
bool ReadFloat(const nlohmann::json& j, const char* key, float& out) {
    auto it = j.find(key);
    if (it == j.end()) return false;
    std::optional<float> v = engine::CheckedFloat<float>(*it);
    // Written only on success, so a failed read leaves the caller's value as it was.
    if (v) out = *v;
    return v.has_value();
}

bool ReadVec2(const nlohmann::json& j, const char* key, engine::Vec2& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_object()) return false;
    // The && stops at the first failure, so `out` may hold a new x beside its old y; a caller must
    // drop it on false, as FromJson does.
    return ReadFloat(*it, "x", out.x) && ReadFloat(*it, "y", out.y);
}

bool ReadVec3(const nlohmann::json& j, const char* key, engine::Vec3& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_object()) return false;
    return ReadFloat(*it, "x", out.x) && ReadFloat(*it, "y", out.y) && ReadFloat(*it, "z", out.z);
}

bool ReadQuaternion(const nlohmann::json& j, const char* key, Quaternion& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_object()) return false;
    return ReadFloat(*it, "x", out.x) && ReadFloat(*it, "y", out.y) && ReadFloat(*it, "z", out.z) &&
           ReadFloat(*it, "w", out.w);
}

}  // namespace

AdaptiveRectData::AdaptiveRectData(const std::string& elementName,
                                   const engine::RectTransform& rect)
    : name(elementName),
      anchoredPos(rect.anchoredPosition()),
      anchorMax(rect.anchorMax()),
      anchorMin(rect.anchorMin()),
      pivot(rect.pivot()),
      sizeDelta(rect.sizeDelta()),
      localScale(rect.localScale()) {
    // A quaternion takes half the angle in radians: 90 degrees gives about 0.785, so z and w both
    // become about 0.707.
    float half = rect.rotation() * kPi / 360.0f;
    rotation = {0, 0, std::sin(half), std::cos(half)};
}

void AdaptiveRectData::SetData(engine::RectTransform& rect) const {
    rect.SetAnchoredPosition(anchoredPos);
    rect.SetAnchorMax(anchorMax);
    rect.SetAnchorMin(anchorMin);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(sizeDelta);
    rect.SetLocalScale(localScale);
    // Undoes the constructor's conversion: z and w of 0.707 give 0.785, doubled and turned to
    // degrees 90. Only the ratio and signs of z and w count; x and y are ignored.
    rect.SetRotation(2 * std::atan2(rotation.z, rotation.w) * 180.0f / kPi);
}

std::optional<AdaptiveRectData> AdaptiveRectData::FromJson(const std::string& elementName,
                                                           const nlohmann::json& j) {
    if (!j.is_object()) return std::nullopt;
    AdaptiveRectData d;
    d.name = elementName;
    // The name is the one optional member: absent or not a string, it stays elementName and the
    // read goes on.
    if (auto it = j.find("name"); it != j.end() && it->is_string()) d.name = it->get<std::string>();
    bool ok = ReadVec2(j, "anchoredPos", d.anchoredPos) && ReadVec2(j, "anchorMax", d.anchorMax) &&
              ReadVec2(j, "anchorMin", d.anchorMin) && ReadVec2(j, "pivot", d.pivot) &&
              ReadVec2(j, "sizeDelta", d.sizeDelta) && ReadVec3(j, "localScale", d.localScale) &&
              ReadQuaternion(j, "rotation", d.rotation);
    if (!ok) return std::nullopt;
    return d;
}

}  // namespace Adaptive
