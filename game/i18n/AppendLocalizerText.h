#pragma once
// A localised text with text around it: `beforeText` + the key's text +
// `followText`, the key's text formatted a second time with `inserts` when
// there are any. The calendar's date label ("December" + " 2026") is one.

#include <string>
#include <vector>

#include "game/i18n/LocalizerText.h"

class AppendLocalizerText : public LocalizerText {
public:
    // Put in front of the key's text when not empty.
    std::string beforeText;
    // Put behind it when not empty.
    std::string followText;
    // Values for the placeholders still in the shown text after the first format.
    std::vector<std::string> inserts;

    // Stores the three, then shows `key`'s text.
    void SetAppendKey(std::string key, std::string before, std::string follow,
                      std::vector<std::string> insert);

    void OnLanguageChange() override;
    // The key and format values, "beforeText", "followText" and "inserts".
    void ReadFields(const engine::TemplateFields& f) override;
};
