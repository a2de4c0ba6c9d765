/*
 * Lets a developer try out vibration pulses with sliders. OnStart ties each slider to the text
 * that shows its value, and a press on a button reads the sliders again and sends the pulse
 * through VibrationSimple. Open asks the developer switch before the panel manager is told to show
 * anything.
 */
#include "game/menus/VibrationTestPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/TemplateFields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/data/DataMgr.h"
#include "game/framework/UIManager.h"
#include "game/framework/VibrationSimple.h"
#include "game/menus/PopupMotion.h"
#include "platform/config/DeveloperSettings.h"

void VibrationTestPanel::ReadFields(const engine::TemplateFields& f) {
    BasePanel::ReadFields(f);
    if (f.Has("Group")) Group = f.Component<engine::ToggleGroup>("Group");
    if (f.Has("First")) First = f.Component<engine::Slider>("First");
    if (f.Has("Second")) Second = f.Component<engine::Slider>("Second");
    if (f.Has("Time")) Time = f.Component<engine::Slider>("Time");
}

bool VibrationTestPanel::Allowed() {
    return platform::DeveloperSettings::Load().developerButtons;
}

bool VibrationTestPanel::Open() {
    if (!Allowed()) {
        engine::LogInfo("VibrationTestPanel: the developer switch is off");
        return false;
    }
    UIManager::Instance().ShowPanel("VibrationTestPanel", UIManager::UIM_layer::Top);
    return true;
}

void VibrationTestPanel::OnStart() {
    // Each slider writes its value into the first text below it.
    for (engine::Slider* slider : {First.Get(), Second.Get(), Time.Get()}) {
        // A slider the template left out is skipped, and the others still get their labels.
        if (!slider) continue;
        engine::Text* label = slider->Object()->GetComponentInChildren<engine::Text>(true);
        // The cast drops the fraction just as Vibrate does, so 37.9 shows as 37 and is read as 37
        // there.
        auto show = [label](float v) {
            if (label) label->SetText(std::to_string(static_cast<int>(v)));
        };
        // Called once by hand because the listener below hears later changes, not the starting
        // value.
        show(slider->value());
        slider->onValueChanged().AddListener(this, show);
    }
    if (engine::ToggleGroup* group = Group.Get()) {
        std::vector<engine::Toggle*> toggles;
        group->Object()->GetComponentsInChildren<engine::Toggle>(toggles, true);
        for (int i = 0; i < static_cast<int>(toggles.size()); ++i)
            toggles[i]->onValueChanged().AddListener(this, [this, i](bool on) {
                // The toggle going off is ignored, so its event cannot overwrite the index of the
                // one that replaced it, whichever arrives first.
                if (on) Idx = i;
            });
    }
}

void VibrationTestPanel::Vibrate() const {
    engine::LogInfo("1");
    // A missing slider counts as 0, for the length here and for the strength below, which the
    // clamp then raises to 1.
    std::int64_t ms = First ? static_cast<std::int64_t>(First->value()) : 0;
    int strength = Second ? static_cast<int>(Second->value()) : 0;
    // The phone refuses a strength of 0; 1 is the faintest pulse.
    VibrationSimple::Vibrate(ms, std::clamp(strength, 1, 255));
}

void VibrationTestPanel::ShowMe() {
    BasePanel::ShowMe();
    ListenTheme();
}

void VibrationTestPanel::UpdateTheme(bool) {
    const bool dark = DataMgr::Instance().isBlackTheme;
    ApplyTheme(dark);
    if (dark) return;
    // The light theme turns the listed images white; the slider tracks would
    // vanish into the white card, so they keep a pale grey.
    for (const ImageColorEntry& e : ImageThemeChangeItems)
        if (engine::Image* img = e.Image.Get(); img && img->Object()->name() == "Track")
            img->SetColor({238 / 255.0f, 240 / 255.0f, 244 / 255.0f, 1});
}

void VibrationTestPanel::HideMe() {
    // A second press on the exit button during the fade stops here, so one fade and one removal
    // are queued.
    if (HidePending()) return;
    BasePanel::HideMe();
    UnlistenTheme();
    AddUiAnimation(menus::PanelFade(cG.Get(), 1, 0, 0.2f,
                                    [] { UIManager::Instance().HidePanel("VibrationTestPanel"); }),
                   false);
}

void VibrationTestPanel::OnBtnClick(const std::string& btnName) {
    // The exit button is the one name tested; a button added to the template under another name
    // pulses without a change here.
    if (btnName == "ExitBtn")
        HideMe();
    else
        Vibrate();
}
