#pragma once
// The check the text tests of every screen share: a localised text shown in
// its template's box as the game shows it (shrunk to fit when the text asks
// for that) must fit the box, with no line wider than it, no ellipsis and no
// word cut in two.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/AssetPaths.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Text.h"
#include "game/i18n/LanguageInfo.h"
#include "game/i18n/model/LanguageFile.h"

namespace testsupport {

// Shows `value` in `text` and fails the test where it does not fit `box`;
// `where` names the file, the object and the key in the failure.
inline void ExpectTextFits(engine::Text& text, engine::Vec2 box, const std::string& value,
                           const std::string& where) {
    text.SetText(value);
    const int size = engine::FittedSize(text, box);
    auto block = engine::LayoutText(
        {value, text.font(), text.fontStyle(), size, box.x, text.lineSpacing(), box.y});
    ASSERT_TRUE(block) << where;
    for (float width : block->lineWidths) EXPECT_LE(width, box.x + 0.5f) << where;
    EXPECT_FALSE(block->ellipsis) << where << " is cut short";
    EXPECT_FALSE(block->wordsCut) << where << " cuts a word";
}

// One language file the game ships, read.
struct ShippedLanguage {
    std::string path;
    LanguageFile::Contents file;
};

// Every language file the game ships, each once (two languages of the list
// share the Traditional Chinese file).
inline std::vector<ShippedLanguage> ShippedLanguageFiles() {
    std::vector<ShippedLanguage> out;
    std::optional<std::string> settings =
        engine::AssetPaths::ReadResourceText("LanguageInfoSettings");
    EXPECT_TRUE(settings) << "no LanguageInfoSettings";
    if (!settings) return out;
    std::set<std::string> seen;
    for (MySystemLanguage lang : LanguageInfo::FromJson(*settings).languages) {
        std::string path = LanguageInfo::LanguagePath(lang);
        if (!seen.insert(path).second) continue;
        LanguageFile::Contents file =
            LanguageFile::Parse(engine::AssetPaths::ReadStreamingText(path).value_or(""));
        out.push_back({std::move(path), std::move(file)});
    }
    return out;
}

// Shows every key of `keys` from `lang` in the text at `path` under `panel`
// and expects each to fit the text's box. `fill` turns a key's text into the
// widest value the screen shows for it; `where` starts every failure.
inline void ExpectKeysFit(
    engine::SceneObject* panel, const std::string& path, const std::vector<std::string>& keys,
    const ShippedLanguage& lang,
    const std::function<std::string(const std::string& key, std::string text)>& fill,
    const std::string& where) {
    engine::SceneObject* o = panel->Find(path);
    engine::Text* text = o ? o->GetComponent<engine::Text>() : nullptr;
    if (!text) {
        ADD_FAILURE() << where << ": no text at " << path;
        return;
    }
    const engine::Vec2 box = o->rect().rect().Size();
    for (const std::string& key : keys) {
        auto it = lang.file.table.find(key);
        if (it == lang.file.table.end()) {
            ADD_FAILURE() << lang.path << " lacks " << key;
            continue;
        }
        const std::string value = fill(key, it->second);
        ExpectTextFits(*text, box, value, where + " " + path + " " + key + ": \"" + value + "\"");
    }
}

}  // namespace testsupport
