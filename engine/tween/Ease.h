#pragma once
// The easing functions: pure maps from normalised time (0 at the start of a
// tween, 1 at its end) to progress, which is 0 at the start and 1 at the end
// but may overshoot in between (Back, Elastic). Tweens use OutQuad unless
// told otherwise.

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The easing every tween starts with.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Progress of `ease` at time t (clamped to 0..1). `overshoot` shapes Back
// (how far it pulls past the ends) and Elastic (its amplitude); `period` is
// Elastic's period as a fraction of the tween.
float EaseValue(Ease ease, float t, float overshoot = 1.70158f, float period = 0.3f);

}  // namespace engine
