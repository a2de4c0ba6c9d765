/*
 * Forwards pointer clicks to the button's listeners.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData&) {
    // A click while not interactable is dropped, not deferred.
    if (IsInteractable()) onClick_.Invoke();
}

}  // namespace engine
