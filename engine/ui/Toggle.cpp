/*
 * Carries each change of an on/off value to the check graphic, then to the group when turning on,
 * then to the listeners if asked. Both setters go through Set. The group calls Set on its other
 * toggles to turn them off.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiFields.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    ShowCheck();
    if (on) {
        // The others go off first, so their listeners run before this toggle's own.
        if (ToggleGroup* g = group_.Get()) g->NotifyToggleOn(this, notify);
    }
    if (notify) onValueChanged_.Invoke(on);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) old->Unregister(this);
    group_ = group;
    if (group) {
        group->Register(this);
        // A toggle that joins while on wins: members already on go off, without listeners running.
        if (isOn_) group->NotifyToggleOn(this, false);
    }
}

void Toggle::SetGraphic(Graphic* g) {
    graphic_ = g;
    ShowCheck();
}

void Toggle::ShowCheck() {
    if (Graphic* g = graphic_.Get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    ToggleGroup* g = group_.Get();
    // Only the tap is refused; SetIsOn(false) from code still switches it off.
    if (isOn_ && g && !g->allowSwitchOff()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowCheck();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.Get()) g->Unregister(this);
}

void Toggle::ReadFields(const TemplateFields& f) {
    Selectable::ReadFields(f);
    if (f.Has("graphic")) SetGraphic(f.Component<Graphic>("graphic"));
    SetIsOnWithoutNotify(f.Get("isOn", isOn_));
    if (f.Has("group")) SetGroup(f.Component<ToggleGroup>("group"));
}

}  // namespace engine
