#include "game/i18n/LanguageInfo.h"

#include <algorithm>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/AssetPaths.h"
#include "engine/core/Log.h"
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
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        engine::LogError("LanguageInfo: LanguageInfoSettings is not a JSON object");
        return info;
    }
    if (auto it = j.find("defaultLanguageIndex"); it != j.end() && it->is_number_integer())
        info.defaultLanguageIndex = it->get<int>();
    if (auto it = j.find("keys"); it != j.end() && it->is_array())
        for (const auto& k : *it)
            if (k.is_string()) info.keys.push_back(k.get<std::string>());
    if (auto it = j.find("languages"); it != j.end() && it->is_array()) {
        for (const auto& entry : *it) {
            std::optional<MySystemLanguage> lang;
            if (entry.is_number_integer() && SystemLanguages::IsValid(entry.get<int>()))
                lang = static_cast<MySystemLanguage>(entry.get<int>());
            else if (entry.is_string())
                lang = SystemLanguages::FromName(entry.get<std::string>());
            if (lang)
                info.languages.push_back(*lang);
            else
                engine::LogWarning("LanguageInfo: unknown language " + entry.dump());
        }
    }
    return info;
}

MySystemLanguage LanguageInfo::GetLanguage(MySystemLanguage language) const {
    if (std::find(languages.begin(), languages.end(), language) != languages.end()) return language;
    if (languages.empty()) return MySystemLanguage::Unknown;
    if (defaultLanguageIndex < 0 || defaultLanguageIndex >= static_cast<int>(languages.size())) {
        engine::LogWarning("LanguageInfo: defaultLanguageIndex " +
                           std::to_string(defaultLanguageIndex) +
                           " is out of range; serving the first language");
        return languages.front();
    }
    return languages[defaultLanguageIndex];
}

std::string LanguageInfo::LanguagePath(MySystemLanguage language) {
    if (language == MySystemLanguage::ChineseHK) language = MySystemLanguage::ChineseTW;
    return "Language/" + std::string(SystemLanguages::Name(language)) + ".json";
}
