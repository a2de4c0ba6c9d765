// The text mesh effects: letter and line spacing, and the curve, on the
// character quads the renderer builds.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/effects/FontCurve.h"
#include "game/effects/TextSpacing.h"

namespace {

using engine::TextGlyphQuad;

// A character quad from `x` to `x + 20`, 30 high, with its bottom at `y`.
TextGlyphQuad Glyph(float x, float y = 0) {
    TextGlyphQuad q;
    q.corners = {engine::Vec2{x, y}, engine::Vec2{x, y + 30}, engine::Vec2{x + 20, y + 30},
                 engine::Vec2{x + 20, y}};
    return q;
}

struct Moved {
    float dx, dy;
};

std::vector<Moved> Shifts(const std::vector<TextGlyphQuad>& before,
                          const std::vector<TextGlyphQuad>& after) {
    std::vector<Moved> out;
    for (size_t i = 0; i < before.size(); ++i) {
        float dx = after[i].corners[0].x - before[i].corners[0].x;
        float dy = after[i].corners[0].y - before[i].corners[0].y;
        for (int k = 1; k < 4; ++k) {  // the whole character moves as one
            EXPECT_NEAR(after[i].corners[k].x - before[i].corners[k].x, dx, 1e-4f);
            EXPECT_NEAR(after[i].corners[k].y - before[i].corners[k].y, dy, 1e-4f);
        }
        out.push_back({dx, dy});
    }
    return out;
}

TEST(TextSpacing, MovesCharactersByTheirPlaceOnTheirLine) {
    struct Case {
        const char* what;
        std::vector<TextGlyphQuad> glyphs;
        float sx, sy;
        std::vector<Moved> expected;
    };
    const std::vector<Case> cases = {
        {"ABC on one line", {Glyph(0), Glyph(20), Glyph(40)}, 2, 0, {{0, 0}, {2, 0}, {4, 0}}},
        {"two lines of two",
         {Glyph(0, 40), Glyph(20, 40), Glyph(0, 0), Glyph(20, 0)},
         0,
         5,
         {{0, 0}, {0, 0}, {0, -5}, {0, -5}}},
        {"two lines, both spacings",
         {Glyph(0, 40), Glyph(20, 40), Glyph(0, 0), Glyph(20, 0)},
         3,
         5,
         {{0, 0}, {3, 0}, {0, -5}, {3, -5}}},
        // A left edge 10 right of the line's start begins a new line; 10.1 does not.
        {"10 right starts a line", {Glyph(0), Glyph(10)}, 2, 5, {{0, 0}, {0, -5}}},
        {"10.1 right does not", {Glyph(0), Glyph(10.1f)}, 2, 5, {{0, 0}, {2, 0}}},
        {"no spacing, no change", {Glyph(0), Glyph(20)}, 0, 0, {{0, 0}, {0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<TextGlyphQuad> quads = c.glyphs;
        TextSpacing::Apply(quads, c.sx, c.sy);
        std::vector<Moved> got = Shifts(c.glyphs, quads);
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].dx, c.expected[i].dx, 1e-4f) << "character " << i;
            EXPECT_NEAR(got[i].dy, c.expected[i].dy, 1e-4f) << "character " << i;
        }
    }
    std::vector<TextGlyphQuad> none;
    TextSpacing::Apply(none, 2, 2);  // an empty text: nothing to do
    EXPECT_TRUE(none.empty());
}

class TextEffectsOnAText : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::ResetForTests();
        obj_ = engine::CreateObject("Title");
        obj_->rect().SetSizeDelta({200, 60});
        text_ = obj_->AddComponent<engine::Text>();
        text_->SetText("ABC");
    }
    void TearDown() override { engine::Engine::ResetForTests(); }
    engine::SceneObject* obj_ = nullptr;
    engine::Text* text_ = nullptr;
};

TEST_F(TextEffectsOnAText, TheModifiersRunWhenTheMeshIsBuiltAndAskForARebuild) {
    auto* spacing = obj_->AddComponent<TextSpacing>();
    unsigned before = text_->meshVersion();
    spacing->SetSpacing(4, 0);
    EXPECT_NE(text_->meshVersion(), before);
    std::vector<TextGlyphQuad> quads{Glyph(-100), Glyph(-80), Glyph(-60)};
    text_->ApplyMeshModifiers(quads);
    EXPECT_FLOAT_EQ(quads[2].corners[0].x, -60 + 8);
    spacing->SetEnabled(false);
    std::vector<TextGlyphQuad> plain{Glyph(-100), Glyph(-80)};
    text_->ApplyMeshModifiers(plain);
    EXPECT_FLOAT_EQ(plain[1].corners[0].x, -80);
}

TEST_F(TextEffectsOnAText, TheCurveSpansTheTextAndBendsIt) {
    auto* curve = obj_->AddComponent<FontCurve>();
    curve->curveMultiplier = 2;
    // Fitted to the text's width: the last key sits at 200, its value kept.
    ASSERT_EQ(curve->curve.Keys().size(), 2u);
    EXPECT_FLOAT_EQ(curve->curve.Keys().back().time, 200);
    EXPECT_FLOAT_EQ(curve->curve.Keys().back().value, 10);
    // Centre pivot: x = -100 is the left edge (curve 0), x = 100 the right (curve 10).
    std::vector<TextGlyphQuad> quads{Glyph(-100), Glyph(80)};
    text_->ApplyMeshModifiers(quads);
    EXPECT_NEAR(quads[0].corners[0].y, 0, 1e-4f);
    EXPECT_NEAR(quads[1].corners[3].y, 20, 1e-4f);  // x = 100: 10 x 2
    // A wider rectangle moves the key on the next rebuild.
    obj_->rect().SetSizeDelta({400, 60});
    std::vector<TextGlyphQuad> wide{Glyph(180)};
    text_->ApplyMeshModifiers(wide);
    EXPECT_FLOAT_EQ(curve->curve.Keys().back().time, 400);
    EXPECT_NEAR(wide[0].corners[3].y, 20, 1e-4f);  // x = 200, the right edge
}

TEST_F(TextEffectsOnAText, ACurveOfFewerThanTwoKeysLeavesTheTextStraight) {
    auto* curve = obj_->AddComponent<FontCurve>();
    for (auto keys :
         {std::vector<engine::CurveKey>{}, std::vector<engine::CurveKey>{{0, 5, 0, 0}}}) {
        curve->curve = engine::Curve(keys);
        std::vector<TextGlyphQuad> quads{Glyph(0)};
        text_->ApplyMeshModifiers(quads);
        EXPECT_FLOAT_EQ(quads[0].corners[1].y, 30);
        EXPECT_EQ(curve->curve.Keys().size(), keys.size());
    }
}

}  // namespace
