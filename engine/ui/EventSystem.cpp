#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScreenPoints.h"

namespace engine {

namespace {

std::vector<EventSystem*>& EnabledSystems() {
    static std::vector<EventSystem*> systems;
    return systems;
}

template <typename H>
H* AsLiveHandler(Component* c) {
    if (!c->IsActiveAndEnabled() || c->IsDestroyPending()) return nullptr;
    return dynamic_cast<H*>(c);
}

// The first object from `start` up with a live component taking H.
template <typename H>
SceneObject* HandlerObject(SceneObject* start) {
    for (SceneObject* o = start; o; o = o->Parent()) {
        for (int i = 0; i < o->ComponentCount(); ++i)
            if (AsLiveHandler<H>(o->ComponentAt(i))) return o;
    }
    return nullptr;
}

// Calls `f` on every live component of `o` taking H. A handler may destroy
// or add components, so the list is copied as weak handles first.
template <typename H, typename F>
void SendTo(SceneObject* o, F&& f) {
    if (!o) return;
    std::vector<Weak<Component>> comps;
    for (int i = 0; i < o->ComponentCount(); ++i) comps.emplace_back(o->ComponentAt(i));
    for (auto& w : comps) {
        Component* c = w.Get();
        if (!c) continue;
        if (H* h = AsLiveHandler<H>(c)) f(*h);
    }
}

// Finds the top-most target below `o` (later in tree order wins).
void Raycast(SceneObject* o, Vec2 screen, SceneObject*& best) {
    if (!o->activeInHierarchy() || o->IsDestroyPending()) return;
    if (auto* mask = o->GetComponent<RectMask>(); mask && mask->enabled()) {
        // Nothing below a mask can be hit outside it.
        if (!ScreenPointOnRect(o, screen)) return;
    }
    for (int i = 0; i < o->ComponentCount(); ++i) {
        auto* g = dynamic_cast<Graphic*>(o->ComponentAt(i));
        if (g && g->IsActiveAndEnabled() && !g->IsDestroyPending() && g->raycastTarget() &&
            CanvasGroup::BlocksRaycastsAt(o) && g->HitTest(screen)) {
            best = o;
            break;
        }
    }
    for (int i = 0; i < o->ChildCount(); ++i) Raycast(o->Child(i), screen, best);
}

}  // namespace

EventSystem* EventSystem::Current() {
    auto& all = EnabledSystems();
    return all.empty() ? nullptr : all.back();
}

SceneObject* EventSystem::RaycastTop(Vec2 screen) {
    SceneObject* best = nullptr;
    for (Canvas* c : Canvas::All()) Raycast(c->Object(), screen, best);
    return best;
}

void EventSystem::Feed(const PointerState& state) {
    if (state.held && !held_) {
        PointerDown(state.position);
    } else if (!state.held && held_) {
        PointerUp(state.position);
    } else if (state.held) {
        PointerMove(state.position);
    } else {
        lastPosition_ = state.position;
    }
}

void EventSystem::PointerDown(Vec2 screen) {
    // A press while one is held means a lost release: finish that gesture first.
    if (held_) PointerUp(lastPosition_);
    held_ = true;
    lastPosition_ = screen;
    data_ = {};
    data_.position = data_.pressPosition = screen;
    data_.hit = RaycastTop(screen);
    data_.eligibleForClick = true;
    onPress_.Invoke(data_.hit);

    SceneObject* pressed = HandlerObject<PointerDownHandler>(data_.hit);
    click_ = HandlerObject<PointerClickHandler>(data_.hit);
    dragged_ = HandlerObject<DragHandler>(data_.hit);
    pressed_ = pressed ? pressed : click_.Get();
    data_.pressed = pressed_.Get();
    data_.dragged = dragged_.Get();
    SendTo<PointerDownHandler>(pressed, [&](PointerDownHandler& h) { h.OnPointerDown(data_); });
}

void EventSystem::PointerMove(Vec2 screen) {
    if (!held_) {
        lastPosition_ = screen;
        return;
    }
    data_.delta = screen - lastPosition_;
    data_.position = screen;
    lastPosition_ = screen;
    data_.hit = RaycastTop(screen);
    data_.pressed = pressed_.Get();
    data_.dragged = dragged_.Get();

    if (!data_.dragging && dragged_ && (screen - data_.pressPosition).Length() >= dragThreshold_) {
        data_.dragging = true;
        data_.eligibleForClick = false;
        SendTo<BeginDragHandler>(dragged_.Get(),
                                 [&](BeginDragHandler& h) { h.OnBeginDrag(data_); });
        // Another object takes the drag: the press is over for the pressed one.
        if (SceneObject* p = pressed_.Get(); p && p != dragged_.Get()) {
            SendTo<PointerUpHandler>(p, [&](PointerUpHandler& h) { h.OnPointerUp(data_); });
            pressed_ = nullptr;
            click_ = nullptr;
            data_.pressed = nullptr;
        }
    }
    if (data_.dragging && dragged_ && (data_.delta.x != 0 || data_.delta.y != 0))
        SendTo<DragHandler>(dragged_.Get(), [&](DragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::PointerUp(Vec2 screen) {
    if (!held_) return;
    if (screen != lastPosition_) PointerMove(screen);
    held_ = false;
    data_.delta = {};
    data_.position = screen;
    data_.hit = RaycastTop(screen);
    data_.pressed = pressed_.Get();
    data_.dragged = dragged_.Get();

    SceneObject* clickUnder = HandlerObject<PointerClickHandler>(data_.hit);
    bool click = data_.eligibleForClick && click_ && click_.Get() == clickUnder;
    data_.eligibleForClick = click;
    SendTo<PointerUpHandler>(pressed_.Get(), [&](PointerUpHandler& h) { h.OnPointerUp(data_); });
    if (click && click_)
        SendTo<PointerClickHandler>(click_.Get(),
                                    [&](PointerClickHandler& h) { h.OnPointerClick(data_); });
    if (data_.dragging && dragged_)
        SendTo<EndDragHandler>(dragged_.Get(), [&](EndDragHandler& h) { h.OnEndDrag(data_); });
    CancelGesture();
}

void EventSystem::CancelGesture() {
    held_ = false;
    pressed_ = nullptr;
    click_ = nullptr;
    dragged_ = nullptr;
    data_.dragging = false;
}

void EventSystem::OnEnable() {
    EnabledSystems().push_back(this);
    hookId_ = Engine::Get().AddFrameHook(FramePhase::FrameStart, [this] {
        if (source_) Feed(source_());
    });
}

void EventSystem::OnDisable() {
    std::erase(EnabledSystems(), this);
    Engine::Get().RemoveFrameHook(hookId_);
    CancelGesture();
}

}  // namespace engine
