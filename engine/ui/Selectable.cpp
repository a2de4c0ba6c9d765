/*
 * Turns the control's state (interactable, pressed, enabled) into a tint on its target graphic.
 * State changes set their flag and then call ApplyTint, which works out the look afresh, so the
 * look itself is not stored. Disabling drops the press and, with tinting on, puts the graphic back
 * to white.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiFields.h"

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
    // Once a target was set, even to null, the fallback to this object's own graphic is off.
    if (targetSet_) return target_.Get();
    return Object() ? Object()->GetComponent<Graphic>() : nullptr;
}

void Selectable::SetTargetGraphic(Graphic* g) {
    // The old graphic would otherwise keep its last tint; this must run before target_ changes.
    if (Graphic* old = targetGraphic(); old && old != g) old->SetTint(Color::White());
    target_ = g;
    targetSet_ = true;
    ApplyTint();
}

void Selectable::SetTransition(Transition t) {
    transition_ = t;
    if (t == Transition::None) {
        // ApplyTint returns early for None, so the last tint has to be cleared here.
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
    // Disabled wins over pressed, as a canvas group above may block the control while it is held.
    if (!IsInteractable())
        g->SetTint(tints_.disabled);
    else
        g->SetTint(pressed_ ? tints_.pressed : tints_.normal);
}

void Selectable::ReadFields(const TemplateFields& f) {
    interactable_ = f.Get("interactable", interactable_);
    ReadEnum(f, "transition", transition_, std::array<std::string_view, 2>{"None", "ColorTint"});
    if (f.Has("targetGraphic")) SetTargetGraphic(f.Component<Graphic>("targetGraphic"));
    f.Read("normalColor", tints_.normal);
    f.Read("pressedColor", tints_.pressed);
    f.Read("disabledColor", tints_.disabled);
}

}  // namespace engine
