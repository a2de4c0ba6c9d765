#pragma once
// How a tween's progress follows time: one of the standard easings, or a
// keyframed curve from a template.

#include <algorithm>
#include <memory>

#include "engine/tween/Curve.h"
#include "engine/tween/Ease.h"

namespace engine {

struct Easing {
    Ease ease = kDefaultEase;
    std::shared_ptr<const Curve> curve;  // used instead of `ease` when set
    float overshoot = 1.70158f;          // Back's pull, Elastic's amplitude
    float period = 0.3f;                 // Elastic's period

    Easing() = default;
    Easing(Ease e) : ease(e) {}  // NOLINT: implicit, so SetEase(Ease::InCubic) reads well
    Easing(const Curve& c) : curve(std::make_shared<const Curve>(c)) {}  // NOLINT: same

    float operator()(float t) const {
        if (curve) return curve->Ease(t);
        if (ease == Ease::OutQuad) {
            // Nearly every tween uses it: worked out here, with the very
            // arithmetic of EaseValue so that the result is the same.
            const float u = 1 - std::clamp(t, 0.0f, 1.0f);
            return 1 - u * u;
        }
        return EaseValue(ease, t, overshoot, period);
    }
};

}  // namespace engine
