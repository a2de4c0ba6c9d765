#pragma once
// Something the renderer draws on a canvas: an image or a text. It holds
// data only (colour, raycast flag); drawing is the renderer's job. Every
// visible change marks the frame dirty so idle frames can be skipped.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TemplateFields.h"

namespace engine {

class Canvas;

class Graphic : public Component {
public:
    // The colour, kept as exact floats (the game compares colours closely).
    const Color& color() const { return color_; }
    void SetColor(const Color& c);
    // Shorthand for changing the colour's alpha alone (fades).
    void SetAlpha(float a);
    // A multiplier applied on top of the colour when drawn (a button's
    // pressed or disabled tint), so that color() stays what the game set.
    const Color& tint() const { return tint_; }
    void SetTint(const Color& c);
    // What is drawn: colour times tint.
    Color DrawColor() const;

    // Whether the pointer can hit this graphic (and so block what lies below).
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    // The canvas this graphic is drawn on: the nearest one above it.
    Canvas* canvas() const;
    // The colour's alpha times every canvas group above (what reaches the screen).
    float EffectiveAlpha() const;
    // True when the pointer at `screen` (pixels, y up) lies on this graphic's
    // rectangle and inside every mask above it.
    bool HitTest(Vec2 screen) const;

    // Takes the fields a template gives this component.
    void ReadFields(const TemplateFields& f) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // A visible change: tells the engine the screen must be drawn again.
    void Changed() const;

private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
    bool raycastTarget_ = true;
};

}  // namespace engine
