/*
 * Animates the alpha or colour of UI elements by giving Value a getter and a setter that hold the
 * element through a Weak handle. The link to the element's scene object ends the tween with that
 * object, while the handle covers the element being removed on its own.
 */
#include "engine/tween/UiTweens.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine::tween {

Tween Fade(Graphic* g, float alpha, float seconds) {
    if (!g) return {};
    Weak<Graphic> w(g);
    return Value<float>([w] { return w ? w->color().a : 0.0f; },
                        [w](float a) {
                            if (Graphic* x = w.Get()) x->SetAlpha(a);
                        },
                        alpha, seconds, g->Object());
}

Tween ColorTo(Graphic* g, Color to, float seconds) {
    if (!g) return {};
    Weak<Graphic> w(g);
    return Value<Color>([w] { return w ? w->color() : Color{}; },
                        [w](Color c) {
                            if (Graphic* x = w.Get()) x->SetColor(c);
                        },
                        to, seconds, g->Object());
}

Tween Fade(CanvasGroup* group, float alpha, float seconds) {
    if (!group) return {};
    Weak<CanvasGroup> w(group);
    return Value<float>([w] { return w ? w->alpha() : 0.0f; },
                        [w](float a) {
                            if (CanvasGroup* x = w.Get()) x->SetAlpha(a);
                        },
                        alpha, seconds, group->Object());
}

}  // namespace engine::tween
