// The easing functions and keyframed curves.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Easing.h"

namespace engine {
namespace {

// The sample at a quarter does most of the work: every in-out ease in the table passes 0.5 at the
// half, so only the quarter tells those apart. The elastic eases are covered by the next test.
TEST(EaseTest, EveryEaseRunsFromZeroToOneWithItsOwnShape) {
    struct Case {
        Ease ease;
        float quarter, half;  // values at t = 0.25 and 0.5
    };
    // The sine and cosine of 45 degrees, where the sine eases stand at the half.
    const float s2 = std::sqrt(2.0f) / 2;
    // Expected values are worked out from each formula. Out-cubic at 0.25, for example, is 1 -
    // 0.75^3 = 1 - 0.421875, and in-bounce at 0.25 is 1 minus out-bounce at 0.75.
    const std::vector<Case> cases = {
        {Ease::Linear, 0.25f, 0.5f},
        {Ease::InSine, 1 - std::cos(3.14159265f / 8), 1 - s2},
        {Ease::OutSine, std::sin(3.14159265f / 8), s2},
        {Ease::InOutSine, (1 - s2) / 2, 0.5f},
        {Ease::InQuad, 0.0625f, 0.25f},
        {Ease::OutQuad, 0.4375f, 0.75f},
        {Ease::InOutQuad, 0.125f, 0.5f},
        {Ease::InCubic, 0.015625f, 0.125f},
        {Ease::OutCubic, 1 - 0.421875f, 0.875f},
        {Ease::InOutCubic, 0.0625f, 0.5f},
        {Ease::InQuart, 0.00390625f, 0.0625f},
        {Ease::OutQuart, 1 - 0.31640625f, 0.9375f},
        {Ease::InOutQuart, 0.03125f, 0.5f},
        {Ease::InQuint, 0.0009765625f, 0.03125f},
        {Ease::OutQuint, 1 - 0.2373046875f, 0.96875f},
        {Ease::InOutQuint, 0.015625f, 0.5f},
        {Ease::InExpo, std::pow(2.0f, -7.5f), 0.03125f},
        {Ease::OutExpo, 1 - std::pow(2.0f, -2.5f), 0.96875f},
        {Ease::InOutExpo, std::pow(2.0f, -5.0f) / 2, 0.5f},
        {Ease::InCirc, 1 - std::sqrt(1 - 0.0625f), 1 - std::sqrt(0.75f)},
        {Ease::OutCirc, std::sqrt(1 - 0.5625f), std::sqrt(0.75f)},
        {Ease::InOutCirc, (1 - std::sqrt(0.75f)) / 2, 0.5f},
        {Ease::InBack, 0.0625f * (2.70158f * 0.25f - 1.70158f),
         0.25f * (2.70158f * 0.5f - 1.70158f)},
        {Ease::OutBack, 1 - 0.5625f * (2.70158f * 0.75f - 1.70158f),
         1 - 0.25f * (2.70158f * 0.5f - 1.70158f)},
        {Ease::InOutBack, 0.25f * (3.5949095f * 0.5f - 2.5949095f) / 2, 0.5f},
        {Ease::InBounce, 1 - (7.5625f * std::pow(0.75f - 2.25f / 2.75f, 2.0f) + 0.9375f),
         0.234375f},
        {Ease::OutBounce, 7.5625f * 0.0625f, 7.5625f * std::pow(0.5f - 1.5f / 2.75f, 2.0f) + 0.75f},
        {Ease::InOutBounce, 0.234375f / 2, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        // The start is checked more loosely than the end, which leaves room for an exponential
        // that begins at 2^-10, about 0.00098, instead of exactly 0.
        EXPECT_NEAR(EaseValue(c.ease, 0), 0, 1e-3);
        EXPECT_NEAR(EaseValue(c.ease, 1), 1, 1e-6);
        EXPECT_NEAR(EaseValue(c.ease, 0.25f), c.quarter, 1e-5);
        EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.half, 1e-5);
        EXPECT_EQ(EaseValue(c.ease, -3), EaseValue(c.ease, 0));  // time is clamped
        EXPECT_EQ(EaseValue(c.ease, 7), EaseValue(c.ease, 1));
    }
    EXPECT_EQ(Easing()(0.5f), 0.75f);  // out-quad unless told otherwise
}

TEST(EaseTest, ElasticOvershootsAndSettles) {
    // Started at the opposite ends so that the samples set both. The loop takes 101 samples,
    // including t = 0 and t = 1.
    float lo = 1, hi = 0;
    for (int i = 0; i <= 100; ++i) {
        float v = EaseValue(Ease::OutElastic, i / 100.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_GT(hi, 1.05f);
    // The curve starts at exactly 0 and never dips below it, so the overshoot is only above 1.
    EXPECT_EQ(lo, 0);
    EXPECT_NEAR(EaseValue(Ease::InOutElastic, 0.5f), 0.5f, 1e-5);
}

TEST(EaseTest, CurvesInterpolateTheirKeysWithTangents) {
    // A straight line with matching tangents stays straight between keys.
    Curve line({{0, 0, 1, 1}, {2, 2, 1, 1}});
    // Each key is time, value, in tangent, out tangent.
    EXPECT_NEAR(line.Evaluate(0.5f), 0.5f, 1e-6);
    // Half of the two-second span is time 1, where the line's value is 1. Only time is rescaled,
    // not the value.
    EXPECT_NEAR(line.Ease(0.5f), 1, 1e-6);  // easing spreads 0..1 over the keys' span
    // Flat tangents give the smooth step 3s^2 - 2s^3; outside the keys it holds.
    Curve smooth({{1, 10, 0, 0}, {0, 0, 0, 0}});  // out of order on purpose
    // With s = 0.25 this is 10 * (0.1875 - 0.03125) = 1.5625.
    EXPECT_NEAR(smooth.Evaluate(0.25f), 10 * (3 * 0.0625f - 2 * 0.015625f), 1e-5);
    EXPECT_EQ(smooth.Evaluate(-1), 0);
    EXPECT_EQ(smooth.Evaluate(5), 10);
    // An infinite tangent is a step.
    Curve step({{0, 0, 0, INFINITY}, {1, 1, 0, 0}});
    // The left key's value holds right up to the next key; blending with an infinite tangent would
    // not give a finite number.
    EXPECT_EQ(step.Evaluate(0.99f), 0);
    EXPECT_EQ(Easing(line)(0.25f), line.Ease(0.25f));
}

TEST(EaseTest, CurvesReadFromTemplates) {
    // The second key has no tangents, which must not cost it its place in the curve. The bare
    // array form below likewise accepts a key of only two numbers.
    auto keys = nlohmann::json::parse(R"({"keys": [{"time": 0, "value": 0, "inTangent": 2,
        "outTangent": 2}, {"time": 1, "value": 1}]})");
    Curve c = Curve::FromJson(keys);
    ASSERT_EQ(c.Keys().size(), 2u);
    EXPECT_EQ(c.Keys()[0].outTangent, 2);
    EXPECT_EQ(Curve::FromJson(nlohmann::json::parse("[[0, 0, 0, 0], [0.5, 1]]")).Keys().size(), 2u);

    LogCapture log;
    // No key list, a time that is text, and a plain number: each yields an empty curve instead of
    // an exception.
    for (const char* bad : {R"({"points": []})", R"([{"time": "x", "value": 1}])", "3"}) {
        Curve empty = Curve::FromJson(nlohmann::json::parse(bad), "ScaleCurve");
        EXPECT_TRUE(empty.Empty()) << bad;
        EXPECT_EQ(empty.Ease(0.3f), 0.3f);  // an empty curve eases linearly
    }
    // The label passed to FromJson has to appear in the message, so that a bad template can be
    // found.
    EXPECT_TRUE(log.Contains("ScaleCurve"));
}

}  // namespace
}  // namespace engine
