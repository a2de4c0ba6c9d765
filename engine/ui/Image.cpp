/*
 * Stores how a picture is to be drawn, with no drawing of its own. Every setter brings its value
 * into range where needed, then passes it through Assign, so Changed runs only for a real
 * difference. ReadFields uses the same setters, which gives template values the same limits as
 * values set from code.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include "engine/ui/UiFields.h"

namespace engine {

namespace {

// Sets `field` and reports whether it changed.
template <typename T>
bool Assign(T& field, T value) {
    if (field == value) return false;
    field = std::move(value);
    return true;
}

}  // namespace

void Image::SetSprite(std::string path) {
    if (Assign(sprite_, std::move(path))) Changed();
}
void Image::SetBorder(const SpriteBorder& b) {
    if (Assign(border_, b)) Changed();
}
void Image::SetPixelsPerUnitMultiplier(float m) {
    // The floor of 0.01 keeps zero and negative multipliers out of the stored value.
    if (Assign(pixelsPerUnit_, std::max(m, 0.01f))) Changed();
}
void Image::SetType(Type t) {
    if (Assign(type_, t)) Changed();
}
void Image::SetFillCenter(bool on) {
    if (Assign(fillCenter_, on)) Changed();
}
void Image::SetFillMethod(FillMethod m) {
    if (Assign(fillMethod_, m)) Changed();
}
void Image::SetFillOrigin(int origin) {
    // The range has four values because radial fills use 0 to 3; it is not narrowed for the
    // horizontal and vertical methods.
    if (Assign(fillOrigin_, std::clamp(origin, 0, 3))) Changed();
}
void Image::SetFillAmount(float amount) {
    // A NaN from a bad division must not reach the renderer.
    float v = amount == amount ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
    if (Assign(fillAmount_, v)) Changed();
}
void Image::SetFillClockwise(bool on) {
    if (Assign(fillClockwise_, on)) Changed();
}
void Image::SetPreserveAspect(bool on) {
    if (Assign(preserveAspect_, on)) Changed();
}
void Image::SetCornerRadius(float radius) {
    // A negative radius is stored as 0, and so is a NaN, since its comparison is false.
    if (Assign(cornerRadius_, radius > 0 ? radius : 0.0f)) Changed();
}

void Image::ReadFields(const TemplateFields& f) {
    Graphic::ReadFields(f);
    std::string path = sprite_;
    if (f.Read("sprite", path)) SetSprite(path);
    // Starts from the current type, so if ReadEnum leaves it alone, SetType finds no difference
    // and no redraw is asked for.
    Type t = type_;
    // "type" names the component itself in a template entry.
    ReadEnum(f, "imageType", t, std::array<std::string_view, 3>{"Simple", "Sliced", "Filled"});
    SetType(t);
    if (f.Has("border")) {
        std::vector<float> b;
        // A list of any other length, or a value that cannot be read as one, leaves the old border
        // in place and logs a warning.
        if (f.Read("border", b) && b.size() == 4)
            SetBorder({b[0], b[1], b[2], b[3]});
        else
            LogWarning("Image: \"border\" must be [left, bottom, right, top]");
    }
    SetPixelsPerUnitMultiplier(f.Get("pixelsPerUnitMultiplier", pixelsPerUnit_));
    SetFillCenter(f.Get("fillCenter", fillCenter_));
    FillMethod m = fillMethod_;
    ReadEnum(f, "fillMethod", m,
             std::array<std::string_view, 5>{"Horizontal", "Vertical", "Radial90", "Radial180",
                                             "Radial360"});
    SetFillMethod(m);
    SetFillOrigin(f.Get("fillOrigin", fillOrigin_));
    // A template value of 1.5 ends up as 1 here.
    SetFillAmount(f.Get("fillAmount", fillAmount_));
    SetFillClockwise(f.Get("fillClockwise", fillClockwise_));
    SetPreserveAspect(f.Get("preserveAspect", preserveAspect_));
    SetCornerRadius(f.Get("cornerRadius", cornerRadius_));
}

}  // namespace engine
