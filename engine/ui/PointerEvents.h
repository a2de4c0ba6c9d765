#pragma once
// Listeners for raw pointer events on one object (a board cell's press and
// drag, a custom swipe area). Listeners can be added, removed and the whole
// component disabled while the game runs. Like any handler, the object takes
// every pointer event kind, so a parent does not get them in its place.

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {

enum class PointerEventType { Down, Up, Click, BeginDrag, Drag, EndDrag };

class PointerEvents : public Component,
                      public PointerDownHandler,
                      public PointerUpHandler,
                      public PointerClickHandler,
                      public BeginDragHandler,
                      public DragHandler,
                      public EndDragHandler {
public:
    using Fn = UiEvent<const PointerEventData&>::Fn;

    // Adds a listener, optionally dropped when `owner` is gone; returns its id.
    int AddListener(PointerEventType type, Fn fn, const Lifetime* owner = nullptr);
    void RemoveListener(int id);
    // Removes every listener of one kind, or of all kinds.
    void RemoveListeners(PointerEventType type);
    void RemoveAllListeners();
    UiEvent<const PointerEventData&>& Event(PointerEventType type);

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

private:
    void Raise(PointerEventType type, const PointerEventData& e);

    struct Entry {
        int id;     // the id handed out, unique across kinds
        int kind;   // index into events_
        int local;  // the listener's id in its event
    };
    std::array<UiEvent<const PointerEventData&>, 6> events_;
    std::vector<Entry> entries_;
    int nextId_ = 1;
};

}  // namespace engine
