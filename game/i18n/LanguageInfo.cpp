/*
 * Keeps one table of shipped languages and maps an asked language to one that can be served.
 * Instance parses the settings on first use and holds them; GetLanguage picks from the list, and
 * LanguagePath turns a language into a file path. A text that is not a JSON object gives an empty
 * list, for which GetLanguage answers Unknown.
 */
#include "game/i18n/LanguageInfo.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/AssetPaths.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/save/SaveFiles.h"
#include "game/base/GlobalObjects.h"

namespace {

std::unique_ptr<LanguageInfo>& Kept() {
    static std::unique_ptr<LanguageInfo> info;
    return info;
}

}  // namespace

LanguageInfo& LanguageInfo::Instance() {
    auto& info = Kept();
    if (!info) {
        GlobalObjects::Add("LanguageInfo", &LanguageInfo::ResetForTests);
        std::optional<std::string> text =
            engine::AssetPaths::ReadResourceText("LanguageInfoSettings");
        if (!text) engine::LogError("LanguageInfo: the resource LanguageInfoSettings is missing");
        // A missing resource still produces an object, with an empty list, so the error is logged
        // once and not on every use. The reference returned below is good only until the kept
        // settings are replaced or reset.
        info = std::make_unique<LanguageInfo>(text ? FromJson(*text) : LanguageInfo{});
    }
    return *info;
}

void LanguageInfo::SetForTests(const LanguageInfo& info) {
    Kept() = std::make_unique<LanguageInfo>(info);
    GlobalObjects::Add("LanguageInfo", &LanguageInfo::ResetForTests);
}

void LanguageInfo::ResetForTests() {
    Kept().reset();
}

LanguageInfo LanguageInfo::FromJson(const std::string& text) {
    LanguageInfo info;
    engine::JsonError why;
    nlohmann::json j = engine::ParseJson(text, &why);
    if (!j.is_object()) {
        engine::LogError("LanguageInfo: LanguageInfoSettings is " +
                         (j.is_discarded() ? engine::Describe(why) : std::string("not an object")) +
                         "; no language is listed");
        return info;
    }
    // An absent index stays 0 without a warning. Whether the index fits the list is left to
    // GetLanguage, because the languages are only read further down.
    if (auto it = j.find("defaultLanguageIndex"); it != j.end()) {
        if (std::optional<int> index = engine::CheckedInt(*it, 0))
            info.defaultLanguageIndex = *index;
        else
            engine::LogWarning("LanguageInfo: defaultLanguageIndex is " +
                               engine::SaveFiles::Describe(*it) + ", not an index; 0 is used");
    }
    if (auto it = j.find("keys"); it != j.end() && it->is_array())
        for (const auto& k : *it)
            if (k.is_string()) info.keys.push_back(k.get<std::string>());
    if (auto it = j.find("languages"); it != j.end() && it->is_array()) {
        for (const auto& entry : *it) {
            // A number must belong to the language table before it is cast, so that no stray value
            // enters the list. A skipped entry leaves no gap: if the second of three is unknown,
            // the third ends up at index 1, and defaultLanguageIndex counts in that shortened
            // list.
            std::optional<MySystemLanguage> lang;
            if (std::optional<int> v = engine::CheckedInt<int>(entry);
                v && SystemLanguages::IsValid(*v))
                lang = static_cast<MySystemLanguage>(*v);
            else if (entry.is_string())
                lang = SystemLanguages::FromName(entry.get<std::string>());
            if (lang)
                info.languages.push_back(*lang);
            else
                engine::LogWarning("LanguageInfo: unknown language " +
                                   engine::SaveFiles::Describe(entry));
        }
    }
    return info;
}

MySystemLanguage LanguageInfo::GetLanguage(MySystemLanguage language) const {
    if (std::find(languages.begin(), languages.end(), language) != languages.end()) return language;
    if (languages.empty()) return MySystemLanguage::Unknown;
    // With three languages the valid indexes are 0 to 2, so 3 or -1 gives the first language. The
    // empty list has to be ruled out before this, since front() needs an element.
    if (defaultLanguageIndex < 0 || defaultLanguageIndex >= static_cast<int>(languages.size())) {
        engine::LogWarning("LanguageInfo: defaultLanguageIndex " +
                           std::to_string(defaultLanguageIndex) +
                           " is out of range; serving the first language");
        return languages.front();
    }
    return languages[defaultLanguageIndex];
}

std::string LanguageInfo::LanguagePath(MySystemLanguage language) {
    // Only the path is swapped. GetLanguage still has to find ChineseHK itself in the list, or it
    // serves the default language.
    if (language == MySystemLanguage::ChineseHK) language = MySystemLanguage::ChineseTW;
    return "Language/" + std::string(SystemLanguages::Name(language)) + ".json";
}
