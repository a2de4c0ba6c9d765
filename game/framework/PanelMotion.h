#pragma once
// The entrance and exit motions that the centred popups of every screen
// share: the whole panel fades through its canvas group while its card grows
// out of a smaller copy of itself. Each panel picks its own durations and
// easing; the sequences go to the panel manager's queue through
// BasePanel::AddUiAnimation.

#include <functional>

#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"

namespace engine {
class CanvasGroup;
class SceneObject;
}  // namespace engine

namespace PanelMotion {

// How much smaller than its shown size a card starts.
inline constexpr float kShrink = 0.7f;

// The card at kShrink x `scale`, then over `seconds` it grows to `scale`
// with `ease`, joined (when `group` is given) by a fade of the panel from 0
// to 1 over `fadeSeconds`. Either part may be null; with neither, a pause of
// `seconds`.
engine::Sequence Entrance(engine::CanvasGroup* group, engine::SceneObject* card, float scale,
                          float seconds, engine::Ease ease, float fadeSeconds);

// A fade of the whole panel from `from` to `to` over `seconds` (a pause of
// `seconds` without a group), then `done` when given.
engine::Sequence Fade(engine::CanvasGroup* group, float from, float to, float seconds,
                      std::function<void()> done = {});

}  // namespace PanelMotion
