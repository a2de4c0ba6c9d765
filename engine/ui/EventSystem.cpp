/*
 * Turns pointer, wheel and typing input into calls on the handler components of UI objects. A
 * frame hook runs Poll, which feeds a sampled pointer source or replays the frame's queued events
 * into PointerDown, PointerMove, PointerUp and Wheel. Each of these hit-tests with RaycastTop,
 * climbs from the hit to the nearest object with a fitting handler, and delivers through SendTo. A
 * gesture lives in held_, data_ and three weak handles (pressed_, click_, dragged_) from press to
 * release, so objects destroyed midway simply drop out.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScreenPoints.h"
#include "engine/ui/UiFields.h"

namespace engine {

namespace {

// Kept in the order of enabling. The last entry is the current system, and when it is disabled the
// one enabled before it takes over.
std::vector<EventSystem*>& EnabledSystems() {
    static std::vector<EventSystem*> systems;
    return systems;
}

template <typename H>
H* AsLiveHandler(Component* c) {
    // The dynamic_cast also reaches a handler interface that the concrete component inherits
    // beside Component.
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
    // Components added by a handler during the loop below are not in this copy, so they miss the
    // current event.
    for (int i = 0; i < o->ComponentCount(); ++i) comps.emplace_back(o->ComponentAt(i));
    for (auto& w : comps) {
        Component* c = w.Get();
        if (!c) continue;
        // Liveness is tested just before each call, so a component that an earlier handler
        // disabled or marked for destruction is skipped.
        if (H* h = AsLiveHandler<H>(c)) f(*h);
    }
}

enum class UiKind { Graphic, Group, Mask, Other };

// What a component is to the raycast, found once per component type: the
// walk meets thousands of components, and most are of a handful of types.
UiKind KindOf(Component* c) {
    // Keyed by the exact dynamic type, so the casts below run once per type and each answer holds
    // for every later instance. Storing the address is fine because type_info objects last for the
    // whole program.
    static std::vector<std::pair<const std::type_info*, UiKind>> known;
    const std::type_info& type = typeid(*c);
    for (auto& [t, kind] : known)
        if (t == &type || *t == type) return kind;
    UiKind kind = dynamic_cast<Graphic*>(c)       ? UiKind::Graphic
                  : dynamic_cast<CanvasGroup*>(c) ? UiKind::Group
                  : dynamic_cast<RectMask*>(c)    ? UiKind::Mask
                                                  : UiKind::Other;
    known.emplace_back(&type, kind);
    return kind;
}

// Finds the top-most target at or below `o` (later in tree order wins).
// The walk carries the pointer down in each parent's local space, so every
// object's placement is worked out once.
struct RaycastWalk {
    SceneObject* best = nullptr;

    void Visit(SceneObject* o, const Rect& parentRect, Vec2 inParent, bool blocks) {
        // Returning here drops the whole subtree, not just this object.
        if (!o->activeInHierarchy() || o->IsDestroyPending()) return;
        const RectTransform& rt = o->rect();
        RectLayoutResult lay = LayoutRect(parentRect, rt.Placement());
        // Undoes the object's placement in reverse: translation, then rotation, then scale. With
        // the pivot at (50, 20), a rotation of 90 degrees and a scale of 2, the parent point (50,
        // 40) becomes (0, 20), then (20, 0), then (10, 0).
        Vec2 p = inParent - lay.pivotPosition;
        if (float deg = rt.localRotation(); deg != 0) {
            float r = -deg * 3.14159265358979f / 180.0f;
            float cs = std::cos(r), sn = std::sin(r);
            p = {cs * p.x - sn * p.y, sn * p.x + cs * p.y};
        }
        Vec3 scale = rt.localScale();
        if (scale.x == 0 || scale.y == 0) return;  // squashed flat: nothing to hit
        p = {p.x / scale.x, p.y / scale.y};
        bool inside = lay.localRect.Contains(p);

        Graphic* target = nullptr;
        for (int i = 0; i < o->ComponentCount(); ++i) {
            Component* c = o->ComponentAt(i);
            if (!c->enabled() || c->IsDestroyPending()) continue;
            switch (KindOf(c)) {
                case UiKind::Graphic:
                    // One raycast target is enough to make the object hittable; further graphics
                    // on it change nothing.
                    if (!target && static_cast<Graphic*>(c)->raycastTarget())
                        target = static_cast<Graphic*>(c);
                    break;
                case UiKind::Group: {
                    auto* group = static_cast<CanvasGroup*>(c);
                    // A group that ignores its parents can turn blocking back on inside a subtree
                    // that had it off. `blocks` is passed by value, so the change reaches this
                    // object and its descendants but not its siblings.
                    blocks = group->ignoreParentGroups() ? group->blocksRaycasts()
                                                         : blocks && group->blocksRaycasts();
                    break;
                }
                case UiKind::Mask:
                    // `best` is set only after this loop, so the mask's own object is ruled out
                    // too, wherever the mask stands in the component list.
                    if (!inside) return;  // nothing below a mask can be hit outside it
                    break;
                case UiKind::Other:
                    break;
            }
        }
        // Children are visited even when this object is missed or does not block: they may reach
        // outside its rectangle, or carry a group that ignores parents. A later hit overwrites
        // `best`, which puts children over parents and later siblings over earlier ones.
        if (target && blocks && inside) best = o;
        for (int i = 0; i < o->ChildCount(); ++i) Visit(o->Child(i), lay.localRect, p, blocks);
    }
};

}  // namespace

EventSystem* EventSystem::Current() {
    auto& all = EnabledSystems();
    return all.empty() ? nullptr : all.back();
}

SceneObject* EventSystem::RaycastTop(Vec2 screen) {
    RaycastWalk walk;
    Vec2 world = Engine::Get().MainCamera().ScreenToWorld({screen.x, screen.y, 0}).xy();
    // `best` is shared by all canvases, so a hit in a later canvas replaces one from an earlier
    // canvas.
    for (Canvas* c : Canvas::All()) {
        SceneObject* o = c->Object();
        SceneObject* parent = o->Parent();
        // A canvas without a parent starts from world space. Otherwise the point is brought into
        // the parent's space, and the groups above the canvas decide the initial blocking.
        Vec2 inParent = parent ? parent->rect().WorldToLocal().Apply(world) : world;
        Rect parentRect = parent ? parent->rect().rect() : Rect{};
        walk.Visit(o, parentRect, inParent, !parent || CanvasGroup::BlocksRaycastsAt(parent));
    }
    return walk.best;
}

void EventSystem::Feed(const PointerState& state) {
    // held_ serves as the previous sample, so only a change becomes a press or a release. A steady
    // hold goes through PointerMove even when the position is unchanged.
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
    // Listeners run before the handler lookups below, so a component they disable is no longer
    // chosen for this press.
    onPress_.Invoke(data_.hit);

    SceneObject* pressed = HandlerObject<PointerDownHandler>(data_.hit);
    click_ = HandlerObject<PointerClickHandler>(data_.hit);
    dragged_ = HandlerObject<DragHandler>(data_.hit);
    // An object that takes clicks but not presses still counts as the pressed one, so it can
    // receive the release. The press itself goes only to `pressed`, and SendTo ignores null.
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

    // Distance is measured from the press point, not from the last move. With a threshold of 10, a
    // press at (100, 100) moved to (106, 108) is exactly 10 away and starts the drag. With a
    // threshold of 0, the first move event starts it.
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
    // The move that begins a drag also delivers its first OnDrag, whose delta covers only the last
    // step rather than the whole way from the press.
    if (data_.dragging && dragged_ && (data_.delta.x != 0 || data_.delta.y != 0))
        SendTo<DragHandler>(dragged_.Get(), [&](DragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::PointerUp(Vec2 screen) {
    if (!held_) return;
    // Processes the last stretch of movement first, so a release far from the last position can
    // still start a drag and lose its click.
    if (screen != lastPosition_) PointerMove(screen);
    held_ = false;
    data_.delta = {};
    data_.position = screen;
    data_.hit = RaycastTop(screen);
    data_.pressed = pressed_.Get();
    data_.dragged = dragged_.Get();

    SceneObject* clickUnder = HandlerObject<PointerClickHandler>(data_.hit);
    // Compares the handler objects, not the raw hits: pressing a button's label and releasing on
    // its icon is still a click, as both lead up to the same button. It is settled before any
    // handler runs, so OnPointerUp can already read the outcome in eligibleForClick.
    bool click = data_.eligibleForClick && click_ && click_.Get() == clickUnder;
    data_.eligibleForClick = click;
    SendTo<PointerUpHandler>(pressed_.Get(), [&](PointerUpHandler& h) { h.OnPointerUp(data_); });
    // click_ is tested again because the up handler may have destroyed the object.
    if (click && click_)
        SendTo<PointerClickHandler>(click_.Get(),
                                    [&](PointerClickHandler& h) { h.OnPointerClick(data_); });
    if (data_.dragging && dragged_)
        SendTo<EndDragHandler>(dragged_.Get(), [&](EndDragHandler& h) { h.OnEndDrag(data_); });
    CancelGesture();
}

void EventSystem::Wheel(Vec2 screen, Vec2 notches) {
    if (notches.x == 0 && notches.y == 0) return;
    // A separate event object leaves the data of a gesture in progress untouched.
    PointerEventData wheel;
    wheel.position = screen;
    wheel.hit = RaycastTop(screen);
    wheel.scrollDelta = notches;
    SendTo<ScrollHandler>(HandlerObject<ScrollHandler>(wheel.hit),
                          [&](ScrollHandler& h) { h.OnScroll(wheel); });
}

void EventSystem::CancelGesture() {
    // Sends no up or end-drag event; it only forgets the gesture. The rest of data_ stays as it
    // was until the next press resets it.
    held_ = false;
    pressed_ = nullptr;
    click_ = nullptr;
    dragged_ = nullptr;
    data_.dragging = false;
}

void EventSystem::Poll() {
    // With two systems in the scene only the current one acts, or every tap
    // would count twice.
    if (Current() != this) return;
    if (source_) Feed(source_());
    // Copied: a handler may queue input, or even end this system.
    std::vector<InputEvent> events = Input::FrameEvents();
    Weak<EventSystem> self(this);
    // A pointer source replaces only the button and move events; wheel and typing still come from
    // Input.
    bool pointer = !source_;
    for (const InputEvent& e : events) {
        if (!self || !IsActiveAndEnabled()) return;
        // Looked up for each event, so text that follows a change of focus within the same frame
        // goes to the newly focused field.
        InputField* field = InputField::Focused();
        switch (e.kind) {
            case InputEvent::Kind::PointerDown:
                if (pointer && e.button == 0) PointerDown(e.position);
                break;
            case InputEvent::Kind::PointerMove:
                if (pointer) PointerMove(e.position);
                break;
            case InputEvent::Kind::PointerUp:
                if (pointer && e.button == 0) PointerUp(e.position);
                break;
            case InputEvent::Kind::Wheel:
                Wheel(e.position, e.wheel);
                break;
            case InputEvent::Kind::Text:
                if (field) field->InsertText(e.text);
                break;
            case InputEvent::Kind::Erase:
                if (field) field->Backspace();
                break;
            case InputEvent::Kind::Enter:
                if (field) field->Submit();
                break;
            case InputEvent::Kind::BackKey:
                break;
        }
    }
}

void EventSystem::OnEnable() {
    EnabledSystems().push_back(this);
    hookId_ = Engine::Get().AddFrameHook(FramePhase::FrameStart, [this] { Poll(); });
}

void EventSystem::OnDisable() {
    // Leaving the list first lets Current() fall back to another enabled system at once.
    std::erase(EnabledSystems(), this);
    Engine::Get().RemoveFrameHook(hookId_);
    CancelGesture();
}

void EventSystem::ReadFields(const TemplateFields& f) {
    // Goes through the setter, so a negative threshold in a template becomes 0.
    SetDragThreshold(f.Get("dragThreshold", dragThreshold_));
}

}  // namespace engine
