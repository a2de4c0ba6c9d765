#pragma once
// A keyframed curve as drawn in a template: keys with a time, a value and
// in/out tangents, evaluated piecewise with cubic Hermite segments. Used as a
// tween's easing (the tile moves' "Movecurve" and "ScaleCurve", a panel's
// "Hide" curve). Outside its keys the curve holds its end values.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// One key. An infinite tangent makes the segment a step: it holds the left
// key's value until the right key.
struct CurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class Curve {
public:
    Curve() = default;
    // Keys in any order; they are sorted by time.
    explicit Curve(std::vector<CurveKey> keys);
    // The straight line from (0, 0) to (1, 1).
    static Curve Linear();
    // Reads {"keys": [{"time", "value", "inTangent", "outTangent"}, ...]} or a
    // bare array of such keys (or of [time, value, in, out] arrays). Bad
    // input is logged and gives an empty curve, which eases linearly.
    static Curve FromJson(const nlohmann::json& j, const std::string& what = "curve");

    const std::vector<CurveKey>& Keys() const { return keys_; }
    bool Empty() const { return keys_.empty(); }
    // The curve's value at `time` (0 for a curve without keys).
    float Evaluate(float time) const;
    // As an easing: normalised time 0..1 spread over 0 .. the last key's time.
    float Ease(float t) const;

private:
    std::vector<CurveKey> keys_;
};

}  // namespace engine
