/*
 * Checks the components that put localised text on a Text beside them: plain, formatted, appended
 * and joined. Each keeps its keys, so a language change can rebuild what it shows once the load
 * arrives in a Frame(). Setting a key through a method shows the result at once, while a key put
 * in the field waits for the first tick.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/i18n/AppendLocalizerText.h"
#include "game/i18n/AutoSetHightLocalizerText.h"
#include "game/i18n/LocalizerText.h"
#include "game/i18n/LocalizerTextConnect.h"
#include "tests/game/i18n/LanguageFixture.h"

namespace {

using namespace i18ntest;
using L = MySystemLanguage;

class LocalizerTextTest : public LanguageFixture {
protected:
    // A text object with a localised-text component of type T, as a template makes it.
    template <typename T>
    T* MakeText(const std::string& key) {
        engine::SceneObject* o = engine::CreateObject("Label");
        o->AddComponent<engine::Text>();
        T* t = o->AddComponent<T>();
        // Written to the field, not through SetKey(), so nothing is shown until the component's
        // first tick.
        t->key = key;
        return t;
    }
    static std::string Shown(const LocalizerText* t) { return t->text->text(); }
};

TEST_F(LocalizerTextTest, ATextMadeBeforeTheFirstLoadCorrectsItselfAndFollowsLanguageChanges) {
    auto* yes = MakeText<LocalizerText>("Yes");
    auto* level = MakeText<AutoSetHightLocalizerText>("Level{0}");
    // Fills {0} in whatever the lookup returns: the bare key gives "Level4", the English value
    // "Level 4" and the starred key "*Level4*".
    level->value_1 = 4;
    Frame();  // first tick: the bare key, and the load starts
    EXPECT_EQ(Shown(yes), "Yes");
    EXPECT_EQ(Shown(level), "Level4");  // the key itself, formatted
    Frame();                            // the file has loaded
    EXPECT_EQ(Shown(level), "Level 4");

    Localizer::SetLanguae(L::French);
    Frame();
    EXPECT_EQ(Shown(yes), "Oui");
    EXPECT_EQ(Shown(level), "*Level4*");  // French lacks the key

    yes->SetKey("No");
    EXPECT_EQ(Shown(yes), "Non");
    // Leaves only the other text to follow the next change; the destroyed one must not be
    // refreshed.
    engine::Destroy(yes->Object());
    Frame();
    Localizer::SetLanguae(L::English);
    Frame();
    EXPECT_EQ(Shown(level), "Level 4");
}

TEST_F(LocalizerTextTest, AppendAndConnectBuildTheirText) {
    // The table must be loaded first, since the results below are read straight after
    // SetAppendKey() with no frame between.
    Localizer::Instance();
    Frame();
    struct AppendCase {
        const char* key;
        const char* before;
        const char* follow;
        std::vector<std::string> inserts;
        const char* expected;
    };
    // In "Odd" the first three placeholders come out empty with or without inserts. {3} stays as
    // written without inserts and takes the fourth, "d", when four are given.
    const AppendCase appends[] = {
        {"December", "", " 2026", {}, "December 2026"},
        {"December", "[", "]", {}, "[December]"},
        {"Odd", "", "", {}, " then {3} and {"},
        {"Odd", "", "", {"a", "b", "c", "d"}, " then d and {"},
    };
    for (const AppendCase& c : appends) {
        auto* t = MakeText<AppendLocalizerText>("");
        t->SetAppendKey(c.key, c.before, c.follow, c.inserts);
        EXPECT_EQ(Shown(t), c.expected) << c.key << " " << c.before << c.follow;
    }

    auto* joined = MakeText<LocalizerTextConnect>("");
    // After the two keys come the text before, between and after them.
    joined->SetAppendKey("Yes", "No", "(", " / ", ")");
    EXPECT_EQ(Shown(joined), "(Yes / No)");
    joined->SetAppendKey("Yes", "No", "", "", "");
    EXPECT_EQ(Shown(joined), "YesNo");
    Localizer::SetLanguae(L::French);
    Frame();
    EXPECT_EQ(Shown(joined), "OuiNon");
}

TEST_F(LocalizerTextTest, AnObjectWithoutATextIsSkipped) {
    auto* bare = engine::CreateObject("Bare")->AddComponent<LocalizerText>();
    engine::LogCapture log;
    bare->SetKey("Yes");
    // Two frames cover both the first tick and the refresh after the load, neither of which may
    // touch the absent text.
    Frame();
    Frame();
    EXPECT_EQ(bare->text, nullptr);
    EXPECT_TRUE(log.Contains("Bare has no text"));

    auto* plain = engine::CreateObject("Plain")->AddComponent<engine::Text>();
    EXPECT_EQ(Localizer::GetLocalTxt(plain), nullptr);
    EXPECT_TRUE(log.Has("Cant get localTxt from Plain"));
    auto* yes = MakeText<LocalizerText>("Yes");
    EXPECT_EQ(Localizer::GetLocalTxt(yes->Object()->GetComponent<engine::Text>()), yes);
}

TEST_F(LocalizerTextTest, LineBreakingHelpers) {
    // Escapes are per UTF-16 unit, so the emoji, U+1F600, becomes the surrogate pair d83d and
    // de00.
    EXPECT_EQ(LocalizerText::StringToUnicode("A是😀"), "\\u0041\\u662f\\ud83d\\ude00");
    Localizer::SetCurrentLanguage(L::ChineseTW);
    // The result depends on the current language: Chinese turns spaces into no-break spaces,
    // Japanese drops them and French keeps them.
    EXPECT_EQ(LocalizerText::getProcess("第 3 关"), "第\u00A03\u00A0关");
    Localizer::SetCurrentLanguage(L::Japanese);
    EXPECT_EQ(LocalizerText::getProcess("レベル 3"), "レベル3");
    Localizer::SetCurrentLanguage(L::French);
    EXPECT_EQ(LocalizerText::getProcess("Niveau 3"), "Niveau 3");
}

}  // namespace
