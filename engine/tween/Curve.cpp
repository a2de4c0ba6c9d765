/*
 * Builds keyframed curves from code or JSON and evaluates them. The constructor puts the keys in
 * time order, which the binary search in Evaluate depends on, and FromJson ends in that
 * constructor too. Ease maps normalised time onto the key times and calls Evaluate.
 */
#include "engine/tween/Curve.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

// The sort is stable so keys sharing a time keep their given order, which makes a jump: with
// values 1 and 3 both at an inner time 0.5, the curve runs up to 1 and reads 3 from 0.5 on.
Curve::Curve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

Curve Curve::Linear() {
    return Curve({{0, 0, 1, 1}, {1, 1, 1, 1}});
}

Curve Curve::FromJson(const nlohmann::json& j, const std::string& what) {
    const nlohmann::json* list = &j;
    if (j.is_object()) {
        auto it = j.find("keys");
        if (it == j.end()) {
            LogWarning(what + ": curve without keys");
            return {};
        }
        list = &*it;
    }
    if (!list->is_array()) {
        LogWarning(what + ": curve keys are not a list");
        return {};
    }
    std::vector<CurveKey> keys;
    for (const auto& k : *list) {
        CurveKey key;
        auto number = [](const nlohmann::json& v, float& out) {
            if (!v.is_number()) return false;
            out = v.get<float>();
            return true;
        };
        bool ok = false;
        if (k.is_array() && k.size() >= 2) {
            ok = number(k[0], key.time) && number(k[1], key.value);
            if (ok && k.size() >= 4)
                ok = number(k[2], key.inTangent) && number(k[3], key.outTangent);
        } else if (k.is_object()) {
            // A missing member becomes null, which is not a number, so the key is refused.
            ok = number(k.value("time", nlohmann::json()), key.time) &&
                 number(k.value("value", nlohmann::json()), key.value);
            if (ok && k.contains("inTangent")) ok = number(k["inTangent"], key.inTangent);
            if (ok && k.contains("outTangent")) ok = number(k["outTangent"], key.outTangent);
        }
        // One bad key discards the whole curve. Tangents are left out of the finiteness test
        // because an infinite one marks a step.
        if (!ok || !std::isfinite(key.time) || !std::isfinite(key.value)) {
            LogWarning(what + ": bad curve key " + k.dump());
            return {};
        }
        keys.push_back(key);
    }
    return Curve(std::move(keys));
}

float Curve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const CurveKey& k) { return t < k.time; });
    const CurveKey& b = *next;
    const CurveKey& a = *(next - 1);
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    float s = (time - a.time) / span;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    // Tangents are slopes per unit of time, while s runs 0 to 1 over the segment, so they are
    // scaled by span: slope 1.5 over a span of 2 counts as 3.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

float Curve::Ease(float t) const {
    if (keys_.empty()) return std::clamp(t, 0.0f, 1.0f);
    // The range starts at time 0, not at the first key: with the last key at 2, t = 0.25 reads the
    // curve at 0.5.
    return Evaluate(std::clamp(t, 0.0f, 1.0f) * keys_.back().time);
}

}  // namespace engine
