// The language list's badges: each language's own short name on one neutral
// accent badge (no national flags). Text in many scripts cannot live in the
// SVG subset the engine draws, so these are PNGs, drawn with the Noto fonts
// through SDL_ttf (HarfBuzz shapes Devanagari and Thai).

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tools/artgen/Pictures.h"

namespace look {

namespace {

constexpr int kBadge = 144;
constexpr const char* kNoto = "/usr/share/fonts/truetype/noto/";
constexpr const char* kCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";

struct Badge {
    const char* language;  // the language's enumerator name: the sprite's name
    const char* text;      // its own short name
    std::string font;      // font file
    int faceIndex;         // face of a collection
    const char* script;    // ISO 15924 script for shaping, or null
};

std::vector<Badge> Badges() {
    std::string sans = std::string(kNoto) + "NotoSans-Bold.ttf";
    // NotoSansCJK's faces: 0 Japanese, 1 Korean, 2 Simplified Chinese, 3 Traditional Chinese.
    return {{"English", "EN", sans, 0, nullptr},
            {"French", "FR", sans, 0, nullptr},
            {"German", "DE", sans, 0, nullptr},
            {"Spanish", "ES", sans, 0, nullptr},
            {"Portuguese", "PT", sans, 0, nullptr},
            {"Italian", "IT", sans, 0, nullptr},
            {"Russian", "РУ", sans, 0, nullptr},
            {"ChineseSimplified", "简", kCjk, 2, nullptr},
            {"ChineseHK", "繁", kCjk, 3, nullptr},
            {"Japanese", "日", kCjk, 0, nullptr},
            {"Korean", "한", kCjk, 1, nullptr},
            {"Hindi", "हि", std::string(kNoto) + "NotoSansDevanagari-Bold.ttf", 0, "Deva"},
            {"Thai", "ไทย", std::string(kNoto) + "NotoSansThai-Bold.ttf", 0, "Thai"},
            {"Malay", "BM", sans, 0, nullptr},
            {"Vietnamese", "VI", sans, 0, nullptr}};
}

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// A write-only RWops that appends to a byte vector.
Sint64 Size(SDL_RWops*) {
    return -1;
}
Sint64 Seek(SDL_RWops*, Sint64, int) {
    return -1;
}
size_t Write(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* out = static_cast<std::vector<unsigned char>*>(rw->hidden.unknown.data1);
    const auto* bytes = static_cast<const unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size * count);
    return count;
}
size_t Read(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}
int Close(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

std::vector<unsigned char> EncodePng(SDL_Surface* s) {
    std::vector<unsigned char> out;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return out;
    rw->size = Size;
    rw->seek = Seek;
    rw->read = Read;
    rw->write = Write;
    rw->close = Close;
    rw->hidden.unknown.data1 = &out;
    if (IMG_SavePNG_RW(s, rw, 1) != 0) out.clear();
    return out;
}

// The box of a rendered text's visible pixels.
SDL_Rect InkBounds(SDL_Surface* s) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    int x0 = argb->w, y0 = argb->h, x1 = -1, y1 = -1;
    for (int y = 0; y < argb->h; ++y) {
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                    y * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
            if ((row[x] >> 24) > 64) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    }
    SDL_FreeSurface(argb);
    if (x1 < 0) return {0, 0, s->w, s->h};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

Surface Rasterise(const std::string& svg, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!s) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return Surface(argb);
}

}  // namespace

bool DrawLanguages(Catalogue& c, std::string& error) {
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        error = std::string("SDL_image has no PNG support: ") + IMG_GetError();
        return false;
    }
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = std::string("SDL_ttf: ") + TTF_GetError();
        return false;
    }
    const Look& l = c.look();
    // A soft accent tile with the name in the accent: calm in a long list, legible on either theme.
    Rgba face = l.Role(Theme::Light, "accentSoft"), ink = l.Role(Theme::Light, "accentText");
    Svg shape(kBadge, kBadge);
    shape.Rect(4, 4, kBadge - 8, kBadge - 8, 36, Fill(face));
    shape.Rect(4, 4, kBadge - 8, kBadge - 8, 36, Stroke(WithAlpha(ink, 0.25), 3));
    for (const Badge& b : Badges()) {
        Surface badge = Rasterise(shape.str(), kBadge, kBadge);
        if (!badge) {
            error = std::string("cannot draw the badge shape: ") + IMG_GetError();
            return false;
        }
        // The largest size whose text fits the badge's live area.
        Surface text;
        for (int size = 64; size >= 24 && !text; size -= 4) {
            TTF_Font* font = TTF_OpenFontIndex(b.font.c_str(), size, b.faceIndex);
            if (!font) {
                error = "cannot open " + b.font + ": " + TTF_GetError();
                return false;
            }
            if (b.script) TTF_SetFontScriptName(font, b.script);
            SDL_Color colour{ink.r, ink.g, ink.b, 255};
            Surface t(TTF_RenderUTF8_Blended(font, b.text, colour));
            TTF_CloseFont(font);
            if (t && InkBounds(t.get()).w <= kBadge - 44 && InkBounds(t.get()).h <= kBadge - 60)
                text = std::move(t);
        }
        if (!text) {
            error = std::string("cannot set the short name of ") + b.language;
            return false;
        }
        // Centre the ink, not the line box: scripts differ in how much room they leave above and
        // below.
        SDL_Rect ink = InkBounds(text.get());
        SDL_Rect at{(kBadge - ink.w) / 2 - ink.x, (kBadge - ink.h) / 2 - ink.y, text->w, text->h};
        SDL_SetSurfaceBlendMode(text.get(), SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(text.get(), nullptr, badge.get(), &at);
        std::vector<unsigned char> png = EncodePng(badge.get());
        if (png.empty()) {
            error = std::string("cannot encode a PNG: ") + IMG_GetError();
            return false;
        }
        c.AddPng(
            std::string("Language/") + b.language, std::move(png), kBadge, kBadge,
            std::string("the language list's badge of ") + b.language + ": \"" + b.text + "\"");
    }
    return true;
}

}  // namespace look
