#pragma once
// The motion of the Endless popups (the replacement question and the
// rules): the card grows from 0.7 to its size in 0.3 s (in-out quadratic);
// leaving, the whole panel fades out in 0.3 s and is then closed by name.

#include <string>

#include "engine/tween/Sequence.h"

namespace engine {
class CanvasGroup;
class SceneObject;
}  // namespace engine

namespace menus {

// The card at 0.7 of its size, then grown to 1.
engine::Sequence CardGrowIn(engine::SceneObject* card);
// Alpha 1, faded to 0, then the panel `name` closed.
engine::Sequence FadeOutAndClose(engine::CanvasGroup* group, std::string name);

}  // namespace menus
