#pragma once
// Which interface languages the game ships a text file for, read once from
// the resource "LanguageInfoSettings":
//
//   {"defaultLanguageIndex": 0, "keys": [], "languages": [10, 40, ...]}
//
// Languages are their `MySystemLanguage` integers (enumerator names are read
// too). A language that does not ship is served the default one.

#include <string>
#include <vector>

#include "game/i18n/model/MySystemLanguage.h"

class LanguageInfo {
public:
    // Index into `languages` of the language served when the asked one does not ship.
    int defaultLanguageIndex = 0;
    // Editor bookkeeping; not used while the game runs.
    std::vector<std::string> keys;
    // The languages that ship, in the settings' order.
    std::vector<MySystemLanguage> languages;

    // The settings, loaded from the resource on first use and kept.
    static LanguageInfo& Instance();
    // Replaces the kept settings (tests), or drops them so the next use reloads.
    static void SetForTests(const LanguageInfo& info);
    static void ResetForTests();

    // Reads the settings' JSON text; bad entries are logged and skipped.
    static LanguageInfo FromJson(const std::string& text);

    // `language` when it ships; otherwise the default language (the first
    // shipped one when the default index is out of range), or `Unknown` when
    // nothing ships.
    MySystemLanguage GetLanguage(MySystemLanguage language) const;

    // The language file's path under the streaming assets
    // ("Language/English.json"). Hong Kong Chinese reads the Taiwan file.
    static std::string LanguagePath(MySystemLanguage language);
};
