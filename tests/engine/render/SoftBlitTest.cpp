/*
 * Compares the project's own pixel blending with SDL's software renderer, which serves as the
 * reference. Patterned surfaces supply the picture and the target; both methods draw onto equal
 * backdrops, and the results are compared channel by channel. Two further tests look at the
 * prepared image itself: how its rows are divided into runs, and whether a scaled copy samples the
 * same pixels as SDL.
 */
#include "engine/render/SoftBlit.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace engine {
namespace {

constexpr int kSize = 40;

// A picture with clear, opaque and partly clear stretches on every row, and
// colours that vary, so each run kind and each channel is exercised.
SDL_Surface* Picture() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<std::uint32_t*>(s->pixels);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Columns 0 to 5 are clear, 6 to 13 vary, 14 to 29 are opaque, and from 30 on the
            // alpha is x * 7. That passes 255 at x = 37, where the remainder taken below wraps 259
            // to 3, so the row ends in nearly clear pixels.
            std::uint32_t a = x < 6 ? 0 : x < 14 ? (x * 37 + y * 11) % 256 : x < 30 ? 255 : x * 7;
            std::uint32_t rgb =
                ((x * 53 + y * 7) % 256) << 16 | ((y * 29) % 256) << 8 | (x * y) % 256;
            px[y * (s->pitch / 4) + x] = (a % 256) << 24 | rgb;
        }
    return s;
}

// What is already on the target: colours and alpha that vary.
SDL_Surface* Backdrop(Uint32 format) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, format);
    auto* px = static_cast<std::uint32_t*>(s->pixels);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            px[y * (s->pitch / 4) + x] = ((x * 13 + y) % 256) << 24 | ((x * 3) % 256) << 16 |
                                         ((y * 5) % 256) << 8 | ((x + y * 9) % 256);
    return s;
}

// One draw: the part `from` of the picture, unscaled, with its upper-left corner at `to` on the
// target, limited to `clip` and multiplied by `tint`, whose alpha fades the whole picture.
struct Case {
    std::string name;
    SDL_Color tint;
    SDL_Rect from;
    SDL_Point to;
    SDL_Rect clip;
};

// Each case drawn by SoftBlit and by SDL's software renderer on the same
// backdrop; every channel of every pixel within two steps (SDL's plain path
// divides by 256 where its tinted path, and SoftBlit, divide by 255).
TEST(SoftBlitTest, DrawsAsSdlsSoftwareRendererDoes) {
    // The target is 64 x 48, so the 40 x 40 picture fits whole at (10, 4). At (-7, 30) it loses
    // its first 7 columns and all but 18 of its rows. The last case's clip ends at x = 5, before
    // the picture starts at 10, so the backdrop must stay untouched.
    const Case cases[] = {
        {"plain", {255, 255, 255, 255}, {0, 0, kSize, kSize}, {10, 4}, {0, 0, 64, 48}},
        {"tinted", {200, 120, 30, 255}, {0, 0, kSize, kSize}, {10, 4}, {0, 0, 64, 48}},
        {"faded", {255, 255, 255, 100}, {0, 0, kSize, kSize}, {10, 4}, {0, 0, 64, 48}},
        {"tinted and faded", {90, 200, 250, 170}, {0, 0, kSize, kSize}, {3, 2}, {0, 0, 64, 48}},
        {"part of the picture", {255, 255, 255, 255}, {8, 5, 20, 30}, {1, 1}, {0, 0, 64, 48}},
        {"over the target's edges",
         {255, 255, 255, 255},
         {0, 0, kSize, kSize},
         {-7, 30},
         {0, 0, 64, 48}},
        {"clipped", {40, 255, 255, 255}, {0, 0, kSize, kSize}, {10, 4}, {15, 9, 20, 13}},
        {"clipped away", {255, 255, 255, 255}, {0, 0, kSize, kSize}, {10, 4}, {0, 0, 5, 5}},
    };
    SDL_Surface* picture = Picture();
    // Prepared once and used for every case and both formats, so drawing must leave the image as
    // it was.
    SoftImage image = SoftImage::FromSurface(picture);
    ASSERT_FALSE(image.empty());
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name + (format == SDL_PIXELFORMAT_RGB888 ? " (no alpha)" : ""));
            SDL_Surface* ours = Backdrop(format);
            SDL_Surface* theirs = Backdrop(format);
            ASSERT_TRUE(CanSoftBlit(ours));
            SoftBlit(image, c.from, ours, c.to, c.clip, c.tint);

            // The renderer draws straight into the surface's memory, so `theirs` has to outlive
            // it.
            SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(theirs);
            SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl, picture);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(texture, c.tint.r, c.tint.g, c.tint.b);
            SDL_SetTextureAlphaMod(texture, c.tint.a);
            SDL_RenderSetClipRect(sdl, &c.clip);
            SDL_Rect to{c.to.x, c.to.y, c.from.w, c.from.h};
            SDL_RenderCopy(sdl, texture, &c.from, &to);
            // SDL queues draw commands; without the flush the pixels read below could still be the
            // bare backdrop.
            SDL_RenderFlush(sdl);

            int worst = 0, worstX = 0, worstY = 0;
            // The top byte of an RGB888 pixel is unused and may differ freely, so only the three
            // colour channels count there.
            const int channels = format == SDL_PIXELFORMAT_RGB888 ? 3 : 4;
            for (int y = 0; y < ours->h; ++y)
                for (int x = 0; x < ours->w; ++x) {
                    // Indexing by width instead of pitch works because 32-bit rows have no
                    // padding: 64 pixels take exactly 256 bytes.
                    std::uint32_t a = static_cast<std::uint32_t*>(ours->pixels)[y * ours->w + x];
                    std::uint32_t b = static_cast<std::uint32_t*>(theirs->pixels)[y * ours->w + x];
                    for (int k = 0; k < channels; ++k) {
                        // Both sides become signed before the subtraction; unsigned values would
                        // wrap round when the second one is larger.
                        int d = std::abs(static_cast<int>((a >> (8 * k)) & 0xFF) -
                                         static_cast<int>((b >> (8 * k)) & 0xFF));
                        if (d > worst) {
                            worst = d;
                            worstX = x;
                            worstY = y;
                        }
                    }
                }
            EXPECT_LE(worst, 2) << "at " << worstX << ", " << worstY;
            // A texture belongs to its renderer and goes with it, so it is destroyed first.
            SDL_DestroyTexture(texture);
            SDL_DestroyRenderer(sdl);
            SDL_FreeSurface(ours);
            SDL_FreeSurface(theirs);
        }
    }
    SDL_FreeSurface(picture);
}

TEST(SoftBlitTest, RowsAreSplitIntoRunsByOpacity) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 6, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<std::uint32_t*>(s->pixels);
    // The first two pixels differ in colour but are both clear, and the next two are both opaque,
    // so each pair must form one run. Only alpha may split a row.
    const std::uint32_t row[6] = {0x00FFFFFF, 0x00000000, 0xFF102030,
                                  0xFFFFFFFF, 0x80FFFFFF, 0x00FFFFFF};
    for (int x = 0; x < 6; ++x) px[x] = row[x];
    SoftImage image = SoftImage::FromSurface(s);
    // Freed before the runs are read, so the image must not point into the surface.
    SDL_FreeSurface(s);
    using K = SoftImage::Kind;
    std::vector<SoftImage::Run> runs(image.RunsBegin(0), image.RunsEnd(0));
    ASSERT_EQ(runs.size(), 4u);
    // The end of a run is exclusive: the runs touch without gaps and together cover columns 0 to
    // 6.
    const SoftImage::Run want[4] = {
        {0, 2, K::Clear}, {2, 4, K::Opaque}, {4, 5, K::Partial}, {5, 6, K::Clear}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(runs[i].begin, want[i].begin);
        EXPECT_EQ(runs[i].end, want[i].end);
        EXPECT_EQ(runs[i].kind, want[i].kind);
    }
}

// A scaled copy holds the pixels SDL's renderer would sample when it
// stretches the same rectangle of the picture.
TEST(SoftBlitTest, ScaledCopySamplesAsTheRendererStretches) {
    SDL_Surface* picture = Picture();
    const SDL_Rect area{4, 2, 30, 34};
    // Shrinks 30 x 34 source pixels to 27 x 31. Neither ratio is whole, so the choice of source
    // pixel matters all along a row and a column.
    SoftImage scaled = SoftImage::Scaled(picture, area, 27, 31, false);
    ASSERT_EQ(scaled.width(), 27);
    ASSERT_EQ(scaled.height(), 31);
    SDL_Surface* want = SDL_CreateRGBSurfaceWithFormat(0, 27, 31, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(want);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl, picture);
    // With blending off, SDL copies alpha and colour unchanged, so the surface holds the sampled
    // pixels themselves and not a mix with the empty target.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    SDL_Rect to{0, 0, 27, 31};
    SDL_RenderCopy(sdl, texture, &area, &to);
    SDL_RenderFlush(sdl);
    int differing = 0;
    for (int y = 0; y < 31; ++y)
        for (int x = 0; x < 27; ++x)
            differing += scaled.Row(y)[x] != static_cast<std::uint32_t*>(want->pixels)[y * 27 + x];
    // No tolerance here: both sides only pick source pixels, so a single difference means that
    // another pixel was picked.
    EXPECT_EQ(differing, 0);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(want);
    SDL_FreeSurface(picture);
}

}  // namespace
}  // namespace engine
