/*
 * Tracks member toggles through weak references and turns the others off when one comes on. Toggle
 * calls Register, Unregister and NotifyToggleOn, and the group acts back through Toggle::Set.
 * Changes loop over the copy made by Toggles, not over toggles_ itself.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"
#include "engine/ui/UiFields.h"

namespace engine {

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (auto& w : toggles_)
        if (Toggle* t = w.Get()) out.push_back(t);
    return out;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Toggles())
        if (t->isOn()) out.push_back(t);
    return out;
}

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    for (Toggle* t : Toggles()) t->Set(false, notify);
}

void ToggleGroup::Register(Toggle* t) {
    for (auto& w : toggles_)
        if (w.Get() == t) return;
    toggles_.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    // Entries whose toggle is already gone are swept out too.
    std::erase_if(toggles_, [t](const Weak<Toggle>& w) { return !w || w.Get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
    // Set(false) does not itself notify the group, so this starts no further round.
    for (Toggle* t : Toggles())
        if (t != on) t->Set(false, notify);
}

void ToggleGroup::ReadFields(const TemplateFields& f) {
    allowSwitchOff_ = f.Get("allowSwitchOff", allowSwitchOff_);
}

}  // namespace engine
