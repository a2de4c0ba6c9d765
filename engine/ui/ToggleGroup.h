#pragma once
// Keeps at most one of its toggles on: turning one on turns the others off.
// Unless switching off is allowed, tapping the toggle that is on leaves it on.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/TemplateFields.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool on) { allowSwitchOff_ = on; }

    // The toggles that joined, in the order they joined.
    std::vector<Toggle*> Toggles() const;
    // The toggles that are on (at most one, unless set otherwise by hand).
    std::vector<Toggle*> ActiveToggles() const;
    bool AnyTogglesOn() const;
    // Turns every toggle off, running their listeners (allowed even when
    // switching off is not).
    void SetAllTogglesOff(bool notify = true);

    // Takes the fields a template gives this component.
    void ReadFields(const TemplateFields& f) override;

private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    // `t` turned on: turn the others off.
    void NotifyToggleOn(Toggle* t, bool notify);

    bool allowSwitchOff_ = false;
    std::vector<Weak<Toggle>> toggles_;
};

}  // namespace engine
