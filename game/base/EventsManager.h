#pragma once
// Named events with one typed argument, the way screens and components talk
// across subsystems: "UpdateTheme" (bool: the dark theme), "ScrrenSizeUpdate"
// (Vec2: the new screen size), "OnEscapeDown" (int 0: the back key),
// "OrientationChange", "MouseDown", "MouseUp", "MousePress" (int: button).
//
// A raise walks a snapshot of the listeners: one removed during the raise is
// still called in it, one added during it waits for the next raise. A
// listener whose owner has been destroyed is skipped and dropped.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/base/Callback.h"
#include "game/base/SingletonBase.h"

// The common type of every entry in the event map.
class IEventInfo {
public:
    virtual ~IEventInfo() = default;
};

// The listeners of one named event for one argument type.
template <typename T>
class EventInfo : public IEventInfo {
public:
    explicit EventInfo(Callback<T> first) { actions.push_back(std::move(first)); }
    std::vector<Callback<T>> actions;
};

class EventsManager : public SingletonBase<EventsManager> {
public:
    // Adds a listener; the same listener added twice is called twice.
    template <typename T>
    void AddEventsListener(const std::string& name, Callback<T> action) {
        auto it = eventsDictionary.find(name);
        if (it == eventsDictionary.end()) {
            eventsDictionary.emplace(name, std::make_unique<EventInfo<T>>(std::move(action)));
            return;
        }
        if (auto* info = dynamic_cast<EventInfo<T>*>(it->second.get())) {
            info->actions.push_back(std::move(action));
        } else {
            engine::LogWarning("Event " + name + " carries another argument type");
        }
    }

    // Calls every listener of `name` with `value`, in the order they were added.
    template <typename T>
    void EventTrigger(const std::string& name, T value) {
        auto it = eventsDictionary.find(name);
        if (it == eventsDictionary.end()) return;
        auto* info = dynamic_cast<EventInfo<T>*>(it->second.get());
        if (!info || info->actions.empty()) return;
        std::vector<Callback<T>> snapshot = info->actions;
        bool sawDead = false;
        for (const Callback<T>& action : snapshot) {
            if (!action.Alive()) {
                sawDead = true;
                continue;
            }
            action(value);
        }
        if (sawDead) {
            // The raise may have removed the entry's listeners; look the entry up again.
            auto again = eventsDictionary.find(name);
            if (again == eventsDictionary.end()) return;
            if (auto* live = dynamic_cast<EventInfo<T>*>(again->second.get()))
                std::erase_if(live->actions, [](const Callback<T>& a) { return !a.Alive(); });
        }
    }

    // Removes the most recently added listener equal to `action`.
    template <typename T>
    void RemoveListener(const std::string& name, const Callback<T>& action) {
        auto it = eventsDictionary.find(name);
        if (it == eventsDictionary.end()) return;
        auto* info = dynamic_cast<EventInfo<T>*>(it->second.get());
        if (!info) return;
        RemoveLastEqual(info->actions, action);
    }

    // How many listeners `name` holds for type T (tests and diagnostics).
    template <typename T>
    int ListenerCount(const std::string& name) const {
        auto it = eventsDictionary.find(name);
        if (it == eventsDictionary.end()) return 0;
        auto* info = dynamic_cast<EventInfo<T>*>(it->second.get());
        return info ? static_cast<int>(info->actions.size()) : 0;
    }

    // Forgets every event.
    void EventClear() { eventsDictionary.clear(); }

    std::map<std::string, std::unique_ptr<IEventInfo>> eventsDictionary;
};
