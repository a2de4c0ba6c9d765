/*
 * Maps between language values, their names and the codes a device reports, all from one constant
 * table. Name and NativeName index the table directly, while FromName and FromDevice scan it and
 * turn the row number back into the enumerator. Row order and enumerator values therefore have to
 * stay in step.
 */
#include "game/i18n/model/MySystemLanguage.h"

#include <array>
#include <cctype>
#include <string>

namespace {

// A row does not store its own value: its position is the value, so a row inserted in the middle
// would shift the meaning of those after it.
struct Row {
    std::string_view name;
    std::string_view nativeName;
    // Device codes that pick the language; at most two, empty when none.
    std::array<std::string_view, 2> codes;
};

// Indexed by value. Chinese is picked by country in FromDevice, so its rows
// carry no codes here.
constexpr std::array<Row, SystemLanguages::kLast + 1> kTable{{
    {"Afrikaans", "Afrikaans", {"af"}},
    {"Arabic", "عربى", {"ar"}},
    {"Basque", "euskara", {"eu"}},
    {"Belarusian", "беларускі", {"be"}},
    {"Bulgarian", "български", {"bg"}},
    {"Catalan", "català", {"ca"}},
    {"Chinese", "简体中文", {}},
    {"Czech", "čeština", {"cs"}},
    {"Danish", "Dansk", {"da"}},
    {"Dutch", "Nederlands", {"nl"}},
    {"English", "English", {"en"}},
    {"Estonian", "Eesti", {"et"}},
    {"Faroese", "Føroyskt", {"fo"}},
    {"Finnish", "Suomalainen", {"fi"}},
    {"French", "Français", {"fr"}},
    {"German", "Deutsche", {"de"}},
    {"Greek", "Ελληνικά", {"el"}},
    {"Hebrew", "עִברִית", {"he", "iw"}},
    {"Hungarian", "Magyar", {"hu"}},
    {"Icelandic", "Íslensku", {"is"}},
    {"Indonesian", "Indonesia", {"id", "in"}},
    {"Italian", "Italiano", {"it"}},
    {"Japanese", "日本語", {"ja"}},
    {"Korean", "한국어", {"ko"}},
    {"Latvian", "Latvijas", {"lv"}},
    {"Lithuanian", "Lietuvių", {"lt"}},
    {"Norwegian", "Norsk", {"nb", "nn"}},
    {"Polish", "Polskie", {"pl"}},
    {"Portuguese", "Português", {"pt"}},
    {"Romanian", "Română", {"ro"}},
    {"Russian", "русский", {"ru"}},
    {"SerboCroatian", "Сербо", {"sr"}},
    {"Slovak", "Slovenský", {"sk"}},
    {"Slovenian", "Slovenščina", {"sl"}},
    {"Spanish", "Español", {"es"}},
    {"Swedish", "Svenska", {"sv"}},
    {"Thai", "ไทย", {"th"}},
    {"Turkish", "Türk", {"tr"}},
    {"Ukrainian", "Українська", {"uk"}},
    {"Vietnamese", "Tiếng Việt", {"vi"}},
    {"ChineseSimplified", "简体中文", {}},
    {"ChineseTraditional", "繁体中文", {}},
    {"Unknown", "", {}},
    {"Hindi", "हिंदी", {"hi"}},
    {"ChineseHK", "繁体中文", {}},
    {"ChineseTW", "繁体中文", {}},
    {"Croatian", "Hrvatski", {"hr"}},
    {"Luxembourgish", "Lëtzebuergesch", {}},
    {"Malay", "Melayu", {"ms"}},
}};

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char can hold for non-ASCII bytes.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

// The range check comes before the indexing, so an integer cast to the enum from outside 0 to 48
// gives an empty view instead of reading past the table.
std::string_view SystemLanguages::Name(MySystemLanguage language) {
    int v = static_cast<int>(language);
    return IsValid(v) ? kTable[v].name : std::string_view{};
}

std::string_view SystemLanguages::NativeName(MySystemLanguage language) {
    int v = static_cast<int>(language);
    return IsValid(v) ? kTable[v].nativeName : std::string_view{};
}

// The name "Unknown" matches its own row and returns that enumerator; nullopt means that no row
// has the name.
std::optional<MySystemLanguage> SystemLanguages::FromName(std::string_view name) {
    for (int v = 0; v <= kLast; ++v)
        if (kTable[v].name == name) return static_cast<MySystemLanguage>(v);
    return std::nullopt;
}

MySystemLanguage SystemLanguages::FromDevice(std::string_view code, std::string_view country) {
    std::string lang = Lower(code);
    if (lang.empty()) return MySystemLanguage::Unknown;
    // Country matters for "zh" only: "TW" and "HK" have their own values, and any other country,
    // an empty one included, gives ChineseSimplified.
    if (lang == "zh") {
        std::string region = Lower(country);
        if (region == "tw") return MySystemLanguage::ChineseTW;
        if (region == "hk") return MySystemLanguage::ChineseHK;
        return MySystemLanguage::ChineseSimplified;
    }
    // Codes are compared whole, so "pt" finds Portuguese while "pt-br" finds nothing. Rows with
    // fewer than two codes have empty slots, which are skipped.
    for (int v = 0; v <= kLast; ++v)
        for (std::string_view c : kTable[v].codes)
            if (!c.empty() && c == lang) return static_cast<MySystemLanguage>(v);
    return MySystemLanguage::Unknown;
}
