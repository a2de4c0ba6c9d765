/*
 * Checks the two steps from a device locale to a game language: DeviceLocale::Parse() splits a
 * locale name into language and country codes, and SystemLanguages::FromDevice() maps such a pair
 * to a language. The name tables are checked as well.
 */
#include <gtest/gtest.h>

#include "game/data/model/DeviceLocale.h"
#include "game/i18n/model/MySystemLanguage.h"

namespace {

using L = MySystemLanguage;

TEST(SystemLanguagesTest, DeviceCodesPickTheirLanguage) {
    struct Case {
        const char* code;
        const char* country;
        L expected;
    };
    // Case does not matter in either code. The older codes "iw" and "in" mean the same as "he" and
    // "id", and both Norwegian forms share one value. Only Chinese is split by country here: TW
    // and HK have their own values, the rest are Simplified. A country without a language gives
    // Unknown.
    const Case cases[] = {
        {"en", "US", L::English},         {"EN", "", L::English},
        {"pt", "BR", L::Portuguese},      {"he", "", L::Hebrew},
        {"iw", "IL", L::Hebrew},          {"id", "", L::Indonesian},
        {"in", "ID", L::Indonesian},      {"nb", "", L::Norwegian},
        {"nn", "", L::Norwegian},         {"zh", "TW", L::ChineseTW},
        {"zh", "hk", L::ChineseHK},       {"zh", "CN", L::ChineseSimplified},
        {"zh", "", L::ChineseSimplified}, {"zh", "MO", L::ChineseSimplified},
        {"ms", "MY", L::Malay},           {"hi", "IN", L::Hindi},
        {"xx", "", L::Unknown},           {"", "US", L::Unknown},
        {"lb", "", L::Unknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SystemLanguages::FromDevice(c.code, c.country), c.expected)
            << c.code << "_" << c.country;
}

TEST(SystemLanguagesTest, NamesFollowTheTable) {
    EXPECT_EQ(SystemLanguages::Name(L::ChineseTW), "ChineseTW");
    EXPECT_EQ(SystemLanguages::Name(L::Malay), "Malay");
    EXPECT_EQ(SystemLanguages::NativeName(L::French), "Français");
    EXPECT_EQ(SystemLanguages::NativeName(L::ChineseHK), "繁体中文");
    EXPECT_EQ(SystemLanguages::NativeName(L::Unknown), "");
    EXPECT_EQ(SystemLanguages::NativeName(static_cast<L>(49)), "");
    EXPECT_EQ(SystemLanguages::NativeName(static_cast<L>(-1)), "");
    EXPECT_EQ(SystemLanguages::FromName("Thai"), L::Thai);
    // Names must match exactly, unlike device codes.
    EXPECT_EQ(SystemLanguages::FromName("thai"), std::nullopt);
    // The round trip also proves the names unique: if two values shared one, at least one of them
    // would not come back.
    for (int v = 0; v <= SystemLanguages::kLast; ++v)
        EXPECT_EQ(SystemLanguages::FromName(SystemLanguages::Name(static_cast<L>(v))),
                  static_cast<L>(v));
}

TEST(DeviceLocaleTest, TakesLocaleNamesApart) {
    struct Case {
        const char* name;
        const char* language;
        const char* country;
    };
    // The encoding after the dot and the modifier after the at sign are cut off, and a script such
    // as Hant is skipped, never taken for a country. A region may be digits, as in 419, but a
    // language may not.
    const Case cases[] = {
        {"pt_BR.UTF-8", "pt", "BR"},
        {"en_US", "en", "US"},
        {"de", "de", ""},
        {"zh-TW", "zh", "TW"},
        {"zh-Hant-HK", "zh", "HK"},
        {"zh_Hans", "zh", ""},
        {"es-419", "es", "419"},
        {"fr_CA@euro", "fr", "CA"},
        {"sr_RS.UTF-8@latin", "sr", "RS"},
        {"C", "", ""},
        {"C.UTF-8", "", ""},
        {"POSIX", "", ""},
        {"", "", ""},
        {"1234", "", ""},
        {"EN_gb", "en", "GB"},
    };
    for (const Case& c : cases) {
        DeviceLocale locale = DeviceLocale::Parse(c.name);
        EXPECT_EQ(locale.language, c.language) << c.name;
        EXPECT_EQ(locale.country, c.country) << c.name;
    }
}

}  // namespace
