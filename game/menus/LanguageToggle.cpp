/*
 * Keeps an entry's checked state, its mark and its group in step. A tap and the list's own setup
 * both go through SetCheck, which informs the group first and the owner's callback last; the entry
 * itself does not switch the language.
 */
#include "game/menus/LanguageToggle.h"

#include "engine/core/TemplateFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"

void LanguageToggle::ReadFields(const engine::TemplateFields& f) {
    GameToggle::ReadFields(f);
    if (f.Has("toggleGroup")) toggleGroup = f.Component<GameToggleGroup>("toggleGroup");
    if (f.Has("flagImg")) flagImg = f.Component<engine::Image>("flagImg");
    if (f.Has("Country")) Country = f.Component<engine::Text>("Country");
    if (f.Has("checkImg")) checkImg = f.Object("checkImg");
}

void LanguageToggle::OnCreate() {
    if (!toggleGroup && Object()->Parent())
        toggleGroup = Object()->Parent()->GetComponent<GameToggleGroup>();
    if (GameToggleGroup* group = toggleGroup.Get()) group->AddToggle(this);
    if (auto* button = Object()->GetComponent<engine::Button>())
        button->onClick().AddListener(this, [this] { SetCheck(true, true); });
}

void LanguageToggle::Init(MySystemLanguage lang, std::string_view atlas, std::string_view name) {
    // The language is stored first because the picture's path is built from it.
    language = lang;
    if (engine::Image* flag = flagImg.Get())
        flag->SetSprite(std::string(atlas) + GetLanguageDisplayName());
    if (engine::Text* country = Country.Get()) country->SetText(std::string(name));
}

void LanguageToggle::SetCheck(bool value, bool fromUser) {
    // The state is set before the group is told, and the old one is kept to detect a change.
    // Tapping a checked entry gives old true and check true: the group is told again, but onToggle
    // stays quiet.
    bool old = check;
    check = value;
    UpdateEx();
    if (check)
        if (GameToggleGroup* group = toggleGroup.Get()) group->SetCheckToggle(this, fromUser);
    if (engine::SceneObject* mark = checkImg.Get()) mark->SetActive(check);
    if (old != check && onToggle) onToggle(check, fromUser);
}

void LanguageToggle::ChangeTheme() {
    if (engine::Text* country = Country.Get())
        country->SetColor(DataMgr::Instance().isBlackTheme
                              ? engine::Color::White()
                              : engine::Color{50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1});
}

std::string LanguageToggle::GetLanguageDisplayName() const {
    return std::string(SystemLanguages::Name(language));
}
