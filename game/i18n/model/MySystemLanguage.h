#pragma once
// The interface languages the player can be served in, persisted as their
// integer under "game_language". The table also knows each language's own
// name and which device language codes pick it.

#include <optional>
#include <string_view>

enum class MySystemLanguage : int {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
    Hindi = 43,
    ChineseHK = 44,
    ChineseTW = 45,
    Croatian = 46,
    Luxembourgish = 47,
    Malay = 48,
};

// Lookups over the language table.
class SystemLanguages {
public:
    // The highest value in the table.
    static constexpr int kLast = static_cast<int>(MySystemLanguage::Malay);

    // True when `value` names a row of the table (0 to 48).
    static bool IsValid(int value) { return value >= 0 && value <= kLast; }

    // The enumerator's name ("ChineseTW"), which also names the language file;
    // empty for a value outside the table.
    static std::string_view Name(MySystemLanguage language);

    // The language's own name ("Français"); empty for `Unknown` and for
    // values outside the table.
    static std::string_view NativeName(MySystemLanguage language);

    // The language whose enumerator name is `name`, matched exactly.
    static std::optional<MySystemLanguage> FromName(std::string_view name);

    // The language a device reports: its language code ("pt", "zh", case
    // ignored) and, for Chinese, its country ("TW", "HK"). Codes outside the
    // table give `Unknown`. Both "he" and "iw" give Hebrew, "id" and "in"
    // Indonesian, "nb" and "nn" Norwegian.
    static MySystemLanguage FromDevice(std::string_view code, std::string_view country);
};
