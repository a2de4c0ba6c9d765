// The language list: the current language checked, a tap that switches the
// whole interface at once and is kept, and every one of the fifteen entries.
#include <optional>
#include <string>

#include "engine/core/AssetPaths.h"
#include "engine/save/SaveFiles.h"
#include "game/i18n/LanguageInfo.h"
#include "game/i18n/model/LanguageFile.h"
#include "game/menus/LanguagePanel.h"
#include "game/menus/LanguageToggle.h"
#include "tests/game/menus/MenuFixture.h"

namespace menus_test {
namespace {

using L = MySystemLanguage;

// Each case taps real entries through the canvas and then compares three things: the check marks
// on the toggles, the language Localizer reports, and the texts on screen. Expected texts are read
// from the shipped language files when the test runs, so a reworded translation does not break a
// case, while a text left in the old language does. The first case also restarts the game to see
// that the choice was kept.
class LanguagePanelTest : public MenuTest {
protected:
    LanguagePanel* Open() { return Show<LanguagePanel>("LanguagePanel", Layer::Top); }
    static LanguageToggle* Entry(LanguagePanel* panel, L language) {
        for (auto& e : panel->LanguageToggles)
            if (e && e->language == language) return e.Get();
        return nullptr;
    }
    // The text of `key` in the shipped file of `language`.
    static std::string FileText(L language, const std::string& key) {
        std::optional<std::string> text =
            engine::AssetPaths::ReadStreamingText(LanguageInfo::LanguagePath(language));
        // A file that cannot be read gives an empty text, so the comparison with a label on screen
        // fails there.
        return text ? LanguageFile::Parse(*text).table.at(key) : "";
    }
    void TapEntry(L language) {
        // The objects in the list are found by their display name, so the names in the template
        // and those of GetLanguageDisplayName must stay the same.
        Tap("top/LanguagePanel/Card/List/Viewport/Content/" +
            LanguagePanel::GetLanguageDisplayName(language));
        driver_.Advance(0.1f);
    }
};

TEST_F(LanguagePanelTest, TheCurrentLanguageIsCheckedAndATapSwitchesEveryTextAtOnce) {
    // German is set before the list opens, so the first checks are about the marks the panel sets
    // by itself, with no tap made yet.
    Localizer::SetLanguae(L::German);
    driver_.Advance(0.1f);
    // A screen below the list, whose texts must follow too.
    Show<BasePanel>("FallBackPanel", Layer::Top);
    LanguagePanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->LanguageToggles.size(), 15u);
    for (auto& e : panel->LanguageToggles) {
        EXPECT_EQ(e->check, e->language == L::German) << e->GetLanguageDisplayName();
        EXPECT_EQ(e->checkImg->activeSelf(), e->check);
    }
    EXPECT_EQ(Entry(panel, L::German)->Country->text(), "Deutsch");
    EXPECT_EQ(Entry(panel, L::ChineseHK)->flagImg->sprite(), "sprites/Language/ChineseHK");

    ClearSounds();
    TapEntry(L::German);  // already chosen: nothing happens
    EXPECT_EQ(Played("Little_Button"), 0);
    EXPECT_TRUE(Entry(panel, L::German)->check);

    TapEntry(L::Japanese);
    // Counted since ClearSounds above, so this 1 also shows that the tap on the checked entry
    // stayed silent.
    EXPECT_EQ(Played("Little_Button"), 1);
    EXPECT_TRUE(Entry(panel, L::Japanese)->check);
    EXPECT_FALSE(Entry(panel, L::German)->check);
    EXPECT_EQ(Localizer::CurrentLanguage(), L::Japanese);
    EXPECT_EQ(TextOf("top/LanguagePanel/Card/Title"), FileText(L::Japanese, "Language"));
    EXPECT_EQ(TextOf("top/FallBackPanel/Card/Msg"), FileText(L::Japanese, "Fallback_exit"));
    // The default of -1 stands for nothing saved, so a missing write fails here.
    EXPECT_EQ(engine::SaveFiles::Load<int>("game_language", "Normal.json", -1),
              static_cast<int>(L::Japanese));

    // Restart drops the globals and boots on the same data folder, so the language has to come
    // back from disk. The panel pointer is not to be used after this.
    Restart();
    EXPECT_EQ(Localizer::CurrentLanguage(), L::Japanese);
}

TEST_F(LanguagePanelTest, EachOfTheFifteenEntriesServesItsLanguage) {
    LanguagePanel* panel = Open();
    for (const auto& [language, name] : panel->languages) {
        SCOPED_TRACE(name);
        TapEntry(language);
        // A language without its own file is served the default one.
        L served = LanguageInfo::Instance().GetLanguage(language);
        EXPECT_EQ(Localizer::CurrentLanguage(), served);
        EXPECT_EQ(TextOf("top/LanguagePanel/Card/Title"), FileText(served, "Language"));
        EXPECT_EQ(TextOf("top/LanguagePanel/Card/ConfirmBtn/Label"), FileText(served, "Confirm"));
    }
    Tap("top/LanguagePanel/Card/ConfirmBtn");
    driver_.Advance(0.4f);
    EXPECT_EQ(UIManager::Instance().GetPanel("LanguagePanel"), nullptr);
}

}  // namespace
}  // namespace menus_test
