/*
 * Builds the stock tweens for scene objects and hands them to TweenManager. Plain properties go
 * through Value, which pairs a getter read at the start with a setter called on each render;
 * rotations, shakes, jumps and paths fill a ProgressTween's capture and apply callbacks instead.
 * Those two share state through a shared_ptr that capture writes and apply reads, so capture has
 * to run first. The lambdas hold the raw object pointer and lean on the link that Start or Value
 * adds to the node.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/SceneObject.h"

namespace engine::tween {
namespace {

// The end angle of a rotation from `from`, the short way round when asked.
float EndAngle(float from, float to, RotateMode mode) {
    if (mode == RotateMode::Beyond360) return to;
    // fmod keeps the sign of its first argument, so d lies between -360 and 360 and one correction
    // brings it into (-180, 180]. From 350 to 10 the difference is -340, which becomes 20, and the
    // result is 370 rather than 10, so that a plain Lerp turns the short way.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return from + d;
}

Tween RotateWith(SceneObject* o, float degrees, float seconds, RotateMode mode, bool local) {
    auto node = std::make_shared<ProgressTween>();
    node->duration = seconds > 0 ? seconds : 0;
    struct Span {
        float from = 0, to = 0;
    };
    auto span = std::make_shared<Span>();
    node->capture = [span, o, degrees, mode, local](bool relative) {
        span->from = local ? o->rect().localRotation() : o->rect().rotation();
        float to = relative ? span->from + degrees : degrees;
        // A relative turn skips EndAngle and keeps its full size: a relative 270 turns by 270 even
        // in Shortest mode.
        span->to = relative ? to : EndAngle(span->from, to, mode);
    };
    node->apply = [span, o, local](float p, long long loop) {
        // Adding the loop index carries the line on past its end. With a span of 0 to 90, p at 0.5
        // and loop 2, the factor is 2.5 and the angle 225.
        float a = Lerp(span->from, span->to, p + static_cast<float>(loop));
        if (local)
            o->rect().SetLocalRotation(a);
        else
            o->rect().SetRotation(a);
    };
    return Start(std::move(node), o);
}

// A shake of a value read and written through `get` and `set`.
template <typename T, typename Get, typename Set, typename Offset>
Tween ShakeWith(SceneObject* o, float seconds, const ShakeSettings& s, Get get, Set set,
                Offset offset) {
    auto node = std::make_shared<ProgressTween>();
    node->duration = seconds > 0 ? seconds : 0;
    struct State {
        T from{};
        Shake shake;
    };
    auto state = std::make_shared<State>();
    // Picked here and not in capture, so capturing again uses the same seed. A seed of 0 means
    // that the manager supplies one.
    uint32_t seed = s.seed ? s.seed : TweenManager::Get().NextSeed();
    // The settings are captured by value because `s` may refer to a temporary default argument
    // that is gone by the time this runs.
    node->capture = [state, o, get, seconds, s, seed](bool) {
        state->from = get(o);
        state->shake = Shake(seconds, s, seed);
    };
    // The offset goes on the captured value, not the current one, so offsets do not pile up from
    // frame to frame.
    node->apply = [state, o, set, offset](float p, long long) {
        set(o, offset(state->from, state->shake.At(p)));
    };
    return Start(std::move(node), o);
}

Tween JumpWith(SceneObject* o, Vec3 to, float height, int jumps, float seconds, bool local) {
    auto node = std::make_shared<ProgressTween>();
    node->duration = seconds > 0 ? seconds : 0;
    auto from = std::make_shared<Vec3>();
    // Must come before apply is built, which copies `jumps`; zero and negative counts become one
    // hop.
    if (jumps < 1) jumps = 1;
    node->capture = [from, o, local](bool) {
        *from = local ? o->rect().localPosition() : o->rect().position();
    };
    node->apply = [from, o, to, height, jumps, local](float p, long long) {
        Vec3 v = Lerp(*from, to, p);
        // The clamp keeps the hop count within 0..jumps when p leaves 0..1, while the Lerp above
        // still follows the overshoot.
        float hop = std::clamp(p, 0.0f, 1.0f) * static_cast<float>(jumps);
        float q = hop - std::floor(hop);
        if (p >= 1) q = 0;
        // 4q(1 - q) is a parabola over one hop, 0 at both ends and 1 in the middle. With 2 jumps
        // and p at 0.25, q is 0.5 and the lift is the full height; at p 0.5, q is back to 0 and
        // the object touches the straight line.
        v.y += height * 4 * q * (1 - q);
        if (local)
            o->rect().SetLocalPosition(v);
        else
            o->rect().SetPosition(v);
    };
    return Start(std::move(node), o);
}

Tween PathWith(SceneObject* o, std::vector<Vec3> points, float seconds, int subdivisions,
               bool local) {
    auto node = std::make_shared<ProgressTween>();
    node->duration = seconds > 0 ? seconds : 0;
    auto path = std::make_shared<CatmullRomPath>();
    node->capture = [path, o, points = std::move(points), subdivisions, local](bool) {
        std::vector<Vec3> all;
        all.reserve(points.size() + 1);
        // The position at the start is the first point, so empty `points` still give a path of one
        // point. The points are copied, not moved out, which keeps them for another capture.
        all.push_back(local ? o->rect().localPosition() : o->rect().position());
        all.insert(all.end(), points.begin(), points.end());
        *path = CatmullRomPath(std::move(all), subdivisions);
    };
    node->apply = [path, o, local](float p, long long) {
        Vec3 v = path->At(p);
        if (local)
            o->rect().SetLocalPosition(v);
        else
            o->rect().SetPosition(v);
    };
    return Start(std::move(node), o);
}

}  // namespace

int Lerp(int a, int b, float p) {
    // Working in double avoids int overflow in b - a, and lround rounds halves away from zero: 0
    // to 5 at p 0.5 gives 2.5, then 3.
    return static_cast<int>(std::lround(a + (static_cast<double>(b) - a) * p));
}

Tween Start(std::shared_ptr<ProgressTween> node, SceneObject* target) {
    if (target) node->links.emplace_back(target);
    TweenManager::Get().Add(node);
    return Tween(node);
}

Tween DelayedCall(float seconds, std::function<void()> fn, bool realTime) {
    auto node = std::make_shared<CallbackTween>();
    node->call = std::move(fn);
    // The wait is the node's delay; negative and NaN seconds become 0. No link is added, so
    // whatever `fn` refers to has to outlive the wait.
    node->delay = seconds > 0 ? seconds : 0;
    node->realTime = realTime;
    TweenManager::Get().Add(node);
    return Tween(node);
}

Tween Move(SceneObject* o, Vec3 to, float seconds) {
    if (!o) return {};
    return Value<Vec3>([o] { return o->rect().position(); },
                       [o](Vec3 v) { o->rect().SetPosition(v); }, to, seconds, o);
}

Tween LocalMove(SceneObject* o, Vec3 to, float seconds) {
    if (!o) return {};
    return Value<Vec3>([o] { return o->rect().localPosition(); },
                       [o](Vec3 v) { o->rect().SetLocalPosition(v); }, to, seconds, o);
}

Tween AnchorMove(SceneObject* o, Vec2 to, float seconds) {
    if (!o) return {};
    return Value<Vec2>([o] { return o->rect().anchoredPosition(); },
                       [o](Vec2 v) { o->rect().SetAnchoredPosition(v); }, to, seconds, o);
}

Tween AnchorMoveX(SceneObject* o, float x, float seconds) {
    if (!o) return {};
    return Value<float>([o] { return o->rect().anchoredPosition().x; },
                        [o](float v) {
                            // y is read again for every write, so an AnchorMoveY on the same
                            // object can run at the same time without either undoing the other.
                            o->rect().SetAnchoredPosition({v, o->rect().anchoredPosition().y});
                        },
                        x, seconds, o);
}

Tween AnchorMoveY(SceneObject* o, float y, float seconds) {
    if (!o) return {};
    return Value<float>([o] { return o->rect().anchoredPosition().y; },
                        [o](float v) {
                            o->rect().SetAnchoredPosition({o->rect().anchoredPosition().x, v});
                        },
                        y, seconds, o);
}

Tween Scale(SceneObject* o, Vec3 to, float seconds) {
    if (!o) return {};
    return Value<Vec3>([o] { return o->rect().localScale(); },
                       [o](Vec3 v) { o->rect().SetLocalScale(v); }, to, seconds, o);
}

Tween Scale(SceneObject* o, float to, float seconds) {
    return Scale(o, Vec3{to, to, to}, seconds);
}

Tween Size(SceneObject* o, Vec2 to, float seconds) {
    if (!o) return {};
    return Value<Vec2>([o] { return o->rect().sizeDelta(); },
                       [o](Vec2 v) { o->rect().SetSizeDelta(v); }, to, seconds, o);
}

Tween LocalRotate(SceneObject* o, float degrees, float seconds, RotateMode mode) {
    if (!o) return {};
    return RotateWith(o, degrees, seconds, mode, true);
}

Tween Rotate(SceneObject* o, float degrees, float seconds, RotateMode mode) {
    if (!o) return {};
    return RotateWith(o, degrees, seconds, mode, false);
}

Tween ShakePosition(SceneObject* o, float seconds, const ShakeSettings& s) {
    if (!o) return {};
    return ShakeWith<Vec3>(
        o, seconds, s, [](SceneObject* x) { return x->rect().position(); },
        [](SceneObject* x, Vec3 v) { x->rect().SetPosition(v); },
        [](Vec3 from, Vec3 d) { return from + d; });
}

Tween ShakeAnchor(SceneObject* o, float seconds, const ShakeSettings& s) {
    if (!o) return {};
    return ShakeWith<Vec2>(
        o, seconds, s, [](SceneObject* x) { return x->rect().anchoredPosition(); },
        [](SceneObject* x, Vec2 v) { x->rect().SetAnchoredPosition(v); },
        [](Vec2 from, Vec3 d) { return from + d.xy(); });
}

Tween ShakeRotation(SceneObject* o, float seconds, const ShakeSettings& s) {
    if (!o) return {};
    ShakeSettings one = s;
    // The other axes are zeroed because only d.x is used as the angle below.
    one.strength = {s.strength.x, 0, 0};
    return ShakeWith<float>(
        o, seconds, one, [](SceneObject* x) { return x->rect().localRotation(); },
        [](SceneObject* x, float v) { x->rect().SetLocalRotation(v); },
        [](float from, Vec3 d) { return from + d.x; });
}

Tween ShakeScale(SceneObject* o, float seconds, const ShakeSettings& s) {
    if (!o) return {};
    return ShakeWith<Vec3>(
        o, seconds, s, [](SceneObject* x) { return x->rect().localScale(); },
        [](SceneObject* x, Vec3 v) { x->rect().SetLocalScale(v); },
        [](Vec3 from, Vec3 d) { return from + d; });
}

Tween Jump(SceneObject* o, Vec3 to, float height, int jumps, float seconds) {
    if (!o) return {};
    return JumpWith(o, to, height, jumps, seconds, false);
}

Tween LocalJump(SceneObject* o, Vec3 to, float height, int jumps, float seconds) {
    if (!o) return {};
    return JumpWith(o, to, height, jumps, seconds, true);
}

Tween Path(SceneObject* o, std::vector<Vec3> points, float seconds, int subdivisions) {
    if (!o) return {};
    return PathWith(o, std::move(points), seconds, subdivisions, false);
}

Tween LocalPath(SceneObject* o, std::vector<Vec3> points, float seconds, int subdivisions) {
    if (!o) return {};
    return PathWith(o, std::move(points), seconds, subdivisions, true);
}

int KillTweensOf(const SceneObject* o, bool complete, bool children) {
    return TweenManager::Get().KillTweensOf(o, complete, children);
}

}  // namespace engine::tween
