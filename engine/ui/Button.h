#pragma once
// A control that runs its click listeners when the player taps it (pressed
// and released on it without a drag) while it is interactable.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable, public PointerClickHandler {
public:
    UiEvent<>& onClick() { return onClick_; }
    void OnPointerClick(const PointerEventData& e) override;

private:
    UiEvent<> onClick_;
};

}  // namespace engine
