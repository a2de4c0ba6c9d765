/*
 * Runs the life that panels share: fields and child controls are gathered at creation, clicks and
 * toggles are routed by object name to virtual handlers, and animations go to UIManager. The
 * pending-hide flag ties the rest together: HideMe sets it, ShowMe clears it, the back key heeds
 * it, and an animation submitted while it is set counts as an exit. An overriding HideMe must
 * therefore call the base before AddUiAnimation, or an exit cut short would not be completed.
 */
#include "game/framework/BasePanel.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/TemplateFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/base/EventsManager.h"
#include "game/framework/AdaptiveMgr.h"
#include "game/framework/UIManager.h"

void BasePanel::ReadFields(const engine::TemplateFields& f) {
    f.Read("pauseOnShow", pauseOnShow);
    f.Read("withoutEscBtn", withoutEscBtn);
    // Taken only when the template names one; otherwise OnCreate falls back to a canvas group on
    // the panel's own object.
    if (f.Has("cG")) cG = f.Component<engine::CanvasGroup>("cG");
    // Each theme entry is read like a component's fields, so its references
    // are paths inside the panel's template.
    auto entries = [&f](const char* key, auto&& read) {
        auto it = f.Json().find(key);
        // A missing key or a value that is not an array adds nothing to that theme list.
        if (it == f.Json().end() || !it->is_array()) return;
        for (const auto& e : *it) read(engine::TemplateFields(e, f.Self(), f.Root(), key));
    };
    entries("imageTheme", [this](const engine::TemplateFields& e) {
        ImageColorEntry entry;
        entry.Image = e.Component<engine::Image>("image");
        e.Read("color", entry.Color);
        ImageThemeChangeItems.push_back(entry);
    });
    entries("textTheme", [this](const engine::TemplateFields& e) {
        TextColorEntry entry;
        entry.text = e.Component<engine::Text>("text");
        e.Read("white", entry.WhiteColor);
        e.Read("dark", entry.DarkColor);
        TextThemeChangeItems.push_back(entry);
    });
    entries("spriteTheme", [this](const engine::TemplateFields& e) {
        SpriteEntry entry;
        entry.image = e.Component<engine::Image>("image");
        e.Read("white", entry.WhiteSprite);
        e.Read("dark", entry.DarkSprite);
        SpriteThemeChangeItems.push_back(entry);
    });
}

void BasePanel::OnCreate() {
    GetAllControllor();
    adaptive = Object()->GetComponent<Adaptive::AdaptiveElement>();
    if (!cG) cG = Object()->GetComponent<engine::CanvasGroup>();
}

// Lists each T under its object's name and hooks up buttons and toggles. An object carrying both a
// Button and an Image gets two entries under one name, which GetControler tells apart by type.
// Objects that share a name share the key too, so their clicks reach OnBtnClick with the same
// argument.
template <typename T>
void BasePanel::FindeChildrenControl() {
    std::vector<T*> found;
    Object()->GetComponentsInChildren<T>(found, true);
    for (T* control : found) {
        std::string name = control->Object()->name();
        ctrlDictionary[name].emplace_back(control);
        if constexpr (std::is_same_v<T, engine::Button>) {
            // The name is captured by value, so the handler keeps reporting the name the object
            // had when it was bound, even if it is renamed later.
            control->onClick().AddListener(this, [this, name] { OnBtnClick(name); });
        } else if constexpr (std::is_same_v<T, engine::Toggle>) {
            control->onValueChanged().AddListener(
                this, [this, name](bool value) { OnToggleValueChange(name, value); });
        }
    }
}

// Nothing is cleared first, so this is meant to run once per panel, from OnCreate; a second call
// would list every control again.
void BasePanel::GetAllControllor() {
    FindeChildrenControl<engine::Button>();
    FindeChildrenControl<engine::Image>();
    FindeChildrenControl<engine::Text>();
    FindeChildrenControl<engine::Toggle>();
    FindeChildrenControl<engine::Slider>();
    FindeChildrenControl<engine::Scrollbar>();
    FindeChildrenControl<engine::InputField>();
}

void BasePanel::DoAdaptive() {
    Adaptive::AdaptiveElement* element = adaptive.Get();
    if (!element || !element->enabled()) return;
    // Set before LoadCurrent, which applies the layout of currentMode.
    element->currentMode = Adaptive::AdaptiveMgr::Instance().curOrientation;
    element->LoadCurrent();
}

void BasePanel::ShowMe() {
    // Cleared so that a panel shown again during its exit stays when that exit animation is
    // killed, and so that the back key works on it again.
    hidePending_ = false;
    // PauseBoardTimer is empty until the board fills it in, and calling an empty std::function
    // throws.
    if (pauseOnShow && PauseBoardTimer) PauseBoardTimer();
}

void BasePanel::HideMe() {
    hidePending_ = true;
}

void BasePanel::OnEscape() {
    if (hidePending_) return;
    HideMe();
}

void BasePanel::ListenTheme() {
    auto cb = Callback<bool>::Bind(this, &BasePanel::UpdateTheme);
    // Removing the same binding first keeps repeated calls from stacking up listeners.
    EventsManager::Instance().RemoveListener("UpdateTheme", cb);
    EventsManager::Instance().AddEventsListener("UpdateTheme", cb);
}

void BasePanel::UnlistenTheme() {
    EventsManager::Instance().RemoveListener("UpdateTheme",
                                             Callback<bool>::Bind(this, &BasePanel::UpdateTheme));
}

void BasePanel::AddUiAnimation(engine::Sequence anim, bool interactable) {
    nowSeq = anim;
    // Held weakly because the animation's callbacks can run after the panel is gone.
    engine::Weak<BasePanel> self(this);
    if (!interactable) {
        anim.OnStart([self] {
            if (self && self->cG) self->cG->SetInteractable(false);
        });
    }
    // An exit animation that is killed before its end must still take the
    // panel away, or it would stay registered and deaf to the back key.
    const bool exit = hidePending_;
    // Shared on the heap because the completion and kill callbacks both need this one flag after
    // the function has returned.
    auto completed = std::make_shared<bool>(false);
    anim.OnComplete([completed] { *completed = true; });
    // The life of an animation ends once, by completing or by being killed:
    // either way the panel is usable again.
    anim.OnKill([self, interactable, exit, completed] {
        if (!self) return;
        self->nowSeq = {};
        if (!interactable && self->cG) self->cG->SetInteractable(true);
        // Shown again meanwhile (the hide no longer pending), it stays.
        if (exit && !*completed && self->hidePending_) self->FinishCutHide();
    });
    // Submitted last, with the callbacks already attached, so none is missed if the animation
    // starts at once.
    UIManager::Instance().AddUiAinimation(anim);
}

void BasePanel::FinishCutHide() {
    // Nothing to unregister from while the run is being torn down.
    if (!UIManager::Exists()) return;
    // A copy, so the name stays valid even if hiding the panel destroys its object.
    const std::string name = Object()->name();
    UIManager& ui = UIManager::Instance();
    // A fresh copy under the same name is another panel: leave it be.
    if (ui.GetPanel(name) != this) return;
    engine::LogInfo("Panel " + name + ": its hide animation was cut short; it is hidden");
    ui.HidePanel(name);
}

void BasePanel::RemoveUiAnimation(engine::Sequence anim) {
    UIManager::Instance().RemoveUiAnimation(anim);
}

void BasePanel::MaskDiffusion(engine::SceneObject* btn) {
    if (!btn) return;
    // Held weakly: if the button is gone by the time a click is handled, Get gives null and
    // OnButtonRelease returns.
    engine::Weak<engine::SceneObject> target(btn);
    UIManager::AddCustomEventListener(
        btn, engine::PointerEventType::Click,
        [this, target](const engine::PointerEventData&) { OnButtonRelease(target.Get()); });
}

void BasePanel::OnButtonRelease(engine::SceneObject* btn) {
    if (!btn) return;
    if (auto* img = btn->GetComponent<engine::Image>()) img->SetColor(engine::Color::White());
}

void BasePanel::ApplyTheme(bool dark) {
    for (auto& e : ImageThemeChangeItems) e.Apply(dark);
    for (auto& e : TextThemeChangeItems) e.Apply(dark);
    for (auto& e : SpriteThemeChangeItems) e.Apply(dark);
}
