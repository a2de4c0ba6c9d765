#pragma once
// Fades and colour changes of canvas elements: images and texts (any
// graphic) and canvas groups. Each dies with the element's object, and does
// nothing further if the element alone is removed.

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class Graphic;
class CanvasGroup;

namespace tween {

// The graphic's colour alpha to `alpha`.
Tween Fade(Graphic* g, float alpha, float seconds);
// The graphic's whole colour, alpha included.
Tween ColorTo(Graphic* g, Color to, float seconds);
// The group's alpha to `alpha`.
Tween Fade(CanvasGroup* group, float alpha, float seconds);

}  // namespace tween
}  // namespace engine
