#pragma once
// Filling a localised text's placeholders: "{0}", "{1}", ... take the values
// in order, a value that is none gives "", "{{" and "}}" give single braces.
// Anything else stays exactly as written: a placeholder with no value
// ("{3}" with three values), a lone brace, "{x}". A translator's slip shows
// on screen instead of stopping the game.

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One value for a placeholder: text, a number, or none.
class FormatArg {
public:
    // None (shows as nothing).
    FormatArg() = default;
    FormatArg(std::nullopt_t) {}
    // Text as it is; a null pointer is none. Whole numbers in decimal.
    FormatArg(const char* text) : text_(text ? std::optional<std::string>(text) : std::nullopt) {}
    FormatArg(std::string text) : text_(std::move(text)) {}
    FormatArg(std::string_view text) : text_(std::string(text)) {}
    FormatArg(int value) : text_(std::to_string(value)) {}
    FormatArg(long value) : text_(std::to_string(value)) {}
    FormatArg(long long value) : text_(std::to_string(value)) {}
    FormatArg(unsigned value) : text_(std::to_string(value)) {}
    // Shortest text that reads back as the same number ("0.5", "12").
    FormatArg(double value);
    FormatArg(float value);

    // True when the value is none.
    bool IsNone() const { return !text_.has_value(); }
    // The value as shown; "" for none.
    const std::string& Text() const;

private:
    // The value's text; nothing for none.
    std::optional<std::string> text_;
};

class TextFormat {
public:
    // `format` with its placeholders filled from `args` (see above).
    static std::string Format(std::string_view format, const std::vector<FormatArg>& args);
    static std::string Format(std::string_view format, std::initializer_list<FormatArg> args) {
        return Format(format, std::vector<FormatArg>(args));
    }
};
