#pragma once
// The entrance and exit of the menus' centred popups: the whole panel fades
// through its canvas group while its card grows out of, or shrinks into, a
// smaller copy of itself. Each panel picks its own durations; the sequences
// go to the panel manager's queue through BasePanel::AddUiAnimation.

#include <functional>

#include "engine/tween/Sequence.h"
#include "game/framework/PanelMotion.h"

namespace engine {
class CanvasGroup;
class SceneObject;
}  // namespace engine

namespace menus {

// How much smaller than its shown size a card starts and ends.
inline constexpr float kPopupShrink = PanelMotion::kShrink;

// Alpha 0 and the card at kPopupShrink x `scale`, then, over `seconds`, a
// fade to 1 joined with the card growing to `scale` (out-back easing).
// Either part may be null.
engine::Sequence PopupEntrance(engine::CanvasGroup* group, engine::SceneObject* card, float scale,
                               float seconds);

// Alpha 1 and the card at `scale`, then, over `seconds`, a fade to 0 joined
// (when `shrinkCard`) with the card shrinking to kPopupShrink x `scale`;
// `done` runs at the end.
engine::Sequence PopupExit(engine::CanvasGroup* group, engine::SceneObject* card, float scale,
                           float seconds, bool shrinkCard, std::function<void()> done);

// A fade of the whole panel from `from` to `to` over `seconds`, then `done`
// (when given).
engine::Sequence PanelFade(engine::CanvasGroup* group, float from, float to, float seconds,
                           std::function<void()> done = {});

}  // namespace menus
