/*
 * Turns a font name, a style and a code point into a font file, and hands out opened SDL_ttf fonts
 * for it. PrimaryFace picks the file for the named font, and FaceFor then decides per code point
 * whether that face or a fallback draws it, opening candidates through Open to ask for the glyph.
 * Open caches fonts by face and pixel size and remembers faces that failed, so repeated lookups do
 * not touch the disk again. ScriptOf, IsNeutral and DecodeUtf8 keep no state and can be called
 * without the library.
 */
#include "engine/render/FontLibrary.h"

#include <cctype>
#include <filesystem>
#include <optional>

#include "engine/core/AssetPaths.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr const char* kNotoDir = "/usr/share/fonts/truetype/noto/";
constexpr const char* kNotoCjk[] = {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                                    "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"};

bool IsBold(FontStyle s) {
    return s == FontStyle::Bold || s == FontStyle::BoldItalic;
}

// Builds the path from family and style and steps down when a styled file is missing: BoldItalic
// falls to Bold, Italic to Regular. The result of that step is not checked again, so the returned
// path may not exist; callers find out through exists() or Open.
std::string NotoFile(const char* family, FontStyle style) {
    const char* suffix = "-Regular.ttf";
    switch (style) {
        case FontStyle::Bold:
            suffix = "-Bold.ttf";
            break;
        case FontStyle::Italic:
            suffix = "-Italic.ttf";
            break;
        case FontStyle::BoldItalic:
            suffix = "-BoldItalic.ttf";
            break;
        default:
            break;
    }
    std::string file = std::string(kNotoDir) + family + suffix;
    // The error_code overload keeps exists() from throwing on a file system error; the file then
    // counts as missing.
    std::error_code ec;
    if (style != FontStyle::Normal && !std::filesystem::exists(file, ec))
        file = std::string(kNotoDir) + family + (IsBold(style) ? "-Bold.ttf" : "-Regular.ttf");
    return file;
}

// A Noto family and weight read from a font name; nullopt when the name is not
// one. Only letters and digits reach the file name, so a name cannot point
// outside the font folder.
struct NotoName {
    std::string family;
    std::optional<FontStyle> style;
};

// Drops spaces, hyphens and underscores, then cuts a weight word off the end. "Noto Sans Display
// Bold" becomes "NotoSansDisplayBold", which gives family "NotoSansDisplay" and style Bold.
// Without a weight word `style` stays empty and the caller's style applies.
std::optional<NotoName> ParseNotoName(std::string_view name) {
    std::string compact;
    for (char c : name) {
        if (c == ' ' || c == '-' || c == '_') continue;
        if (!std::isalnum(static_cast<unsigned char>(c))) return std::nullopt;
        compact += c;
    }
    if (compact.rfind("Noto", 0) != 0) return std::nullopt;
    NotoName out;
    struct Weight {
        const char* word;
        FontStyle style;
    };
    // Longest words first, so "BoldItalic" is not read as "Italic".
    for (Weight w : {Weight{"BoldItalic", FontStyle::BoldItalic},
                     {"Bold", FontStyle::Bold},
                     {"Italic", FontStyle::Italic},
                     {"Regular", FontStyle::Normal}}) {
        std::string_view word = w.word;
        if (compact.size() > word.size() && compact.ends_with(word)) {
            compact.resize(compact.size() - word.size());
            out.style = w.style;
            break;
        }
    }
    out.family = std::move(compact);
    return out;
}

}  // namespace

// Works from fixed block ranges. A code point outside them all, including anything above U+FFFF,
// comes back as Latin, so FaceFor tries the primary font for it first.
Script ScriptOf(uint32_t cp) {
    if (cp >= 0x0E00 && cp <= 0x0E7F) return Script::Thai;
    if ((cp >= 0x0900 && cp <= 0x097F) || (cp >= 0xA8E0 && cp <= 0xA8FF)) return Script::Devanagari;
    if ((cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x2E80 && cp <= 0x9FFF) ||
        (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
        (cp >= 0xFF00 && cp <= 0xFFEF))
        return Script::Cjk;
    return Script::Latin;
}

// Setting bit 0x20 folds upper case onto lower case, so one range test covers both: 'A' (0x41)
// becomes 0x61 and is a letter, while '@' (0x40) becomes 0x60 and stays neutral.
bool IsNeutral(uint32_t cp) {
    return cp < 0x80 ? !((cp | 0x20) >= 'a' && (cp | 0x20) <= 'z')
                     : (cp >= 0x2000 && cp <= 0x206F) || cp == 0xA0 || cp == 0xD7 || cp == 0xF7;
}

std::vector<CodePoint> DecodeUtf8(std::string_view s) {
    std::vector<CodePoint> out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the sequence length; 0 marks a continuation byte or an
        // invalid lead.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        bool ok = len > 0 && i + len <= s.size();
        // The mask keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07
        // for four. E0 B9 80 starts at 0, takes 0x39 and then 0, and ends as U+0E40.
        uint32_t cp = ok ? (len == 1 ? c : c & (0x7F >> len)) : 0;
        for (int k = 1; ok && k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            ok = (cc & 0xC0) == 0x80;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            // Only one byte is consumed after an error, so decoding picks up again at the next
            // valid lead byte. A sequence cut off by the end of the text gives one U+FFFD for each
            // byte left.
            out.push_back({0xFFFD, static_cast<int>(i), 1});
            ++i;
            continue;
        }
        out.push_back({cp, static_cast<int>(i), len});
        i += len;
    }
    return out;
}

FontLibrary& FontLibrary::Get() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() {
    // SDL_ttf is started only if nobody has done so yet. If it fails, `ttfReady_` stays false and
    // Open returns null for every face.
    ttfReady_ = TTF_WasInit() > 0 || TTF_Init() == 0;
    if (!ttfReady_) LogError(std::string("Fonts: SDL_ttf failed to start: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    Clear();
}

// Tries an installed Noto file first, then a resource with a font extension, then falls back to
// Noto Sans in `style`. A Noto name whose file is not installed still gets the resource lookup.
FontFace FontLibrary::PrimaryFace(std::string_view fontName, FontStyle style) {
    if (auto noto = ParseNotoName(fontName)) {
        std::string file = NotoFile(noto->family.c_str(), noto->style.value_or(style));
        std::error_code ec;
        if (std::filesystem::exists(file, ec)) return {file, 0};
    }
    if (!fontName.empty()) {
        for (const char* ext : {".ttf", ".otf"}) {
            if (auto file = AssetPaths::Resource(fontName, ext);
                file && (file->extension() == ".ttf" || file->extension() == ".otf"))
                return {file->string(), 0};
        }
        // Index -1 marks an entry for a font name rather than a face, so it cannot collide with
        // the index 0 faces Open records. It limits the warning to once per name.
        if (!failed_.count({std::string(fontName), -1})) {
            failed_[{std::string(fontName), -1}] = true;
            LogWarning("Fonts: no font \"" + std::string(fontName) + "\", using Noto Sans");
        }
    }
    return {NotoFile("NotoSans", style), 0};
}

FontFace FontLibrary::ScriptFace(Script script, FontStyle style) const {
    switch (script) {
        case Script::Cjk:
            return {kNotoCjk[IsBold(style) ? 1 : 0], 0};
        case Script::Thai:
            // Thai and Devanagari are only asked for in regular or bold: Italic maps to regular
            // and BoldItalic to bold.
            return {NotoFile("NotoSansThai", IsBold(style) ? FontStyle::Bold : FontStyle::Normal),
                    0};
        case Script::Devanagari:
            return {
                NotoFile("NotoSansDevanagari", IsBold(style) ? FontStyle::Bold : FontStyle::Normal),
                0};
        default:
            return {NotoFile("NotoSans", style), 0};
    }
}

// Thai, Devanagari and CJK code points go straight to their script's face, even if the primary
// font has the glyph.
FontFace FontLibrary::FaceFor(uint32_t cp, const FontFace& primary, FontStyle style,
                              int pixelSize) {
    Script script = ScriptOf(cp);
    if (script == Script::Latin || cp < 0x80) {
        TTF_Font* f = Open(primary, pixelSize);
        // If the primary font cannot be opened, it is returned as it is and no fallback is
        // searched.
        if (!f || TTF_GlyphIsProvided32(f, cp)) return primary;
    }
    FontFace scriptFace = ScriptFace(script, style);
    if (TTF_Font* f = Open(scriptFace, pixelSize); f && TTF_GlyphIsProvided32(f, cp))
        return scriptFace;
    // Last resort: the regular face of each script in this fixed order, so the first one with the
    // glyph wins and the requested style is lost.
    for (Script other : {Script::Latin, Script::Cjk, Script::Thai, Script::Devanagari}) {
        FontFace face = ScriptFace(other, FontStyle::Normal);
        if (TTF_Font* f = Open(face, pixelSize); f && TTF_GlyphIsProvided32(f, cp)) return face;
    }
    return primary;
}

// The library owns the returned font; callers must not close it, and the pointer is dead after
// Clear().
TTF_Font* FontLibrary::Open(const FontFace& face, int pixelSize) {
    if (!ttfReady_ || pixelSize <= 0) return nullptr;
    auto key = std::make_tuple(face, pixelSize);
    if (auto it = open_.find(key); it != open_.end()) return it->second;
    // Failures are kept per face without the size, so one failed open rules the face out at all
    // sizes not already cached. Clear() does not reset this.
    if (failed_.count(face)) return nullptr;
    TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index);
    if (!font) {
        failed_[face] = true;
        LogError("Fonts: cannot open " + face.file + ": " + TTF_GetError());
        return nullptr;
    }
    open_[key] = font;
    return font;
}

void FontLibrary::Clear() {
    // Once SDL_ttf has been shut down its fonts may no longer be closed, so then the pointers are
    // only dropped.
    if (TTF_WasInit() > 0)
        for (auto& [key, font] : open_) TTF_CloseFont(font);
    open_.clear();
}

// Probes just the regular Noto Sans at 16 pixels; on success that font stays in the cache.
bool FontLibrary::Available() {
    return Open(ScriptFace(Script::Latin, FontStyle::Normal), 16) != nullptr;
}

}  // namespace engine
