/*
 * Keeps one event per pointer event kind and hands out listener ids that hold across all kinds.
 * Adding a listener stores it in the event for its kind and records which event and local id
 * belong to the returned id, and removal by id goes through that record. The handler overrides all
 * pass through one gate, which drops the event while the component is inactive or disabled.
 */
#include "engine/ui/PointerEvents.h"

namespace engine {

int PointerEvents::AddListener(PointerEventType type, Fn fn, const Lifetime* owner) {
    int kind = static_cast<int>(type);
    int local = owner ? events_[kind].AddListener(owner, std::move(fn))
                      : events_[kind].AddListener(std::move(fn));
    entries_.push_back({nextId_, kind, local});
    return nextId_++;
}

void PointerEvents::RemoveListener(int id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->id != id) continue;
        events_[it->kind].RemoveListener(it->local);
        entries_.erase(it);
        return;
    }
}

// Clears the recorded entries together with the event, so an id handed out earlier simply finds
// nothing afterwards.
void PointerEvents::RemoveListeners(PointerEventType type) {
    int kind = static_cast<int>(type);
    events_[kind].RemoveAllListeners();
    std::erase_if(entries_, [kind](const Entry& e) { return e.kind == kind; });
}

void PointerEvents::RemoveAllListeners() {
    for (auto& e : events_) e.RemoveAllListeners();
    entries_.clear();
}

// A listener added straight to this event has no recorded entry, so RemoveListener cannot find it.
UiEvent<const PointerEventData&>& PointerEvents::Event(PointerEventType type) {
    return events_[static_cast<int>(type)];
}

void PointerEvents::Raise(PointerEventType type, const PointerEventData& e) {
    if (IsActiveAndEnabled()) events_[static_cast<int>(type)].Invoke(e);
}

void PointerEvents::OnPointerDown(const PointerEventData& e) {
    Raise(PointerEventType::Down, e);
}
void PointerEvents::OnPointerUp(const PointerEventData& e) {
    Raise(PointerEventType::Up, e);
}
void PointerEvents::OnPointerClick(const PointerEventData& e) {
    Raise(PointerEventType::Click, e);
}
void PointerEvents::OnBeginDrag(const PointerEventData& e) {
    Raise(PointerEventType::BeginDrag, e);
}
void PointerEvents::OnDrag(const PointerEventData& e) {
    Raise(PointerEventType::Drag, e);
}
void PointerEvents::OnEndDrag(const PointerEventData& e) {
    Raise(PointerEventType::EndDrag, e);
}

}  // namespace engine
