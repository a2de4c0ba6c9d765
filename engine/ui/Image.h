#pragma once
// A picture on the canvas: a sprite (by resource path) tinted by the colour,
// drawn simple (stretched), sliced (9-slice: the borders keep their size and
// the centre stretches) or filled (a part shown, by fill amount). An image of
// a plain colour may round its corners (a banner, a card) without a sprite.

#include <string>

#include "engine/core/TemplateFields.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Borders of a sliced sprite, in sprite pixels.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool operator==(const SpriteBorder&) const = default;
    constexpr bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Where a fill starts: for Horizontal Left/Right, for Vertical Bottom/Top,
    // for radial fills the corner or edge (0 = bottom / bottom-left, then
    // clockwise: 1 = left / top-left, 2 = top / top-right, 3 = right / bottom-right).
    enum FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1 };

    // The sprite's resource path (under assets/Resources, no extension), or
    // empty for a plain rectangle of the colour.
    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string path);
    // 9-slice borders of the sprite (used when the type is Sliced).
    const SpriteBorder& border() const { return border_; }
    void SetBorder(const SpriteBorder& b);
    // Scales the borders of a sliced sprite on screen (1 = sprite pixels are canvas units).
    float pixelsPerUnitMultiplier() const { return pixelsPerUnit_; }
    void SetPixelsPerUnitMultiplier(float m);

    Type type() const { return type_; }
    void SetType(Type t);
    // Whether a sliced image draws its centre.
    bool fillCenter() const { return fillCenter_; }
    void SetFillCenter(bool on);

    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m);
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin);
    // The part shown by a filled image, 0..1 (clamped).
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    // Direction of a radial fill.
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool on);

    // The radius of rounded corners, in canvas units, for a simple image of a
    // plain colour (no sprite); 0 keeps them square. Never more than half the
    // shorter side. Template field "cornerRadius".
    float cornerRadius() const { return cornerRadius_; }
    void SetCornerRadius(float radius);

    // Keeps the sprite's aspect ratio inside the rectangle (simple and filled).
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on);

    // Takes the fields a template gives this component.
    void ReadFields(const TemplateFields& f) override;

private:
    std::string sprite_;
    SpriteBorder border_;
    float pixelsPerUnit_ = 1;
    Type type_ = Type::Simple;
    bool fillCenter_ = true;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    float fillAmount_ = 1;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
    float cornerRadius_ = 0;
};

}  // namespace engine
