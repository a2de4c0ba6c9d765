#pragma once
// The language list on the top layer: the fifteen interface languages, each
// a LanguageToggle with its badge and its own name. Tapping one switches the
// interface at once: the choice is saved, its file loads and every live text
// refreshes. "ExitBtn", "ConfirmBtn" and the back key close the list.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "game/framework/BasePanel.h"
#include "game/i18n/model/MySystemLanguage.h"

class LanguageToggle;

class LanguagePanel : public BasePanel {
public:
    // The list's languages in order, each with the name it is shown by.
    std::vector<std::pair<MySystemLanguage, std::string>> languages;

    // The card and its shown scale.
    engine::Weak<engine::SceneObject> backGround;
    float startScale = 1;
    // Where the entries go, the entry's template and the badges' folder.
    engine::Weak<engine::SceneObject> content;
    std::string entryTemplate = "prefab/LanguageToggle";
    std::string flagAtlas = "sprites/Language/";
    // The entries made, in the order of `languages`.
    std::vector<engine::Weak<LanguageToggle>> LanguageToggles;

    LanguagePanel();

    // The enumerator's name of a language ("ChineseHK").
    static std::string GetLanguageDisplayName(MySystemLanguage language);

    void ShowMe() override;
    void HideMe() override;
    void UpdateTheme(bool v) override;
    void OnBtnClick(const std::string& btnName) override;

    // "backGround", "startScale", "content" (an object), "entryTemplate",
    // "flagAtlas".
    void ReadFields(const engine::TemplateFields& f) override;

protected:
    // Builds the list.
    void OnCreate() override;

private:
    // An entry was checked or unchecked.
    void OnEntryToggled(LanguageToggle* entry, bool checked, bool fromUser);
};
