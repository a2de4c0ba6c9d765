#pragma once
// The pointer events a component can take, one small interface each. The
// event system sends an event to the first object, from the hit target up
// through its parents, that has an enabled component taking that event; so a
// button inside a scroll view takes the click while the view takes the drag.

#include "engine/ui/PointerEventData.h"

namespace engine {

// The pointer went down on this object.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};

// The pointer that went down on this object was released (anywhere), or a
// drag taken by another object began.
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};

// Pressed and released on this object without a drag in between.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};

// The pointer moved past the drag threshold after a press on this object.
class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& e) = 0;
};

// Each movement of a drag (also the object that decides who takes the drag:
// the first with a DragHandler from the hit target up).
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(const PointerEventData& e) = 0;
};

// The drag ended: the pointer was released, after PointerUp.
class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& e) = 0;
};

// The wheel turned with the pointer over this object (the desktop's swipe
// through a list).
class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& e) = 0;
};

}  // namespace engine
