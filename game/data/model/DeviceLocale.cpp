/*
 * Splits a locale name into language and country by the shape of its parts, with no table of known
 * codes. Parse cuts the tail, splits the rest into at most three parts, and returns both fields
 * empty when the first part cannot be a language.
 */
#include "game/data/model/DeviceLocale.h"

#include <cctype>

namespace {

bool AllLetters(std::string_view s) {
    for (char c : s)
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    // An empty part passes the loop untested, so it has to be refused here.
    return !s.empty();
}

bool AllDigits(std::string_view s) {
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return !s.empty();
}

}  // namespace

DeviceLocale DeviceLocale::Parse(std::string_view name) {
    DeviceLocale out;
    // The codeset and modifier say nothing about the language.
    name = name.substr(0, name.find_first_of(".@"));
    // Tested after the cut, so "C.UTF-8" counts as "C" too.
    if (name == "C" || name == "POSIX") return out;

    std::string_view parts[3];
    int count = 0;
    // "zh-Hant-TW" fills the parts with "zh", "Hant" and "TW"; whatever follows a third part is
    // dropped.
    while (count < 3) {
        size_t cut = name.find_first_of("_-");
        parts[count++] = name.substr(0, cut);
        if (cut == std::string_view::npos) break;
        name.remove_prefix(cut + 1);
    }

    std::string_view lang = parts[0];
    if (!AllLetters(lang) || lang.size() < 2 || lang.size() > 3) return out;
    for (char c : lang)
        out.language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));

    for (int i = 1; i < count; ++i) {
        std::string_view p = parts[i];
        // A four-letter part is a script ("Hant"); a country is two letters
        // or three digits ("419").
        if ((p.size() == 2 && AllLetters(p)) || (p.size() == 3 && AllDigits(p))) {
            for (char c : p)
                out.country += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            break;
        }
    }
    return out;
}
