#pragma once
// The common part of the controls the player presses: whether it responds
// (its own flag and every canvas group above), and a colour tint on its
// target graphic for the normal, pressed and disabled looks. The tint goes
// through Graphic::SetTint, so the graphic's own colour is never touched.

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/TemplateFields.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

// The tints of the three looks.
struct ColorTints {
    Color normal = Color::White();
    Color pressed{0.784f, 0.784f, 0.784f, 1};
    Color disabled{0.784f, 0.784f, 0.784f, 0.5f};
};

class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    enum class Transition { None, ColorTint };

    // The control's own switch for responding to the pointer.
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Own flag and the canvas groups above both allow it.
    bool IsInteractable() const;

    // The graphic that shows the tint; the first graphic on this object by default.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* g);
    // How the looks are shown, and their tints.
    Transition transition() const { return transition_; }
    void SetTransition(Transition t);
    const ColorTints& tints() const { return tints_; }
    void SetTints(const ColorTints& t);
    // Held down by the pointer right now.
    bool IsPressed() const { return pressed_; }

    // The pressed look follows the pointer.
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

    // Takes the fields a template gives this component.
    void ReadFields(const TemplateFields& f) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CanvasGroup;
    // Shows the look for the current state (groups above call it when they change).
    void ApplyTint();

    bool interactable_ = true;
    bool pressed_ = false;
    Weak<Graphic> target_;
    bool targetSet_ = false;
    Transition transition_ = Transition::ColorTint;
    ColorTints tints_;
};

}  // namespace engine
