// The message banner's text box holds every text of every shipped language.
// Each text is laid out as the banner's own text component asks (its font
// size, shrunk to fit down to its minimum), and no line may run wider than
// the box. The banner's messages themselves must fit whole: no ellipsis and
// no word cut in two, in all fifteen languages.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/AssetPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/boot/GameComponents.h"
#include "game/i18n/LanguageInfo.h"
#include "game/i18n/model/LanguageFile.h"

namespace {

using namespace engine;

TEST(BannerTextTest, EveryTextOfEveryLanguageFitsTheBannersBox) {
    RegisterGameComponents();
    Engine::ResetForTests();
    Engine::Get().MainCamera().SetScreenSize({1080, 1920});
    SceneObject* canvas = CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* panel = Resources::Instantiate("UI/MessagePanel", canvas);
    ASSERT_NE(panel, nullptr);
    Engine::Get().Tick(1 / 60.0f);
    Text* banner = panel->Find("Banner/Text")->GetComponent<Text>();
    ASSERT_NE(banner, nullptr);
    const Vec2 box = banner->Object()->rect().rect().Size();
    ASSERT_GT(box.x, 0);
    EXPECT_TRUE(banner->shrinkToFit()) << "the banner's texts differ a lot in length";

    std::optional<std::string> settings = AssetPaths::ReadResourceText("LanguageInfoSettings");
    ASSERT_TRUE(settings);
    std::set<std::string> files;
    for (MySystemLanguage lang : LanguageInfo::FromJson(*settings).languages) {
        std::string path = LanguageInfo::LanguagePath(lang);
        if (!files.insert(path).second) continue;  // two languages may share a file
        LanguageFile::Contents file =
            LanguageFile::Parse(AssetPaths::ReadStreamingText(path).value_or(""));
        ASSERT_FALSE(file.order.empty()) << path;
        for (const std::string& key : file.order) {
            const std::string& value = file.table.at(key);
            banner->SetText(value);
            int size = FittedSize(*banner, box);
            auto block = LayoutText({value, banner->font(), banner->fontStyle(), size, box.x,
                                     banner->lineSpacing(), box.y});
            for (float width : block->lineWidths)
                EXPECT_LE(width, box.x + 0.5f) << path << " " << key << ": \"" << value << "\"";
            if (key.starts_with("msg_")) {
                EXPECT_FALSE(block->ellipsis) << path << " " << key << " is cut short";
                EXPECT_FALSE(block->wordsCut) << path << " " << key << " cuts a word";
            }
        }
    }
    EXPECT_GE(files.size(), 15u);  // every shipped file, the fifteen of the list among them
    Engine::ResetForTests();
}

}  // namespace
