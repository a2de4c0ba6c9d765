/*
 * Keeps a toggle's state, picture and listener in step. Clicks and code both go through SetCheck,
 * which repaints on each call but reports only real changes. A click alone does not reach the
 * group: the others are unchecked when SetCheckToggle is called.
 */
#include "game/framework/GameToggle.h"

#include "engine/core/TemplateFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

void GameToggle::ReadFields(const engine::TemplateFields& f) {
    f.Read("checkSprite", checkSprite);
    f.Read("uncheckSprite", uncheckSprite);
    f.Read("check", check);
}

void GameToggle::OnCreate() {
    if (auto* button = Object()->GetComponent<engine::Button>())
        button->onClick().AddListener(this, [this] { SetCheck(!check, true); });
}

void GameToggle::SetCheck(bool value, bool fromUser) {
    bool old = check;
    check = value;
    UpdateEx();
    // Runs last, so a handler that reads `check` or the image finds both already updated.
    if (old != check && onToggle) onToggle(check, fromUser);
}

void GameToggle::UpdateEx() {
    if (auto* image = Object()->GetComponent<engine::Image>())
        image->SetSprite(check ? checkSprite : uncheckSprite);
}

void GameToggle::SetToggleEnable(bool on) {
    toggleEnable = on;
    if (auto* button = Object()->GetComponent<engine::Button>()) button->SetInteractable(on);
}

void GameToggleGroup::AddToggle(GameToggle* toggle) {
    if (!toggle) return;
    // A toggle already in the group is not added twice, so GetToggles lists it once.
    for (auto& t : toggles)
        if (t.Get() == toggle) return;
    toggles.emplace_back(toggle);
}

void GameToggleGroup::SetCheckToggle(GameToggle* toggle, bool fromUser) {
    // Loops over a separate list, so an onToggle handler that adds a toggle to the group does not
    // disturb the iteration.
    for (GameToggle* t : GetToggles())
        if (t != toggle && t->check) t->SetCheck(false, fromUser);
}

std::vector<GameToggle*> GameToggleGroup::GetToggles() const {
    std::vector<GameToggle*> out;
    for (auto& t : toggles)
        if (GameToggle* g = t.Get()) out.push_back(g);
    return out;
}
