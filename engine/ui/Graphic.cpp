#include "engine/ui/Graphic.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"

namespace engine {

namespace {

// Whether the screen point falls on `object`'s rectangle (exact under
// rotation and scale: the point is taken into the object's local space).
bool OnRect(const SceneObject* object, Vec2 screen) {
    Vec3 world = Engine::Get().MainCamera().ScreenToWorld({screen.x, screen.y, 0});
    Vec2 local = object->rect().WorldToLocal().Apply(world.xy());
    return object->rect().rect().Contains(local);
}

}  // namespace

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
    return color_.a * CanvasGroup::AlphaAt(Object());
}

bool Graphic::HitTest(Vec2 screen) const {
    if (!OnRect(Object(), screen)) return false;
    for (const SceneObject* o = Object()->Parent(); o; o = o->Parent()) {
        auto* mask = o->GetComponent<RectMask>();
        if (mask && mask->enabled() && !OnRect(o, screen)) return false;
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

}  // namespace engine
