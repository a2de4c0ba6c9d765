/*
 * Runs the static Localizer against the fixture's temporary language files and checks which
 * language it picks, what it saves, logs and shows. A first lookup, Instance() or a language
 * change starts a load, and its text arrives with the next Frame(), so the order of those calls is
 * what most of these tests turn on. Choices live in save files and outlast ResetForTests(), which
 * is why cases that need a blank start run TearDown() and SetUp() again.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/AssetPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/save/SaveFiles.h"
#include "game/i18n/LanguageInfo.h"
#include "game/i18n/Localizer.h"
#include "platform/device/DeviceBridge.h"
#include "tests/game/i18n/LanguageFixture.h"

namespace {

using namespace i18ntest;
using L = MySystemLanguage;
using LocalizerTest = LanguageFixture;

TEST_F(LocalizerTest, FirstStartTakesTheDeviceLanguageAndSavesIt) {
    struct Case {
        const char* locale;
        L expected;
    };
    // French and Taiwan Chinese are in the fixture's list and are taken as they are. Japanese is
    // not, so defaultLanguageIndex 0 picks the first listed language, English; "C" names no
    // language and ends there too.
    const Case cases[] = {
        {"fr_FR.UTF-8", L::French},
        {"zh_TW.UTF-8", L::ChineseTW},
        {"ja_JP.UTF-8", L::English},  // not shipped: the default
        {"C", L::English},
    };
    for (const Case& c : cases) {
        // Each case needs a world without a saved choice, since the one saved by the case before
        // would win over the new locale. The locale has to be set before Instance() reads it.
        TearDown();
        SetUp();
        device().locale = c.locale;
        Localizer::Instance();
        EXPECT_EQ(Localizer::CurrentLanguage(), c.expected) << c.locale;
        EXPECT_EQ(SavedChoice(), static_cast<int>(c.expected)) << c.locale;
    }
}

TEST_F(LocalizerTest, TheSavedChoiceWinsAndTheLegacyFileWinsWhileItExists) {
    SaveFiles::Save("game_language", static_cast<int>(L::German), "Normal.json");
    // The choice stands although German has no file: picking a language does not depend on its
    // file being readable.
    EXPECT_EQ(Localizer::CurrentLanguage(), L::German);

    // Forgets the language in memory but leaves the saves, so Normal.json still says German when
    // the legacy file says French.
    Localizer::ResetForTests();
    SaveFiles::Save("game_language", static_cast<int>(L::French), "SaveFile.es3");
    EXPECT_EQ(Localizer::CurrentLanguage(), L::French);

    Localizer::ResetForTests();
    SaveFiles::DeleteFile("SaveFile.es3");
    // A string sits where a number is expected. It is ignored, not matched by name, or the result
    // would be French.
    SaveFiles::SaveJson("game_language", "French", "Normal.json");  // not a language value
    EXPECT_EQ(Localizer::CurrentLanguage(), L::English);            // the device's
}

TEST_F(LocalizerTest, ATextShownBeforeTheFirstLoadShowsTheKeyThenCorrectsItself) {
    Listener* text = MakeListener();
    // In English the key and its value are both "Yes", so the returned text cannot tell loaded
    // from not loaded. HasData() and the listener's count do that.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Localizer::GetString("Yes"), "Yes");
    EXPECT_FALSE(Localizer::HasData());

    SaveFiles::DeleteFile("Normal.json");  // a second write would bring it back
    Frame();
    EXPECT_TRUE(Localizer::HasData());
    EXPECT_EQ(text->calls, 1);  // one load for the five lookups, not one each
    EXPECT_EQ(text->shown, "Yes");
    EXPECT_EQ(SavedChoice(), std::nullopt);
    EXPECT_EQ(Localizer::GetString("Level{0}", 3), "Level 3");
}

TEST_F(LocalizerTest, MissingKeysAndBadLines) {
    Localizer::SetLanguae(L::French);
    // The capture has to begin before Frame(), because the bad lines are logged as the load
    // arrives.
    engine::LogCapture log;
    Frame();
    EXPECT_EQ(Localizer::GetString("Yes"), "Oui");  // BOM stripped, the first line wins
    EXPECT_EQ(Localizer::GetString("No"), "Non");   // the lines after a bad one still load
    EXPECT_TRUE(log.Contains("duplicate key \"Yes\""));
    EXPECT_TRUE(log.Contains("broken"));

    // Once a table is loaded, a missing key is shown between stars, unlike the bare key shown
    // before the load. An empty key stays empty and gets no stars.
    EXPECT_EQ(Localizer::GetString("Nothing"), "*Nothing*");
    EXPECT_TRUE(log.Has("Localizer not key:Nothing"));
    EXPECT_EQ(Localizer::GetString(""), "");
}

TEST_F(LocalizerTest, AnEmptyOrCutShortFileIsReportedWithItsNameAndLine) {
    struct Case {
        std::string text, expected;
    };
    // In order: no bytes at all; a good line followed by an unfinished one; only an unfinished
    // line; a line with control bytes. The last text is built with its length, 29, because a plain
    // C string would end at the embedded zero byte and lose the line feed after it.
    const std::vector<Case> cases = {
        {"", "Localizer: Language/ChineseTW.json is empty; every text shows its key"},
        {"{\"key\":\"Yes\",\"value\":\"是\"}\n{\"key\":\"No\",\"va",
         "Localizer: Language/ChineseTW.json line 2: cut short (no line feed ends it), so it is "
         "not read: {\"key\":\"No\",\"va"},
        {"{\"key\":\"Yes\",\"val",
         "Localizer: Language/ChineseTW.json holds no usable line; every text shows its key"},
        // What the file holds cannot split or colour the log line.
        {std::string("{\"key\":\"Yes\",\"value\":\"\x1b[31m\0\n", 29),
         "Localizer: Language/ChineseTW.json line 1: not a JSON object: "
         "{\"key\":\"Yes\",\"value\":\"\\x1B[31m\\x00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TearDown();
        SetUp();
        // SetUp() writes its own Chinese file, so the case's text must replace it afterwards, and
        // before SetLanguae() starts the load.
        Write("StreamingAssets/Language/ChineseTW.json", c.text);
        engine::LogCapture log;
        Localizer::SetLanguae(L::ChineseTW);
        Frame();
        EXPECT_TRUE(log.Has(c.expected));
    }
    // The last case left a loaded but empty table, so the key comes back starred, not bare.
    EXPECT_EQ(Localizer::GetString("Yes"), "*Yes*");
}

TEST_F(LocalizerTest, AMissingFileIsReportedOnceAndLookupsDoNotRetryIt) {
    SaveFiles::Save("game_language", static_cast<int>(L::German), "Normal.json");
    engine::LogCapture log;
    Localizer::GetString("Yes");
    Frame();
    // No table ever arrived, so the key stays bare. The counts below prove that neither these
    // lookups nor the frames between them tried the file again.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Localizer::GetString("Yes"), "Yes");
        Frame();
    }
    EXPECT_EQ(log.Count("LoadLanguage: German"), 1);
    EXPECT_EQ(log.Count("LoadLanguage: cannot read Language/German.json"), 1);

    Localizer::SetLanguae(L::French);  // a language change loads again
    Frame();
    EXPECT_EQ(Localizer::GetString("Yes"), "Oui");
}

TEST_F(LocalizerTest, ALanguageChangeRefreshesEveryLiveTextAndDropsTheStaleLoad) {
    // Lets the first load finish before any listener exists, so that the counts below hold only
    // the refreshes of later changes.
    Localizer::Instance();
    Frame();
    Listener* a = MakeListener();
    Listener* b = MakeListener();
    Localizer::AddOnLanguageChange(Callback<>::Bind(a, &Listener::Refresh));  // once is enough

    Localizer::SetLanguae(L::ChineseTW);
    Localizer::SetLanguae(L::French);  // before the first change has loaded
    Frame();
    // The Chinese load, overtaken by French, was dropped: one refresh, in French.
    EXPECT_EQ(a->calls, 1);
    EXPECT_EQ(b->calls, 1);
    EXPECT_EQ(a->shown, "Oui");
    EXPECT_EQ(SavedChoice(), static_cast<int>(L::French));

    // b is destroyed without being unregistered, so the next language change must cope with a
    // listener whose owner is gone. Its pointer is not read after this.
    engine::Destroy(b->Object());
    Frame();
    // A freshly bound callback removes the earlier one: callbacks match by target and method, not
    // by being the same object.
    Localizer::RemoveOnLanguageChange(Callback<>::Bind(a, &Listener::Refresh));
    Listener* c = MakeListener();
    Localizer::SetLanguae(L::ChineseHK);  // served the Taiwan file, kept as Hong Kong
    Frame();
    EXPECT_EQ(a->calls, 1);
    EXPECT_EQ(c->shown, "是");
    EXPECT_EQ(Localizer::CurrentLanguage(), L::ChineseHK);
}

TEST_F(LocalizerTest, LanguageListGuards) {
    // The unknown value 99 is dropped, while a language may be given by number or by name. Two
    // entries remain, so index 7 points past the end.
    LanguageInfo info =
        LanguageInfo::FromJson(R"({"defaultLanguageIndex": 7, "languages": [14, "German", 99]})");
    EXPECT_EQ(info.languages, (std::vector<L>{L::French, L::German}));
    EXPECT_EQ(info.GetLanguage(L::German), L::German);
    EXPECT_EQ(info.GetLanguage(L::Thai), L::French);  // index out of range: the first

    // With an empty list there is nothing to fall back on: the language stays Unknown, lookups
    // give the bare key and the complaint is logged once.
    LanguageInfo::SetForTests(LanguageInfo{});
    engine::LogCapture log;
    Localizer::GetString("Yes");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Localizer::GetString("Yes"), "Yes");
        Frame();
    }
    EXPECT_EQ(Localizer::CurrentLanguage(), L::Unknown);
    EXPECT_EQ(log.Count("LoadLanguage: no language file ships"), 1);
    EXPECT_EQ(Localizer::GetLanguageName(static_cast<L>(-3)), "");
}

}  // namespace
