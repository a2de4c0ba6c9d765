#pragma once
// One entry of the language list: the language's badge, its own name and a
// check mark. A tap checks it (a tap never unchecks), and its group then
// unchecks every other entry.

#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "game/framework/GameToggle.h"
#include "game/i18n/model/MySystemLanguage.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class LanguageToggle : public GameToggle {
public:
    // The group of the list; the parent's group when the template sets none.
    engine::Weak<GameToggleGroup> toggleGroup;
    MySystemLanguage language = MySystemLanguage::English;
    // The badge, the name and the check mark.
    engine::Weak<engine::Image> flagImg;
    engine::Weak<engine::Text> Country;
    engine::Weak<engine::SceneObject> checkImg;

    // Stores the language, shows its badge (`atlas` + the enumerator's name,
    // "sprites/Language/ChineseHK") and its name.
    void Init(MySystemLanguage lang, std::string_view atlas, std::string_view name);
    // Checks or unchecks; checking unchecks the rest of the group. The change
    // callback runs only when the state changed; the check mark follows.
    void SetCheck(bool value, bool fromUser) override;
    // The name in white (dark theme) or dark grey (light theme).
    void ChangeTheme();
    // The enumerator's name of the entry's language ("ChineseHK").
    std::string GetLanguageDisplayName() const;

    // "toggleGroup", "flagImg", "Country", "checkImg" (references) and the
    // toggle's pictures.
    void ReadFields(const engine::TemplateFields& f) override;

protected:
    void OnCreate() override;
};
