#pragma once
// An on/off control. A tap flips it (or, in a group that must keep one on,
// turns it on); its check graphic is shown while it is on. The value can be
// set with or without running the change listeners.

#include "engine/core/Lifetime.h"
#include "engine/core/TemplateFields.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public PointerClickHandler {
public:
    bool isOn() const { return isOn_; }
    // Sets the value; when it changes, the group is told and the listeners run.
    void SetIsOn(bool on);
    // Sets the value (and the group's other toggles) without any listener running.
    void SetIsOnWithoutNotify(bool on);
    UiEvent<bool>& onValueChanged() { return onValueChanged_; }

    // The group this toggle belongs to (null: none). A toggle stays in its
    // group while hidden, so a hidden tab's toggle is still turned off.
    ToggleGroup* group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);
    // The graphic shown while on (the check mark); may be null.
    Graphic* graphic() const { return graphic_.Get(); }
    void SetGraphic(Graphic* g);

    void OnPointerClick(const PointerEventData& e) override;

    // Takes the fields a template gives this component.
    void ReadFields(const TemplateFields& f) override;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowCheck();

    bool isOn_ = false;
    Weak<ToggleGroup> group_;
    Weak<Graphic> graphic_;
    UiEvent<bool> onValueChanged_;
};

}  // namespace engine
