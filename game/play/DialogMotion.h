#pragma once
// The entrances, exits and theme painting the board's dialogs share. Each
// dialog picks its own durations and easing; the sequences go to the panel
// manager's queue through BasePanel::AddUiAnimation.

#include <functional>

#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"

namespace engine {
class CanvasGroup;
class SceneObject;
}  // namespace engine
class BasePanel;

namespace play {

// How much smaller than its shown size a dialog's body starts.
inline constexpr float kDialogShrink = 0.7f;

// The body at kDialogShrink, then over `seconds` it grows to full size with
// `ease`, joined (when `group` is given) by a fade of the panel from 0 to 1
// over `fadeSeconds`. Either part may be null.
engine::Sequence DialogEntrance(engine::CanvasGroup* group, engine::SceneObject* body,
                                float seconds, engine::Ease ease, float fadeSeconds);

// The panel from `from` to alpha 0 over `seconds`, then `done`.
engine::Sequence DialogFadeOut(engine::CanvasGroup* group, float from, float seconds,
                               std::function<void()> done);

// Paints a dialog's theme lists for the player's theme: image entries their
// colour when dark and white when light, text entries their colour of the
// theme, and picture entries too when `pictures`.
void PaintDialog(BasePanel& panel, bool pictures);

}  // namespace play
