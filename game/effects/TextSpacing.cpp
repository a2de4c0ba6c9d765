/*
 * Spreads the characters of a text after its mesh is built, by shifting the corners of each quad.
 * Apply works out lines from the quads' left edges alone, as it is given no line breaks.
 * ModifyTextMesh acts when the text builds its mesh, so whatever changes the outcome, be it new
 * spacings, enabling or disabling, marks the mesh dirty through Remesh.
 */
#include "game/effects/TextSpacing.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/TemplateFields.h"

namespace {

// How far right of its line's start a character may begin and still start a new line.
constexpr float kNewLineSlack = 10;

float LeftEdge(const engine::TextGlyphQuad& q) {
    // Takes the smallest x of the corners, so their order in the quad does not matter.
    float x = q.corners[0].x;
    for (const engine::Vec2& c : q.corners) x = std::min(x, c.x);
    return x;
}

void Remesh(engine::Component& c) {
    if (auto* text = c.Object()->GetComponent<engine::Text>()) text->SetMeshDirty();
}

}  // namespace

void TextSpacing::Apply(std::vector<engine::TextGlyphQuad>& quads, float spacingX, float spacingY) {
    if ((spacingX == 0 && spacingY == 0) || quads.empty()) return;
    float lineStart = LeftEdge(quads[0]);
    int line = 1;
    // Counts from 1 within the line; the loop starts at the second character, hence 2.
    int position = 2;
    for (size_t i = 1; i < quads.size(); ++i) {
        engine::TextGlyphQuad& q = quads[i];
        // Read before the quad is shifted, so line starts are compared in unspaced positions.
        float left = LeftEdge(q);
        if (left <= lineStart + kNewLineSlack) {
            lineStart = left;
            ++line;
            position = 1;
        }
        // With spacings 5 and 8, the third character of the second line moves by (2 * 5, -1 * 8) =
        // (10, -8); y points up, so minus is down.
        engine::Vec2 shift{(position - 1) * spacingX, -(line - 1) * spacingY};
        for (engine::Vec2& c : q.corners) c += shift;
        ++position;
    }
}

// Writing the two fields directly would not mark the mesh dirty, so a shown text would keep its
// old spacing until something else rebuilt it.
void TextSpacing::SetSpacing(float x, float y) {
    spacing_x = x;
    spacing_y = y;
    Remesh(*this);
}

void TextSpacing::ModifyTextMesh(const engine::Text&, std::vector<engine::TextGlyphQuad>& quads) {
    if (!IsActiveAndEnabled()) return;
    Apply(quads, spacing_x, spacing_y);
}

void TextSpacing::ReadFields(const engine::TemplateFields& f) {
    f.Read("spacing_x", spacing_x);
    f.Read("spacing_y", spacing_y);
}

void TextSpacing::OnEnable() {
    Remesh(*this);
}

void TextSpacing::OnDisable() {
    Remesh(*this);
}
