#pragma once
// The fonts texts are drawn with. A text names one font (the default is Noto
// Sans; any installed Noto family by name, such as "NotoSansDisplay-Bold" or
// "Noto Sans Display Bold"); characters that font lacks fall back by script to
// the Noto font that has them: Noto Sans for Latin, Greek and Cyrillic, Noto
// Sans CJK for Chinese, Japanese and Korean, Noto Sans Thai for Thai, Noto
// Sans Devanagari for Hindi. Fonts are opened once per (face, pixel size) and
// kept until Clear().

#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/ui/Text.h"

namespace engine {

// The writing systems that pick a fallback font.
enum class Script { Latin, Cjk, Thai, Devanagari };

// Which script a code point belongs to (Latin also stands for Greek, Cyrillic
// and everything the default font covers).
Script ScriptOf(uint32_t codePoint);
// True for code points that take the script of their neighbours (spaces,
// digits, punctuation), so "เลเวล 12" stays one run.
bool IsNeutral(uint32_t codePoint);
// Decodes UTF-8 into code points with the byte offset where each starts; an
// invalid byte becomes U+FFFD.
struct CodePoint {
    uint32_t value = 0;
    int byteOffset = 0;
    int byteLength = 0;
};
std::vector<CodePoint> DecodeUtf8(std::string_view text);

// One face of a font file (a .ttc holds several).
struct FontFace {
    std::string file;
    int index = 0;
    auto operator<=>(const FontFace&) const = default;
};

class FontLibrary {
public:
    // The shared library (opens SDL_ttf on first use).
    static FontLibrary& Get();
    ~FontLibrary();

    // The face for `fontName` in `style`, used for Latin text: a resource path
    // of a .ttf/.otf, a Noto family with an optional weight ("NotoSansDisplay",
    // "NotoSans-Bold", "Noto Sans Display Bold"; a weight in the name wins over
    // `style`), or empty for Noto Sans.
    FontFace PrimaryFace(std::string_view fontName, FontStyle style);
    // The fallback face for a script in `style`.
    FontFace ScriptFace(Script script, FontStyle style) const;
    // The face that draws `codePoint`: `primary` when it has the glyph, else
    // the script's face in `style`, else any face that has it, else `primary`.
    FontFace FaceFor(uint32_t codePoint, const FontFace& primary, FontStyle style, int pixelSize);

    // An open font; null (logged once) when the file cannot be opened.
    TTF_Font* Open(const FontFace& face, int pixelSize);
    // Closes every open font (tests, or after a device reset).
    void Clear();
    // False when no font at all could be opened (no text can be drawn).
    bool Available();

private:
    FontLibrary();
    std::map<std::tuple<FontFace, int>, TTF_Font*> open_;
    std::map<FontFace, bool> failed_;
    bool ttfReady_ = false;
};

}  // namespace engine
