#pragma once
// Making tweens. Every function starts a tween that plays from the next
// frame's pass (see TweenManager) and returns its handle; `seconds` is the
// length of one loop. Shortcuts on a scene object read its start value when
// they start, not when they are made, so a move appended to a sequence
// starts from wherever the previous step left the object, and they die with
// the object.

#include <cmath>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/ProgressTween.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Shake.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTween.h"

namespace engine {

class SceneObject;

// How a rotation reaches its angle: the short way round (never more than
// half a turn), or exactly the difference, so -360 is one full turn.
enum class RotateMode { Shortest, Beyond360 };

namespace tween {

// Starts a bare progress tween (the building block of the others).
Tween Start(std::shared_ptr<ProgressTween> node, SceneObject* target);

// Starts a value tween between any getter and setter callables.
template <typename T, typename Get, typename Set>
Tween Value(Get get, Set set, T end, float seconds, SceneObject* target = nullptr) {
    auto node = std::make_shared<ValueTween<T, Get, Set>>(std::move(get), std::move(set), end,
                                                          seconds > 0 ? seconds : 0);
    if (target) node->links.emplace_back(target);
    TweenManager::Get().Add(node);
    return Tween(node);
}

// A value between a getter and a setter: float, int (rounded), Vec2, Vec3, Color.
template <typename T>
Tween To(std::type_identity_t<std::function<T()>> get,
         std::type_identity_t<std::function<void(const T&)>> set, T end, float seconds,
         SceneObject* target = nullptr) {
    return Value<T>(std::move(get), std::move(set), end, seconds, target);
}

// Runs `fn` once after `seconds` (real seconds with `realTime`).
Tween DelayedCall(float seconds, std::function<void()> fn, bool realTime = false);

// Placement of a scene object: world position, local position, anchored
// position (or one axis of it), local scale, size (sizeDelta), local or world
// rotation about the screen's axis.
Tween Move(SceneObject* o, Vec3 to, float seconds);
Tween LocalMove(SceneObject* o, Vec3 to, float seconds);
Tween AnchorMove(SceneObject* o, Vec2 to, float seconds);
Tween AnchorMoveX(SceneObject* o, float x, float seconds);
Tween AnchorMoveY(SceneObject* o, float y, float seconds);
Tween Scale(SceneObject* o, Vec3 to, float seconds);
Tween Scale(SceneObject* o, float to, float seconds);
Tween Size(SceneObject* o, Vec2 to, float seconds);
Tween LocalRotate(SceneObject* o, float degrees, float seconds,
                  RotateMode mode = RotateMode::Shortest);
Tween Rotate(SceneObject* o, float degrees, float seconds, RotateMode mode = RotateMode::Shortest);

// Shakes around the value at the start and returns to it.
Tween ShakePosition(SceneObject* o, float seconds, const ShakeSettings& s = {});
Tween ShakeAnchor(SceneObject* o, float seconds, const ShakeSettings& s = {});
// `s.strength.x` is the largest turn in degrees.
Tween ShakeRotation(SceneObject* o, float seconds, const ShakeSettings& s = {});
Tween ShakeScale(SceneObject* o, float seconds, const ShakeSettings& s = {});

// Moves to `to` in `jumps` hops of `height`, in world or local space.
Tween Jump(SceneObject* o, Vec3 to, float height, int jumps, float seconds);
Tween LocalJump(SceneObject* o, Vec3 to, float height, int jumps, float seconds);

// Moves along a smooth path from where the object is through `points`.
Tween Path(SceneObject* o, std::vector<Vec3> points, float seconds, int subdivisions = 10);
Tween LocalPath(SceneObject* o, std::vector<Vec3> points, float seconds, int subdivisions = 10);

// Kills every tween of `o` (and, with `children`, of everything below it).
int KillTweensOf(const SceneObject* o, bool complete = false, bool children = false);

}  // namespace tween
}  // namespace engine
