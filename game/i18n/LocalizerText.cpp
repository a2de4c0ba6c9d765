/*
 * Ties one text element to a key: the key and its values are stored, and OnLanguageChange looks
 * them up and writes the result through Show. The component listens from OnStart until OnDestroy,
 * so a load that finishes in between refreshes it. Two static helpers stand apart from this: one
 * adapts spaces to the current language, the other escapes UTF-8 text as UTF-16 units.
 */
#include "game/i18n/LocalizerText.h"

#include "engine/core/TemplateFields.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/i18n/Localizer.h"

void LocalizerText::OnCreate() {
    text = Object()->GetComponent<engine::Text>();
}

void LocalizerText::OnStart() {
    Localizer::AddOnLanguageChange(Callback<>::Bind(this, &LocalizerText::OnLanguageChange));
    // The language file may have loaded already, in which case no listener call comes until the
    // next change; the text is therefore shown now.
    OnLanguageChange();
}

void LocalizerText::OnDestroy() {
    // Removal works by equality, so this must bind the same object and method as OnStart does.
    Localizer::RemoveOnLanguageChange(Callback<>::Bind(this, &LocalizerText::OnLanguageChange));
}

void LocalizerText::SetKey(std::string newKey, FormatArg value1, FormatArg value2,
                           FormatArg value3) {
    key = std::move(newKey);
    value_1 = std::move(value1);
    value_2 = std::move(value2);
    value_3 = std::move(value3);
    OnLanguageChange();
}

void LocalizerText::SetKey(std::string newKey, const std::vector<FormatArg>& values) {
    auto at = [&](size_t i) { return i < values.size() ? values[i] : FormatArg(); };
    SetKey(std::move(newKey), at(0), at(1), at(2));
}

void LocalizerText::OnLanguageChange() {
    Show(Localizer::GetString(key, value_1, value_2, value_3));
}

bool LocalizerText::Show(const std::string& shown) {
    if (!text) text = Object()->GetComponent<engine::Text>();
    if (!text) {
        engine::LogWarning("LocalizerText: " + Object()->name() + " has no text to show \"" + key +
                           "\"");
        return false;
    }
    text->SetText(shown);
    return true;
}

std::string LocalizerText::getProcess(std::string s) {
    MySystemLanguage lang = Localizer::CurrentLanguage();
    bool chinese = lang == MySystemLanguage::ChineseSimplified ||
                   lang == MySystemLanguage::ChineseTW || lang == MySystemLanguage::ChineseHK;
    if (!chinese && lang != MySystemLanguage::Japanese) return s;
    std::string out;
    // A no-break space takes two bytes in UTF-8, so a string of nothing but spaces doubles in
    // length; that is the largest result.
    out.reserve(s.size() * 2);
    // Going byte by byte is enough, because in UTF-8 the space byte never occurs inside a longer
    // character.
    for (char c : s) {
        if (c != ' ')
            out += c;
        else if (chinese)
            out += NoCheckLineSapce;
    }
    return out;
}

std::string LocalizerText::StringToUnicode(std::string_view s) {
    std::string out;
    auto put = [&](unsigned unit) {
        // The mask limits a unit to four digits, so the six characters and the closing null fit in
        // the eight bytes.
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\u%04x", unit & 0xFFFF);
        out += buf;
    };
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        // A sequence cut off by the end of the string is taken one byte at a time, which keeps the
        // loop below from reading past the end.
        if (i + len > s.size()) len = 1;
        unsigned cp = len == 1 ? c : c & (0x7F >> len);
        for (int k = 1; k < len; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        i += len;
        // Code points above FFFF need a surrogate pair: 1F600 less 10000 is F600, whose upper bits
        // give D83D and lower ten bits DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            put(0xD800 + (cp >> 10));
            put(0xDC00 + (cp & 0x3FF));
        } else {
            put(cp);
        }
    }
    return out;
}

void LocalizerText::ReadFields(const engine::TemplateFields& f) {
    f.Read("key", key);
    // A format value is a text or a number in the template.
    auto value = [&f](const char* name, FormatArg& out) {
        auto it = f.Json().find(name);
        if (it == f.Json().end()) return;
        // Integers are tested before numbers in general, since is_number also accepts them and
        // would turn them into doubles. An absent or null value leaves the field as it was.
        if (it->is_string())
            out = it->get<std::string>();
        else if (it->is_number_integer())
            out = it->get<long long>();
        else if (it->is_number())
            out = it->get<double>();
        else if (!it->is_null())
            engine::LogWarning(std::string("LocalizerText: ") + name +
                               " is not a text or a number");
    };
    value("value_1", value_1);
    value("value_2", value_2);
    value("value_3", value_3);
}
