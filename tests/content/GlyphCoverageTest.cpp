// Every text of every shipped language must be drawable with the Noto fonts
// the game ships with: no code point may fall back to the empty box. Each code
// point is checked in the font of its script (Thai, CJK, or Noto Sans for
// Latin, Greek and Cyrillic), the same choice the text renderer makes.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/AssetPaths.h"
#include "game/i18n/LanguageInfo.h"
#include "game/i18n/model/LanguageFile.h"

namespace {

constexpr const char* kSans = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
constexpr const char* kCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* kThai = "/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf";
constexpr const char* kDevanagari = "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf";

// Decodes UTF-8; an invalid sequence gives U+FFFD, which no text should hold.
std::vector<uint32_t> CodePoints(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        uint32_t cp = len == 1 ? c : c & (0x7F >> len);
        for (int k = 1; k < len; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += len;
    }
    return out;
}

bool IsThai(uint32_t cp) {
    return cp >= 0x0E00 && cp <= 0x0E7F;
}
bool IsDevanagari(uint32_t cp) {
    return (cp >= 0x0900 && cp <= 0x097F) || (cp >= 0xA8E0 && cp <= 0xA8FF);
}
bool IsCjk(uint32_t cp) {
    return (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x2E80 && cp <= 0x9FFF) ||
           (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF);
}

class GlyphCoverageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        sans = TTF_OpenFont(kSans, 32);
        cjk = TTF_OpenFontIndex(kCjk, 32, 0);
        thai = TTF_OpenFont(kThai, 32);
        devanagari = TTF_OpenFont(kDevanagari, 32);
    }
    static void TearDownTestSuite() {
        for (TTF_Font* f : {sans, cjk, thai, devanagari})
            if (f) TTF_CloseFont(f);
        TTF_Quit();
    }
    static TTF_Font* FontFor(uint32_t cp) {
        return IsThai(cp) ? thai : IsDevanagari(cp) ? devanagari : IsCjk(cp) ? cjk : sans;
    }

    static inline TTF_Font* sans = nullptr;
    static inline TTF_Font* cjk = nullptr;
    static inline TTF_Font* thai = nullptr;
    static inline TTF_Font* devanagari = nullptr;
};

TEST_F(GlyphCoverageTest, EveryTextOfEveryLanguageHasItsGlyphs) {
    ASSERT_TRUE(sans && cjk && thai && devanagari) << "Noto fonts missing: " << TTF_GetError();
    ASSERT_FALSE(TTF_GlyphIsProvided32(sans, 0x0E01));  // the check tells fonts apart
    std::optional<std::string> settings =
        engine::AssetPaths::ReadResourceText("LanguageInfoSettings");
    ASSERT_TRUE(settings);
    for (MySystemLanguage lang : LanguageInfo::FromJson(*settings).languages) {
        std::string path = LanguageInfo::LanguagePath(lang);
        LanguageFile::Contents file =
            LanguageFile::Parse(engine::AssetPaths::ReadStreamingText(path).value_or(""));
        ASSERT_FALSE(file.order.empty()) << path;
        for (const std::string& key : file.order) {
            const std::string& text = file.table.at(key);
            for (uint32_t cp : CodePoints(text)) {
                if (cp == ' ' || cp == 0xA0) continue;
                EXPECT_TRUE(TTF_GlyphIsProvided32(FontFor(cp), cp))
                    << path << " " << key << ": U+" << std::hex << cp << " in \"" << text << "\"";
            }
        }

        // And one whole line renders in the language's own script.
        const std::string& title = file.table.at("CONGRATULATIONS");
        uint32_t first = CodePoints(title).front();
        SDL_Surface* line =
            TTF_RenderUTF8_Blended(FontFor(first), title.c_str(), SDL_Color{0, 0, 0, 255});
        ASSERT_NE(line, nullptr) << path << ": " << TTF_GetError();
        EXPECT_GT(line->w, 0);
        SDL_FreeSurface(line);
    }
}

}  // namespace
