/*
 * Moves a content object behind a viewport by drag, wheel, scrollbar or code, and keeps the bars
 * and listeners informed. Positions are compared in the viewport's local space, where the gap
 * between content and view edges drives limiting, springing back and the normalized position.
 * Dragging builds up a velocity that the late update spends as a glide once the drag ends. The
 * input and normalized-position paths finish in one notification step, which also records the
 * content's position, so the late update can notice moves made elsewhere.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/ScreenPoints.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiFields.h"

namespace engine {

namespace {

const float& Axis(const Vec2& v, int a) {
    return a == 0 ? v.x : v.y;
}
float& Axis(Vec2& v, int a) {
    return a == 0 ? v.x : v.y;
}

// The frame's real seconds, or a 60 Hz frame before the first tick.
float FrameSeconds() {
    // The result must stay above 0, because OnDrag divides by it.
    float dt = Component::Time().unscaledDeltaTime;
    return dt > 0 ? dt : 1.0f / 60.0f;
}

}  // namespace

SceneObject* ScrollView::viewport() const {
    SceneObject* v = viewport_.Get();
    return v ? v : Object();
}

ScrollView::Bounds ScrollView::ViewBounds() const {
    Rect r = viewport()->rect().rect();
    return {r.Min(), r.Max()};
}

// Gives the content's box in viewport space, taken from all four corners so that rotation and
// scale count. On an axis where the content is smaller than the view, the box is padded to the
// view's size, so callers can rely on it being at least that large.
ScrollView::Bounds ScrollView::ContentBounds() const {
    SceneObject* c = content_.Get();
    Affine2 toView = viewport()->rect().WorldToLocal() * c->rect().LocalToWorld();
    Rect r = c->rect().rect();
    Vec2 pts[4] = {r.Min(), {r.x, r.y + r.height}, r.Max(), {r.x + r.width, r.y}};
    Bounds b{toView.Apply(pts[0]), toView.Apply(pts[0])};
    for (Vec2 p : pts) {
        Vec2 q = toView.Apply(p);
        b.min = {std::min(b.min.x, q.x), std::min(b.min.y, q.y)};
        b.max = {std::max(b.max.x, q.x), std::max(b.max.y, q.y)};
    }
    Bounds view = ViewBounds();
    for (int a = 0; a < 2; ++a) {
        float viewSize = Axis(view.max, a) - Axis(view.min, a);
        float size = Axis(b.max, a) - Axis(b.min, a);
        if (size < viewSize) {
            // The pivot shares out the padding: a content of 60 in a view of 100 grows by 20 on
            // both sides with pivot 0.5, but by 40 at the low side with pivot 1, which keeps its
            // high edge in place.
            Axis(b.min, a) -= (viewSize - size) * Axis(c->rect().pivot(), a);
            Axis(b.max, a) = Axis(b.min, a) + viewSize;
        }
    }
    return b;
}

// Returns the movement that would bring the content back to cover the view, or 0 on an axis that
// already does. `extra` tests a move before it is made. With the view starting at 0 and the
// content's low edge at 20, the result is -20.
Vec2 ScrollView::OutOfBounds(Vec2 extra) const {
    Bounds c = ContentBounds(), v = ViewBounds();
    Vec2 out;
    for (int a = 0; a < 2; ++a) {
        float lo = Axis(c.min, a) + Axis(extra, a), hi = Axis(c.max, a) + Axis(extra, a);
        if (lo > Axis(v.min, a))
            Axis(out, a) = Axis(v.min, a) - lo;
        else if (hi < Axis(v.max, a))
            Axis(out, a) = Axis(v.max, a) - hi;
    }
    return out;
}

void ScrollView::MoveContent(Vec2 delta) {
    SceneObject* c = content_.Get();
    if (!c || (delta.x == 0 && delta.y == 0)) return;
    // The delta is in viewport space while the anchored position is in the parent's, so it travels
    // through world space; as a vector it takes no translation on the way.
    Vec2 world = viewport()->rect().LocalToWorld().ApplyVector(delta);
    Vec2 inParent = c->Parent() ? c->Parent()->rect().WorldToLocal().ApplyVector(world) : world;
    c->rect().SetAnchoredPosition(c->rect().anchoredPosition() + inParent);
}

Vec2 ScrollView::normalizedPosition() const {
    if (!content_) return {};
    Bounds c = ContentBounds(), v = ViewBounds();
    Vec2 n;
    for (int a = 0; a < 2; ++a) {
        float hidden = (Axis(c.max, a) - Axis(c.min, a)) - (Axis(v.max, a) - Axis(v.min, a));
        // With nothing to scroll the division would be by about zero, so the answer is just one
        // end or the other.
        if (hidden <= 0.001f)
            Axis(n, a) = Axis(v.min, a) > Axis(c.min, a) + 0.001f ? 1 : 0;
        else
            Axis(n, a) = (Axis(v.min, a) - Axis(c.min, a)) / hidden;
    }
    return n;
}

void ScrollView::SetNormalizedPosition(Vec2 p) {
    if (!content_) return;
    Bounds c = ContentBounds(), v = ViewBounds();
    Vec2 delta;
    for (int a = 0; a < 2; ++a) {
        float hidden = (Axis(c.max, a) - Axis(c.min, a)) - (Axis(v.max, a) - Axis(v.min, a));
        if (hidden <= 0) continue;
        // A NaN is unequal to itself and is read as 0, so it cannot reach the content's position.
        float n = Axis(p, a) == Axis(p, a) ? Axis(p, a) : 0;
        // With a content of 300 in a view of 100, 200 is hidden; 0.25 puts the content's low edge
        // 50 below the view's, and 1 lines up the high edges.
        Axis(delta, a) = (Axis(v.min, a) - n * hidden) - Axis(c.min, a);
    }
    MoveContent(delta);
    velocity_ = {};
    Moved();
}

void ScrollView::SetHorizontalNormalizedPosition(float x) {
    SetNormalizedPosition({x, normalizedPosition().y});
}

void ScrollView::SetVerticalNormalizedPosition(float y) {
    SetNormalizedPosition({normalizedPosition().x, y});
}

// Drops the listener from the old bar before taking the new one, so a replaced bar no longer moves
// the content. A null bar only unbinds.
void ScrollView::BindBar(Weak<Scrollbar>& slot, int& listener, Scrollbar* bar, int axis) {
    if (Scrollbar* old = slot.Get()) old->onValueChanged().RemoveListener(listener);
    slot = bar;
    listener = 0;
    if (!bar) return;
    listener = bar->onValueChanged().AddListener(this, [this, axis](float v) {
        Vec2 n = normalizedPosition();
        Axis(n, axis) = v;
        SetNormalizedPosition(n);
    });
    // Makes the next late update report a move, which gives the new bar its size and value.
    haveLast_ = false;
}

void ScrollView::SetHorizontalScrollbar(Scrollbar* bar) {
    BindBar(bars_[0], barListener_[0], bar, 0);
}
void ScrollView::SetVerticalScrollbar(Scrollbar* bar) {
    BindBar(bars_[1], barListener_[1], bar, 1);
}

// A press stops a running glide, even if no drag follows.
void ScrollView::OnPointerDown(const PointerEventData&) {
    velocity_ = {};
}

void ScrollView::OnBeginDrag(const PointerEventData&) {
    if (!content_) return;
    dragging_ = true;
    velocity_ = {};
}

void ScrollView::OnDrag(const PointerEventData& e) {
    if (!dragging_ || !content_) return;
    Vec2 delta = ScreenDeltaToLocal(viewport(), e.delta);
    for (int a = 0; a < 2; ++a)
        if (!axes_[a]) Axis(delta, a) = 0;
    if (movement_ != Movement::Unrestricted) {
        Vec2 before = OutOfBounds(), after = OutOfBounds(delta);
        for (int a = 0; a < 2; ++a) {
            if (!axes_[a]) continue;
            // Starting at the edge, a pull of 20 beyond it gives an `after` of -20: clamped
            // movement cancels it to 0, elastic movement leaves 10. Pulling back towards the view
            // is not damped.
            if (movement_ == Movement::Clamped)
                Axis(delta, a) += Axis(after, a);  // stop at the edge
            else if (std::fabs(Axis(after, a)) > std::fabs(Axis(before, a)))
                Axis(delta, a) +=
                    (Axis(after, a) - Axis(before, a)) * 0.5f;  // give at half the pull
        }
    }
    MoveContent(delta);
    float dt = FrameSeconds();
    // Blends towards the speed of the movement actually made, which evens out jerky input: a sixth
    // of the way in a 60 Hz frame, all the way in frames of 0.1 seconds or more.
    velocity_ = velocity_ + (delta / dt - velocity_) * std::min(1.0f, dt * 10);
    Moved();
}

// The velocity gathered while dragging is kept only with inertia, for OnLateUpdate to glide on.
void ScrollView::OnEndDrag(const PointerEventData&) {
    dragging_ = false;
    if (!inertia_) velocity_ = {};
}

void ScrollView::OnScroll(const PointerEventData& e) {
    if (!content_ || dragging_) return;
    // Turning the wheel away shows what lies above (or to the left).
    Vec2 move{-e.scrollDelta.x, -e.scrollDelta.y};
    // A plain wheel still works on a list that only scrolls sideways.
    if (axes_[0] && !axes_[1] && move.x == 0) move = {e.scrollDelta.y, 0};
    for (int a = 0; a < 2; ++a) Axis(move, a) = axes_[a] ? Axis(move, a) * scrollSensitivity_ : 0;
    MoveContent(move);
    // The wheel stops at the edge even in elastic mode, so no spring back follows.
    if (movement_ != Movement::Unrestricted) MoveContent(OutOfBounds());
    velocity_ = {};
    Moved();
}

void ScrollView::OnLateUpdate() {
    if (!content_) return;
    float dt = FrameSeconds();
    if (!dragging_) {
        Vec2 out = OutOfBounds();
        Vec2 move;
        for (int a = 0; a < 2; ++a) {
            if (!axes_[a]) {
                Axis(velocity_, a) = 0;
                continue;
            }
            // Being out of bounds takes precedence over gliding: the spring covers part of the gap
            // each frame and ends the glide, while clamped movement closes the gap at once.
            if (movement_ != Movement::Unrestricted && std::fabs(Axis(out, a)) > 0.01f) {
                float k = movement_ == Movement::Clamped ? 1 : std::min(1.0f, dt / elasticity_);
                Axis(move, a) = Axis(out, a) * k;
                Axis(velocity_, a) = 0;
            } else if (inertia_ && Axis(velocity_, a) != 0) {
                Axis(move, a) = Axis(velocity_, a) * dt;
                // The power makes the slowdown independent of frame rate: at a rate of 0.1, a
                // speed of 1000 falls to 100 after one second. Below 1 the glide ends, as the
                // decay alone would never reach 0.
                Axis(velocity_, a) *= std::pow(deceleration_, dt);
                if (std::fabs(Axis(velocity_, a)) < 1) Axis(velocity_, a) = 0;
            }
        }
        MoveContent(move);
        if (movement_ == Movement::Clamped) {
            Vec2 back = OutOfBounds();
            MoveContent(back);
            // Gliding into an edge ends the glide.
            for (int a = 0; a < 2; ++a)
                if (Axis(back, a) != 0) Axis(velocity_, a) = 0;
        }
    }
    Vec2 at = content_->rect().anchoredPosition();
    // Also catches content moved by other code, and the first pass after a bar was bound.
    if (!haveLast_ || at != lastPosition_) Moved();
}

void ScrollView::Moved() {
    if (!content_) return;
    lastPosition_ = content_->rect().anchoredPosition();
    haveLast_ = true;
    Vec2 n = normalizedPosition();
    Bounds c = ContentBounds(), v = ViewBounds();
    for (int a = 0; a < 2; ++a) {
        if (Scrollbar* bar = bars_[a].Get()) {
            float contentSize = Axis(c.max, a) - Axis(c.min, a);
            float viewSize = Axis(v.max, a) - Axis(v.min, a);
            bar->SetSize(contentSize > 0 ? viewSize / contentSize : 1);
            // Set without notifying, since the bar's own listener would call SetNormalizedPosition
            // and come back here.
            bar->SetValueWithoutNotify(Axis(n, a));
        }
    }
    Engine::Get().MarkDirty();
    onValueChanged_.Invoke(n);
}

// Unbinding both bars removes the listeners that point at this object.
void ScrollView::OnDestroy() {
    BindBar(bars_[0], barListener_[0], nullptr, 0);
    BindBar(bars_[1], barListener_[1], nullptr, 1);
}

// A field the template leaves out keeps its current value. The bars go through their setters so
// that their listeners are attached.
void ScrollView::ReadFields(const TemplateFields& f) {
    if (f.Has("content")) content_ = f.Object("content");
    if (f.Has("viewport")) viewport_ = f.Object("viewport");
    f.Read("horizontal", axes_[0]);
    f.Read("vertical", axes_[1]);
    ReadEnum(f, "movementType", movement_,
             std::array<std::string_view, 3>{"Unrestricted", "Elastic", "Clamped"});
    SetElasticity(f.Get("elasticity", elasticity_));
    f.Read("inertia", inertia_);
    SetDecelerationRate(f.Get("decelerationRate", deceleration_));
    f.Read("scrollSensitivity", scrollSensitivity_);
    if (f.Has("horizontalScrollbar"))
        SetHorizontalScrollbar(f.Component<Scrollbar>("horizontalScrollbar"));
    if (f.Has("verticalScrollbar"))
        SetVerticalScrollbar(f.Component<Scrollbar>("verticalScrollbar"));
}

}  // namespace engine
