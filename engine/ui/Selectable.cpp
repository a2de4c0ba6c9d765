#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    if (!on) pressed_ = false;
    ApplyTint();
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::InteractableAt(Object());
}

Graphic* Selectable::targetGraphic() const {
    if (targetSet_) return target_.Get();
    return Object() ? Object()->GetComponent<Graphic>() : nullptr;
}

void Selectable::SetTargetGraphic(Graphic* g) {
    if (Graphic* old = targetGraphic(); old && old != g) old->SetTint(Color::White());
    target_ = g;
    targetSet_ = true;
    ApplyTint();
}

void Selectable::SetTransition(Transition t) {
    transition_ = t;
    if (t == Transition::None) {
        if (Graphic* g = targetGraphic()) g->SetTint(Color::White());
    }
    ApplyTint();
}

void Selectable::SetTints(const ColorTints& t) {
    tints_ = t;
    ApplyTint();
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}

void Selectable::OnEnable() {
    ApplyTint();
}

void Selectable::OnDisable() {
    pressed_ = false;
    if (Graphic* g = targetGraphic(); g && transition_ == Transition::ColorTint)
        g->SetTint(Color::White());
}

void Selectable::ApplyTint() {
    if (transition_ != Transition::ColorTint || !IsActiveAndEnabled()) return;
    Graphic* g = targetGraphic();
    if (!g) return;
    if (!IsInteractable())
        g->SetTint(tints_.disabled);
    else
        g->SetTint(pressed_ ? tints_.pressed : tints_.normal);
}

}  // namespace engine
