// Checks every shipped language file against what the game's screens rely
// on: the line format, one entry per key, the same keys as English, and the
// same placeholders in every translation.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "engine/core/AssetPaths.h"
#include "game/i18n/LanguageInfo.h"
#include "game/i18n/model/LanguageFile.h"

namespace {

namespace fs = std::filesystem;
using L = MySystemLanguage;

// Loads each language listed in the settings once and holds the results against the folder on
// disk, the English file and a fixed list of keys. Settings() feeds Files(), which keeps raw text
// and parsed contents side by side: the raw text serves the checks on line ends and the byte order
// mark, the parsed contents those on keys and values. English() picks the reference out of that
// same list. The loaded data sits in function-local statics that the tests only read, so they can
// run in any order.
struct Shipped {
    L language;
    std::string path;
    std::string text;
    LanguageFile::Contents contents;
};

// The resource is read on the first call and kept, so later calls return the same object. A
// resource that cannot be read reaches FromJson as an empty string.
const LanguageInfo& Settings() {
    static const LanguageInfo info = LanguageInfo::FromJson(
        engine::AssetPaths::ReadResourceText("LanguageInfoSettings").value_or(""));
    return info;
}

const std::vector<Shipped>& Files() {
    static const std::vector<Shipped> files = [] {
        std::vector<Shipped> out;
        for (L lang : Settings().languages) {
            Shipped s{lang, LanguageInfo::LanguagePath(lang), {}, {}};
            // An unreadable file becomes empty text instead of ending the load, so the test over
            // all files can report it under its path.
            s.text = engine::AssetPaths::ReadStreamingText(s.path).value_or("");
            s.contents = LanguageFile::Parse(s.text);
            out.push_back(std::move(s));
        }
        return out;
    }();
    return files;
}

// The reference points into the static vector of Files(), which does not change once built, so it
// stays valid. Without an English entry the call throws, and the calling test fails.
const Shipped& English() {
    auto it = std::find_if(Files().begin(), Files().end(),
                           [](const Shipped& s) { return s.language == L::English; });
    if (it == Files().end())
        throw std::runtime_error("English is not listed in LanguageInfoSettings");
    return *it;
}

// A multiset ignores position but counts repeats: "{0} of {1}" equals "{1}: {0}", while "{0} {0}"
// differs from "{0}". Only digits between braces match, so "{name}" is not counted.
std::multiset<std::string> Placeholders(const std::string& text) {
    static const std::regex placeholder(R"(\{\d+\})");
    std::multiset<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder);
         it != std::sregex_iterator(); ++it)
        out.insert(it->str());
    return out;
}

TEST(LanguageFilesTest, TheListedLanguagesAreTheShippedFiles) {
    const std::vector<L> expected = {L::English,    L::ChineseSimplified,
                                     L::ChineseTW,  L::ChineseHK,
                                     L::Japanese,   L::Korean,
                                     L::French,     L::German,
                                     L::Spanish,    L::Portuguese,
                                     L::Italian,    L::Russian,
                                     L::Turkish,    L::Indonesian,
                                     L::Vietnamese, L::Thai,
                                     L::Hindi,      L::Malay};
    // Compared as sets, so the order in the settings does not matter.
    EXPECT_EQ(std::set<L>(Settings().languages.begin(), Settings().languages.end()),
              std::set<L>(expected.begin(), expected.end()));
    EXPECT_EQ(Settings().GetLanguage(L::Arabic), L::English);  // a language that does not ship

    std::set<std::string> listed;
    for (const Shipped& s : Files()) listed.insert(fs::path(s.path).filename().string());
    std::set<std::string> onDisk;
    fs::path folder = engine::AssetPaths::Root() / "StreamingAssets" / "Language";
    // The iterator does not descend into subfolders but yields whatever lies directly in the
    // folder, so a stray backup copy fails the test too.
    for (const auto& entry : fs::directory_iterator(folder))
        onDisk.insert(entry.path().filename().string());
    EXPECT_EQ(onDisk, listed);
}

TEST(LanguageFilesTest, EveryFileHoldsExactlyTheEnglishKeysWithTheirPlaceholders) {
    const Shipped& en = English();
    // With no English keys there would be nothing to measure the other files by, so the test stops
    // here.
    ASSERT_FALSE(en.contents.order.empty());
    for (const Shipped& s : Files()) {
        SCOPED_TRACE(s.path);
        // Must be an ASSERT: back() on an empty string is undefined. It also ends the test,
        // leaving the files after this one unchecked in that run.
        ASSERT_FALSE(s.text.empty()) << "missing or empty";
        EXPECT_EQ(s.text.back(), '\n') << "the last line must end with a line feed";
        EXPECT_TRUE(s.contents.trailing.empty());
        EXPECT_EQ(s.text.find('\r'), std::string::npos);
        EXPECT_NE(s.text.substr(0, 3), "\xEF\xBB\xBF");
        for (const auto& p : s.contents.problems)
            ADD_FAILURE() << "line " << p.line << ": " << p.message;

        // English is in Files() too and is compared with itself here, so for that file only the
        // format and empty-value checks can fail.
        EXPECT_EQ(s.contents.order, en.contents.order);
        for (const auto& [key, value] : s.contents.table) {
            auto english = en.contents.table.find(key);
            if (english == en.contents.table.end()) continue;  // reported above
            EXPECT_FALSE(value.empty()) << key;
            EXPECT_EQ(Placeholders(value), Placeholders(english->second)) << key << ": " << value;
        }
    }
}

TEST(LanguageFilesTest, TheKeysTheScreensAskForAreThere) {
    const std::vector<std::string> keys = {
        // months, full and short, from the calendar
        "January", "February", "March", "April", "May", "June", "July", "August", "September",
        "October", "November", "December", "Jan", "Feb", "Mar", "Apr", "Jun", "Jul", "Aug", "Sep",
        "Oct", "Nov", "Dec",
        // difficulties, board headers and the guide board
        "Simple", "Ordinary", "Difficult", "Expert", "WrongCount", "Level{0}", "Novice1-1",
        "Novice1-2", "Novice1-3",
        // daily tasks
        "Over150Question", "Over10Endless", "Harmless10", "Over15Easy", "Over10Mid",
        "Over10Difficult", "Over5Expert", "Over25Level",
        // dialogs and the result screen
        "msg_noAds", "msg_UseLess", "LoseMsg", "RePlay", "LoseMsgEndless", "Abandon", "LoseTitle",
        "CONGRATULATIONS", "ContinueGame", "NewGame", "NextStage", "Difficulty", "Time", "Stage",
        "Score", "NewRecord", "Done", "Start", "Play", "RelaxId", "ExpertId", "GiftText",
        "DailyGift", "Fallback_home", "Fallback_exit",
        // the settings rows
        "sound", "music", "vibration", "timer", "commit_prompt"};
    // The loop adds 20 numbered keys, from MessageTitle_1 and Message_1 to MessageTitle_10 and
    // Message_10. Only English is searched, as the test above ties the other files to its keys.
    std::vector<std::string> all = keys;
    for (int n = 1; n <= 10; ++n) {
        all.push_back("MessageTitle_" + std::to_string(n));
        all.push_back("Message_" + std::to_string(n));
    }
    for (const std::string& key : all) EXPECT_TRUE(English().contents.table.contains(key)) << key;
    // Repeats count, so both "{0}/{1}" and "{0} {0}" give 2. at() throws if the key is absent,
    // because the EXPECT above records a failure without stopping.
    EXPECT_EQ(Placeholders(English().contents.table.at("WrongCount")).size(), 2u);
    EXPECT_EQ(Placeholders(English().contents.table.at("GiftText")).size(), 1u);
}

}  // namespace
