#pragma once
// A small shipped-content world for the language tests: the test world with
// its own assets folder of four languages (German listed but missing its
// file), a device locale chosen by the test and no saved language choice.

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/save/SaveFiles.h"
#include "game/i18n/LanguageInfo.h"
#include "game/i18n/Localizer.h"
#include "tests/support/World.h"

namespace i18ntest {

namespace fs = std::filesystem;
using engine::SaveFiles;

// A counted listener owned by a scene component, as a text on screen would be.
class Listener : public engine::Component {
public:
    int calls = 0;
    std::string shown;
    void Refresh() {
        ++calls;
        shown = Localizer::GetString("Yes");
    }
};

class LanguageFixture : public numgrid_test::GameWorld {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("numgrid-localizer-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "Resources");
        fs::create_directories(root_ / "StreamingAssets" / "Language");
        Write("Resources/LanguageInfoSettings.json",
              R"({"defaultLanguageIndex": 0, "keys": [], "languages": [10, 14, 15, 45, 44]})");
        Write("StreamingAssets/Language/English.json",
              "{\"key\":\"Yes\",\"value\":\"Yes\"}\n"
              "{\"key\":\"No\",\"value\":\"No\"}\n"
              "{\"key\":\"Level{0}\",\"value\":\"Level {0}\"}\n"
              "{\"key\":\"December\",\"value\":\"December\"}\n"
              "{\"key\":\"Odd\",\"value\":\"{0}{1}{2} then {3} and {\"}\n");
        Write("StreamingAssets/Language/French.json",
              "\xEF\xBB\xBF{\"key\":\"Yes\",\"value\":\"Oui\"}\n"
              "{\"key\":\"Yes\",\"value\":\"Encore\"}\n"
              "broken\n"
              "{\"key\":\"No\",\"value\":\"Non\"}\n");
        Write("StreamingAssets/Language/ChineseTW.json", "{\"key\":\"Yes\",\"value\":\"是\"}\n");
        // German is listed but its file is missing.
        GameWorld::SetUp();
    }
    fs::path AssetRoot() const override { return root_; }

    void TearDown() override {
        GameWorld::TearDown();
        fs::remove_all(root_);
    }

    void Write(const std::string& path, const std::string& text) {
        std::ofstream(root_ / path, std::ios::binary) << text;
    }
    static void Frame() { engine::Engine::Get().Tick(1.0f / 60); }
    static std::optional<int> SavedChoice() {
        SaveFiles::ForgetCache();
        auto j = SaveFiles::LoadJson("game_language", "Normal.json");
        return j ? std::optional<int>(j->get<int>()) : std::nullopt;
    }
    Listener* MakeListener() {
        auto* l = engine::CreateObject("Text")->AddComponent<Listener>();
        Localizer::AddOnLanguageChange(Callback<>::Bind(l, &Listener::Refresh));
        return l;
    }

    fs::path root_;
};

}  // namespace i18ntest
