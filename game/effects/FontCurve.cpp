/*
 * Shifts a text's glyph corners vertically by a curve sampled across its width. ModifyTextMesh
 * refits the curve if the width changed and then calls Bend; enabling or disabling marks the mesh
 * for a rebuild.
 */
#include "game/effects/FontCurve.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TemplateFields.h"

void FontCurve::FitCurve(float width) {
    // Stored even when the curve is too short to fit, so ModifyTextMesh does not retry at the same
    // width.
    fittedWidth_ = width;
    std::vector<engine::CurveKey> keys = curve.Keys();
    if (keys.size() < 2) return;
    keys.back().time = width;
    curve = engine::Curve(std::move(keys));
}

// Corners are measured from the pivot: at width 200 and pivot 0.5, x = -100 samples the curve at 0
// and x = 100 at 200.
void FontCurve::Bend(std::vector<engine::TextGlyphQuad>& quads, float width, float pivotX) const {
    if (curve.Keys().size() < 2) return;
    for (engine::TextGlyphQuad& q : quads)
        for (engine::Vec2& c : q.corners)
            c.y += curve.Evaluate(c.x + width * pivotX) * curveMultiplier;
}

void FontCurve::ModifyTextMesh(const engine::Text& text,
                               std::vector<engine::TextGlyphQuad>& quads) {
    if (!IsActiveAndEnabled()) return;
    const engine::RectTransform& rt = text.Object()->rect();
    float width = rt.size().x;
    // The text's rectangle changed size since the curve was fitted.
    if (width != fittedWidth_) FitCurve(width);
    Bend(quads, width, rt.pivot().x);
}

void FontCurve::ReadFields(const engine::TemplateFields& f) {
    if (const auto& j = f.Json(); j.contains("curve"))
        curve = engine::Curve::FromJson(j["curve"], "FontCurve curve");
    f.Read("curveMultiplier", curveMultiplier);
}

void FontCurve::OnCreate() {
    FitCurve(Object()->rect().size().x);
}

void FontCurve::OnEnable() {
    FitCurve(Object()->rect().size().x);
    if (auto* text = Object()->GetComponent<engine::Text>()) text->SetMeshDirty();
}

// The rebuilt mesh comes out straight, because ModifyTextMesh returns early while disabled.
void FontCurve::OnDisable() {
    if (auto* text = Object()->GetComponent<engine::Text>()) text->SetMeshDirty();
}
