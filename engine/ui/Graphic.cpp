/*
 * Holds the colour state shared by drawable components and asks the engine for a redraw when a
 * stored colour really changes. SetAlpha and ReadFields both go through SetColor, so they share
 * its equality check.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScreenPoints.h"
#include "engine/ui/UiFields.h"

namespace engine {

void Graphic::SetColor(const Color& c) {
    if (c == color_) return;
    color_ = c;
    Changed();
}

void Graphic::SetAlpha(float a) {
    Color c = color_;
    c.a = a;
    SetColor(c);
}

void Graphic::SetTint(const Color& c) {
    if (c == tint_) return;
    tint_ = c;
    Changed();
}

Color Graphic::DrawColor() const {
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
}

Canvas* Graphic::canvas() const {
    return Object() ? Object()->GetComponentInParent<Canvas>() : nullptr;
}

float Graphic::EffectiveAlpha() const {
    // The tint's alpha is not counted here, unlike in DrawColor.
    return color_.a * CanvasGroup::AlphaAt(Object());
}

bool Graphic::HitTest(Vec2 screen) const {
    if (!ScreenPointOnRect(Object(), screen)) return false;
    // The walk starts at the parent, so a mask on this same object does not clip it. Disabled
    // masks are ignored.
    for (const SceneObject* o = Object()->Parent(); o; o = o->Parent()) {
        auto* mask = o->GetComponent<RectMask>();
        if (mask && mask->enabled() && !ScreenPointOnRect(o, screen)) return false;
    }
    return true;
}

void Graphic::OnEnable() {
    Changed();
}
void Graphic::OnDisable() {
    Changed();
}

void Graphic::Changed() const {
    if (IsActiveAndEnabled()) Engine::Get().MarkDirty();
}

void Graphic::ReadFields(const TemplateFields& f) {
    Color c = color_;
    if (f.Read("color", c)) SetColor(c);
    f.Read("raycastTarget", raycastTarget_);
}

}  // namespace engine
