/*
 * Scans a format string once from left to right, copying plain text and putting in values that
 * FormatArg turned into text when it was built. Inserted text is not scanned again, so a value
 * containing "{0}" shows as it is.
 */
#include "game/i18n/model/TextFormat.h"

#include <charconv>

namespace {

// std::to_chars ignores the locale, so the decimal separator is always a point; a failed
// conversion gives an empty string.
template <typename T>
std::string ShortestText(T value) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : std::string();
}

}  // namespace

FormatArg::FormatArg(double value) : text_(ShortestText(value)) {}
FormatArg::FormatArg(float value) : text_(ShortestText(value)) {}

// The static empty string gives the returned reference something lasting to refer to.
const std::string& FormatArg::Text() const {
    static const std::string kNone;
    return text_ ? *text_ : kNone;
}

std::string TextFormat::Format(std::string_view format, const std::vector<FormatArg>& args) {
    std::string out;
    out.reserve(format.size() + 16);
    size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        if (c == '}') {
            // "}}" is one brace; a lone one stays as it is.
            out += '}';
            i += (i + 1 < format.size() && format[i + 1] == '}') ? 2 : 1;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // "{digits}" with a value for that index; otherwise the brace is literal.
        size_t j = i + 1;
        size_t index = 0;
        bool digits = false;
        // At most nine digits are read, so index cannot overflow; a tenth digit leaves the
        // placeholder literal.
        while (j < format.size() && format[j] >= '0' && format[j] <= '9' && j - i <= 9) {
            index = index * 10 + static_cast<size_t>(format[j] - '0');
            digits = true;
            ++j;
        }
        if (digits && j < format.size() && format[j] == '}' && index < args.size()) {
            out += args[index].Text();
            i = j + 1;
            continue;
        }
        out += '{';
        ++i;
    }
    return out;
}
