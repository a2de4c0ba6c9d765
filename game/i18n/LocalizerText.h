#pragma once
// A text on screen that shows a key's text in the current language, with up
// to three format values, and shows it again whenever the language changes.
// It sits on an object that carries an `engine::Text`.
//
//   label->SetKey("WrongCount", 2, 3);   // "Mistakes: 2/3"

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "game/i18n/model/TextFormat.h"

namespace engine {
class Text;
}

class LocalizerText : public engine::Component {
public:
    // The no-break space, which keeps Chinese texts from breaking at spaces.
    static constexpr std::string_view NoCheckLineSapce = "\u00A0";

    // The key whose text is shown.
    std::string key;

    // Template fields: "key".
    void ReadFields(const engine::TemplateFields& f) override;
    // The values of {0}, {1} and {2}; none shows as nothing.
    FormatArg value_1, value_2, value_3;
    // The text element written to; found on the object when missing.
    engine::Text* text = nullptr;

    // Stores the key and its values, then shows the text.
    void SetKey(std::string newKey, FormatArg value1 = {}, FormatArg value2 = {},
                FormatArg value3 = {});
    // The same with the values from a list (the first three; missing ones none).
    void SetKey(std::string newKey, const std::vector<FormatArg>& values);

    // Shows the key's text in the current language.
    virtual void OnLanguageChange();

    // `s` fitted to the current language's line breaking: spaces become
    // no-break spaces in Chinese and are removed in Japanese.
    static std::string getProcess(std::string s);
    // Each UTF-16 unit of `s` as "\u" and four hexadecimal digits.
    static std::string StringToUnicode(std::string_view s);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    // Writes `shown` to the text element (found again when missing); false
    // when the object has none.
    bool Show(const std::string& shown);
};
