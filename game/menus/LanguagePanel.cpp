/*
 * Fills a list with checkable language entries and turns a checked entry into a language switch.
 * Control runs from an entry's tap through its SetCheck to the callback set here, which plays the
 * sound and calls the localizer. Showing and hiding run as UI animations, and the panel is closed
 * by name when the exit animation ends.
 */
#include "game/menus/LanguagePanel.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/TemplateFields.h"
#include "game/data/DataMgr.h"
#include "game/framework/AudioManager.h"
#include "game/framework/UIManager.h"
#include "game/i18n/Localizer.h"
#include "game/menus/LanguageToggle.h"
#include "game/menus/PopupMotion.h"

using AudioTypeDefine::eAudioType;
using L = MySystemLanguage;

LanguagePanel::LanguagePanel()
    : languages{{L::English, "English"},      {L::French, "Français"},
                {L::German, "Deutsch"},       {L::Spanish, "Español"},
                {L::Portuguese, "Português"}, {L::Italian, "Italiano"},
                {L::Russian, "Русский"},      {L::ChineseSimplified, "简体中文"},
                {L::ChineseHK, "繁體中文"},   {L::Japanese, "日本語"},
                {L::Korean, "한국어"},        {L::Hindi, "हिन्दी"},
                {L::Thai, "แบบไทย"},          {L::Malay, "Melayu"},
                {L::Vietnamese, "Tiếng Việt"}} {}

void LanguagePanel::ReadFields(const engine::TemplateFields& f) {
    BasePanel::ReadFields(f);
    if (f.Has("backGround")) backGround = f.Object("backGround");
    f.Read("startScale", startScale);
    if (f.Has("content")) content = f.Object("content");
    f.Read("entryTemplate", entryTemplate);
    f.Read("flagAtlas", flagAtlas);
}

std::string LanguagePanel::GetLanguageDisplayName(MySystemLanguage language) {
    return std::string(SystemLanguages::Name(language));
}

void LanguagePanel::OnCreate() {
    BasePanel::OnCreate();
    engine::SceneObject* list = content.Get();
    if (!list) {
        engine::LogWarning("LanguagePanel has no list to fill");
        return;
    }
    MySystemLanguage current = Localizer::CurrentLanguage();
    for (const auto& [language, name] : languages) {
        engine::SceneObject* made = engine::Resources::Instantiate(entryTemplate, list);
        LanguageToggle* entry = made ? made->GetComponent<LanguageToggle>() : nullptr;
        if (!entry) {
            engine::LogWarning("LanguagePanel: " + entryTemplate + " makes no language entry");
            // An object without the entry component is of no use in the list, so it is destroyed
            // and the loop goes on with the next language; the list may then be shorter than the
            // languages.
            if (made) engine::Engine::Get().Destroy(made);
            continue;
        }
        made->SetName(GetLanguageDisplayName(language));
        LanguageToggles.emplace_back(entry);
        entry->Init(language, flagAtlas, name);
        entry->onToggle = [this, entry](bool checked, bool fromUser) {
            OnEntryToggled(entry, checked, fromUser);
        };
        // Checked after the callback is set, so the current language's entry does call back, but
        // with fromUser false and a matching language: no sound and no switch.
        entry->SetCheck(language == current, false);
    }
}

void LanguagePanel::OnEntryToggled(LanguageToggle* entry, bool checked, bool fromUser) {
    // Switching from English to French: when the group unchecks English, that call finds English
    // still current and stays silent. French then differs, so the click sounds once, and only
    // afterwards is the language switched. Comparing after the switch would lose the sound.
    if (Localizer::CurrentLanguage() != entry->language)
        AudioManager::I().PlayAudio(eAudioType::Little_Button);
    if (checked && fromUser) Localizer::SetLanguae(entry->language);
}

void LanguagePanel::ShowMe() {
    BasePanel::ShowMe();
    AddUiAnimation(menus::PopupEntrance(cG.Get(), backGround.Get(), startScale, 0.5f), false);
}

void LanguagePanel::HideMe() {
    // A second tap during the fade ends here, so the exit is not started twice.
    if (HidePending()) return;
    BasePanel::HideMe();
    AddUiAnimation(menus::PopupExit(cG.Get(), backGround.Get(), startScale, 0.3f, true,
                                    [] { UIManager::Instance().HidePanel("LanguagePanel"); }),
                   false);
}

// The argument is ignored; the theme is read from the player's data.
void LanguagePanel::UpdateTheme(bool) {
    ApplyTheme(DataMgr::Instance().isBlackTheme);
    for (auto& entry : LanguageToggles)
        if (LanguageToggle* t = entry.Get()) t->ChangeTheme();
}

void LanguagePanel::OnBtnClick(const std::string& btnName) {
    if (btnName == "ExitBtn" || btnName == "ConfirmBtn") {
        AudioManager::I().PlayAudio(eAudioType::Little_Button);
        HideMe();
    }
}
