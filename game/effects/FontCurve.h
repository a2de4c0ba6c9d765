#pragma once
// Bends a text along a curve: every corner of every character rises by the
// curve's value at its distance from the text's left edge, times
// `curveMultiplier`. The curve's last key follows the text's width, so the
// curve spans the text however wide it is. It is a mesh modifier of the text
// on its object; a curve of fewer than two keys leaves the text straight.

#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/Curve.h"
#include "engine/ui/Text.h"

class FontCurve : public engine::Component, public engine::TextMeshModifier {
public:
    // From (0, 0) to (1, 10), flat at both ends, until fitted to the text.
    engine::Curve curve{{{0, 0, 0, 0}, {1, 10, 0, 0}}};
    float curveMultiplier = 1;

    // Moves the curve's last key to `width` (its value kept).
    void FitCurve(float width);
    // Bends `quads` of a text of `width` whose pivot lies at `pivotX` (0..1).
    void Bend(std::vector<engine::TextGlyphQuad>& quads, float width, float pivotX) const;

    void ModifyTextMesh(const engine::Text& text,
                        std::vector<engine::TextGlyphQuad>& quads) override;
    void ReadFields(const engine::TemplateFields& f) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The width the curve was last fitted to.
    float fittedWidth_ = -1;
};
