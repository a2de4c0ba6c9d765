#pragma once
// Two localised texts joined: `Before` + text of `key` + `Center` + text of
// `Key2` + `Last`, each join text only when not empty.

#include <string>

#include "game/i18n/LocalizerText.h"

class LocalizerTextConnect : public LocalizerText {
public:
    // The second key.
    std::string Key2;
    // Texts before, between and after the two.
    std::string Before, Center, Last;

    // Stores the five, then shows them.
    void SetAppendKey(std::string key, std::string key2, std::string before, std::string center,
                      std::string last);

    void OnLanguageChange() override;
    // The key, "Key2", "Before", "Center" and "Last".
    void ReadFields(const engine::TemplateFields& f) override;
};
