#pragma once
// Letter and line spacing for a text: each character after the first of a
// line moves right by `spacing_x` per character before it on that line, and
// each line after the first moves down by `spacing_y` per line above it. A
// character counts as starting a new line when its left edge lies at most
// 10 units right of the current line's start. It is a mesh modifier of the
// text on its object.

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

class TextSpacing : public engine::Component, public engine::TextMeshModifier {
public:
    float spacing_x = 0;
    float spacing_y = 0;

    // Moves the character quads of one text by the spacings (in reading order).
    static void Apply(std::vector<engine::TextGlyphQuad>& quads, float spacingX, float spacingY);

    // Changes the spacings and has the text rebuilt.
    void SetSpacing(float x, float y);

    void ModifyTextMesh(const engine::Text& text,
                        std::vector<engine::TextGlyphQuad>& quads) override;
    void ReadFields(const engine::TemplateFields& f) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
