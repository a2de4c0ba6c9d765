/*
 * Keeps pictures as packed 32-bit ARGB rows cut into runs of clear, opaque or partly transparent
 * pixels, and draws them unscaled onto a 32-bit surface. FromSurface copies the pixels and has
 * Index find the runs; Scaled stretches a part first and then goes the same way. SoftBlit clips
 * once per call, then picks a span routine for each run: nothing, fill, tint, copy or blend. The
 * span routines check no bounds, so the ranges passed to them must lie inside both buffers.
 */
#include "engine/render/SoftBlit.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

constexpr std::uint32_t kAlpha = 0xFF000000u;

// x / 255 rounded down, for x up to 255 * 255.
inline std::uint32_t Div255(std::uint32_t x) {
    // Exact without a division: 65025 gives (65025 + 1 + 254) >> 8 = 255, and 65024 gives 65279 >>
    // 8 = 254.
    return (x + 1 + (x >> 8)) >> 8;
}

// The same for two such values held in the low 16 bits of each half of `x`.
inline std::uint32_t Div255Pair(std::uint32_t x) {
    // Each half's sum is at most 65280, so nothing carries into its neighbour; the masks drop the
    // bits that the shifts move from the upper half into the lower.
    return ((x + 0x00010001u + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

SoftImage::Kind KindOf(std::uint32_t pixel) {
    std::uint32_t a = pixel >> 24;
    return a == 0     ? SoftImage::Kind::Clear
           : a == 255 ? SoftImage::Kind::Opaque
                      : SoftImage::Kind::Partial;
}

// `s`'s colours multiplied by the tint (SDL's colour modulation).
inline std::uint32_t Tinted(std::uint32_t s, std::uint32_t mr, std::uint32_t mg, std::uint32_t mb) {
    // Red goes in the upper half and blue in the lower, so one division serves both and leaves
    // them in their final places. The pixel's alpha passes through unchanged: the tint's alpha is
    // left to the caller.
    std::uint32_t rb = (((s >> 16) & 0xFF) * mr) << 16 | (s & 0xFF) * mb;
    return (s & kAlpha) | Div255Pair(rb) | Div255(((s >> 8) & 0xFF) * mg) << 8;
}

// BlendSpan: each `src[x]`, x in [0, n), tinted by `tint` (whose alpha
// scales the pixel's) and blended over `dst[x]`. TintSpan: opaque pixels at
// full alpha tinted onto `dst`, nothing to blend. FillSpan: one pixel
// repeated; CopySpan: copied as they are. Four pixels at a time with SSE2,
// one at a time elsewhere.
#if defined(__SSE2__)

// x / 255 rounded down in each 16-bit lane, for x up to 255 * 255.
inline __m128i Div255x8(__m128i x) {
    // The largest sum, 65280, fits a lane only as an unsigned number, so the shifts must be
    // logical ones.
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)),
                          8);
}

// Two pixels, one channel a lane (blue first, alpha last), tinted and blended.
inline __m128i Blend2(__m128i s, __m128i d, __m128i tint) {
    // The low 16 bits of the product are enough, as 255 * 255 fits. The alpha lane is scaled here
    // too, so `a` below already includes the tint's alpha.
    s = Div255x8(_mm_mullo_epi16(s, tint));
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)),
                                    _MM_SHUFFLE(3, 3, 3, 3));
    // The colours are multiplied by alpha; alpha itself is kept.
    const __m128i colours = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    // Multiplying alpha by 255 and dividing again leaves it as it was, so all lanes share one
    // formula. White at alpha 128 over opaque black gives 128 + 0 for the colours and 128 + 127 =
    // 255 for alpha. Both parts round down, so a sum never passes 255.
    const __m128i alphaLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    __m128i keep = _mm_or_si128(_mm_and_si128(a, colours), alphaLane);
    __m128i rest = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return _mm_add_epi16(Div255x8(_mm_mullo_epi16(s, keep)), Div255x8(_mm_mullo_epi16(d, rest)));
}

void BlendSpan(const std::uint32_t* src, std::uint32_t* dst, int n, SDL_Color t) {
    // The arguments run from the highest lane to the lowest, which matches blue, green, red, alpha
    // in memory order.
    const __m128i tint = _mm_set_epi16(t.a, t.r, t.g, t.b, t.a, t.r, t.g, t.b);
    const __m128i zero = _mm_setzero_si128();
    int x = 0;
    for (; x + 4 <= n; x += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + x));
        // Interleaving with zero widens bytes to 16-bit lanes: pixels 0 and 1 go to `lo`, 2 and 3
        // to `hi`, and the pack below puts them back in that order.
        __m128i lo = Blend2(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), tint);
        __m128i hi = Blend2(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), tint);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), _mm_packus_epi16(lo, hi));
    }
    if (int left = n - x; left > 0) {
        // The last one to three pixels go through the same step, one by one
        // (a loop here would become a call to memcpy, dearer than the blend).
        auto at = [left](const std::uint32_t* p, int k) { return k < left ? p[k] : 0u; };
        const std::uint32_t* s = src + x;
        std::uint32_t* d = dst + x;
        // Lanes past the end are set to zero, not read from memory, because either buffer may stop
        // there.
        __m128i sv = _mm_set_epi32(0, static_cast<int>(at(s, 2)), static_cast<int>(at(s, 1)),
                                   static_cast<int>(s[0]));
        __m128i dv = _mm_set_epi32(0, static_cast<int>(at(d, 2)), static_cast<int>(at(d, 1)),
                                   static_cast<int>(d[0]));
        __m128i lo = Blend2(_mm_unpacklo_epi8(sv, zero), _mm_unpacklo_epi8(dv, zero), tint);
        __m128i hi = Blend2(_mm_unpackhi_epi8(sv, zero), _mm_unpackhi_epi8(dv, zero), tint);
        __m128i out = _mm_packus_epi16(lo, hi);
        // Only pixels within the span are written; shifting by 4 or 8 bytes brings pixel 1 or 2
        // down to the lowest lane.
        d[0] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(out));
        if (left > 1) d[1] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(out, 4)));
        if (left > 2) d[2] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(out, 8)));
    }
}

void TintSpan(const std::uint32_t* src, std::uint32_t* dst, int n, SDL_Color t) {
    // The alpha lane's 255 keeps the source alpha, as Tinted does for the pixels left over.
    const __m128i tint = _mm_set_epi16(255, t.r, t.g, t.b, 255, t.r, t.g, t.b);
    const __m128i zero = _mm_setzero_si128();
    int x = 0;
    for (; x + 4 <= n; x += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
        __m128i lo = Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), tint));
        __m128i hi = Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), tint));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), _mm_packus_epi16(lo, hi));
    }
    for (; x < n; ++x) dst[x] = Tinted(src[x], t.r, t.g, t.b);
}

// `src` and `dst` must not overlap, since longer spans go through memcpy.
void CopySpan(const std::uint32_t* src, std::uint32_t* dst, int n) {
    if (n >= 32) {
        std::memcpy(dst, src, static_cast<size_t>(n) * 4);
        return;
    }
    // Short stretches (a glyph's stem) are copied here: a call would cost more.
    int x = 0;
    for (; x + 4 <= n; x += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x)));
    // At most three pixels remain, so three tests replace a loop: with n = 6, x is 4 and only the
    // first two copy.
    if (x < n) dst[x] = src[x];
    if (x + 1 < n) dst[x + 1] = src[x + 1];
    if (x + 2 < n) dst[x + 2] = src[x + 2];
}

void FillSpan(std::uint32_t* dst, int n, std::uint32_t pixel) {
    const __m128i v = _mm_set1_epi32(static_cast<int>(pixel));
    int x = 0;
    for (; x + 4 <= n; x += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), v);
    for (; x < n; ++x) dst[x] = pixel;
}

#else

void CopySpan(const std::uint32_t* src, std::uint32_t* dst, int n) {
    std::memcpy(dst, src, static_cast<size_t>(n) * 4);
}

void FillSpan(std::uint32_t* dst, int n, std::uint32_t pixel) {
    std::fill(dst, dst + n, pixel);
}

// `s` (alpha `a`, already tinted) over `d`, as SDL blends.
inline std::uint32_t Over(std::uint32_t s, std::uint32_t a, std::uint32_t d) {
    // The alpha byte in `s` is ignored in favour of `a`, which may have been scaled since. Green
    // 200 at alpha 128 over green 100 gives 100 + 49 = 149, each part rounded down, so no channel
    // spills into the next.
    std::uint32_t rb = s & 0x00FF00FFu, g = (s >> 8) & 0xFF;
    if (a < 255) {
        rb = Div255Pair(rb * a);
        g = Div255(g * a);
    }
    std::uint32_t ia = 255 - a;
    std::uint32_t drb = Div255Pair((d & 0x00FF00FFu) * ia);
    std::uint32_t dg = Div255(((d >> 8) & 0xFF) * ia);
    std::uint32_t da = Div255((d >> 24) * ia);
    return (a + da) << 24 | (g + dg) << 8 | (rb + drb);
}

void BlendSpan(const std::uint32_t* src, std::uint32_t* dst, int n, SDL_Color t) {
    const bool tinted = t.r != 255 || t.g != 255 || t.b != 255;
    for (int x = 0; x < n; ++x) {
        std::uint32_t s = tinted ? Tinted(src[x], t.r, t.g, t.b) : src[x];
        std::uint32_t a = s >> 24;
        if (t.a != 255) a = Div255(a * t.a);
        // At alpha 0 the formula would give back `dst[x]` itself, so skipping it only saves work.
        if (a != 0) dst[x] = Over(s, a, dst[x]);
    }
}

void TintSpan(const std::uint32_t* src, std::uint32_t* dst, int n, SDL_Color t) {
    for (int x = 0; x < n; ++x) dst[x] = Tinted(src[x], t.r, t.g, t.b);
}

#endif

}  // namespace

SoftImage SoftImage::FromSurface(SDL_Surface* surface) {
    SoftImage image;
    if (!surface || surface->w <= 0 || surface->h <= 0) return image;
    // A surface already in ARGB is read directly and stays the caller's; otherwise this is a
    // converted copy, freed at the end.
    SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return image;
    if (SDL_LockSurface(argb) == 0) {
        image.width_ = argb->w;
        image.height_ = argb->h;
        image.pixels_.resize(static_cast<size_t>(argb->w) * argb->h);
        // Rows are copied one by one because the surface's pitch may include padding, while the
        // picture's rows are packed without any.
        for (int y = 0; y < argb->h; ++y)
            std::memcpy(
                image.pixels_.data() + static_cast<size_t>(y) * argb->w,
                static_cast<const Uint8*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch,
                static_cast<size_t>(argb->w) * 4);
        SDL_UnlockSurface(argb);
        // The runs are read from the pixels, so they must be built after the copy; they would no
        // longer hold if the pixels changed later.
        image.Index();
    }
    if (argb != surface) SDL_FreeSurface(argb);
    return image;
}

SoftImage SoftImage::Scaled(SDL_Surface* surface, const SDL_Rect& area, int width, int height,
                            bool linear) {
    SoftImage image;
    if (!surface || width <= 0 || height <= 0 || area.w <= 0 || area.h <= 0) return image;
    SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return image;
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out) {
        // Blending would mix the picture with the new surface's zeroed pixels and lose its true
        // alpha. The old mode is put back afterwards because `argb` may be the caller's own
        // surface.
        SDL_BlendMode mode = SDL_BLENDMODE_NONE;
        SDL_GetSurfaceBlendMode(argb, &mode);
        SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_NONE);
        SDL_Rect from = area, to{0, 0, width, height};
        int ok = linear ? SDL_SoftStretchLinear(argb, &from, out, &to)
                        : SDL_BlitScaled(argb, &from, out, &to);
        SDL_SetSurfaceBlendMode(argb, mode);
        // `out` is already ARGB, so this copies and indexes it without converting. If the stretch
        // fails, the picture stays empty.
        if (ok == 0) image = FromSurface(out);
        SDL_FreeSurface(out);
    }
    if (argb != surface) SDL_FreeSurface(argb);
    return image;
}

void SoftImage::Index() {
    runs_.clear();
    // One more entry than there are rows: row y's runs go from rowRuns_[y] up to, not including,
    // rowRuns_[y + 1].
    rowRuns_.assign(1, 0);
    for (int y = 0; y < height_; ++y) {
        const std::uint32_t* row = Row(y);
        int x = 0;
        while (x < width_) {
            // A run grows while the kind stays the same, whatever the colours. Alphas 0, 0, 255,
            // 255, 128 give the runs [0, 2), [2, 4) and [4, 5).
            Kind kind = KindOf(row[x]);
            int end = x + 1;
            bool uniform = true;
            while (end < width_ && KindOf(row[end]) == kind) {
                uniform = uniform && row[end] == row[x];
                ++end;
            }
            runs_.push_back({x, end, kind, uniform});
            x = end;
        }
        rowRuns_.push_back(static_cast<std::uint32_t>(runs_.size()));
    }
}

SDL_Surface* SoftImage::View() const {
    if (empty()) return nullptr;
    // The surface shares this picture's memory without copying, so it must not outlive the
    // picture, and writing through it would leave the runs out of date. The caller frees the
    // surface.
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels_.data()), width_,
                                              height_, 32, width_ * 4, SDL_PIXELFORMAT_ARGB8888);
}

bool CanSoftBlit(const SDL_Surface* s) {
    // The masks must match the picture's own layout, since pixels are written as whole 32-bit
    // values. A target without alpha is accepted too.
    return s && s->pixels && s->format->BytesPerPixel == 4 && s->format->Rmask == 0x00FF0000u &&
           s->format->Gmask == 0x0000FF00u && s->format->Bmask == 0x000000FFu &&
           (s->format->Amask == 0 || s->format->Amask == kAlpha) && !SDL_MUSTLOCK(s);
}

void SoftBlit(const SoftImage& image, const SDL_Rect& from, SDL_Surface* target, SDL_Point to,
              const SDL_Rect& clip, SDL_Color tint) {
    if (image.empty() || !CanSoftBlit(target) || tint.a == 0) return;
    // The source rectangle inside the picture, then the part of it that lands inside the clip.
    int sx0 = std::max(from.x, 0), sy0 = std::max(from.y, 0);
    int sx1 = std::min(from.x + from.w, image.width()),
        sy1 = std::min(from.y + from.h, image.height());
    // Taken from the unclipped `from`, so cutting the source does not shift the picture: with
    // from.x = -2 and to.x = 10, dx is 12 and source column 0 lands at 12.
    int dx = to.x - from.x, dy = to.y - from.y;  // target = source + (dx, dy)
    int cx0 = std::max(clip.x, 0), cy0 = std::max(clip.y, 0);
    int cx1 = std::min(clip.x + clip.w, target->w), cy1 = std::min(clip.y + clip.h, target->h);
    // The clip is moved into source coordinates, so the loops below need one set of bounds: a clip
    // starting at 105 with dx = 90 starts the source at 15.
    sx0 = std::max(sx0, cx0 - dx);
    sy0 = std::max(sy0, cy0 - dy);
    sx1 = std::min(sx1, cx1 - dx);
    sy1 = std::min(sy1, cy1 - dy);
    if (sx0 >= sx1 || sy0 >= sy1) return;

    const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255;
    for (int y = sy0; y < sy1; ++y) {
        const std::uint32_t* src = image.Row(y);
        // Rows are stepped in bytes, as pitch is in bytes. Adding dx lets the same x index both
        // `src` and `dst`.
        auto* dst = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(target->pixels) +
                                                     static_cast<size_t>(y + dy) * target->pitch) +
                    dx;
        for (const SoftImage::Run* run = image.RunsBegin(y); run != image.RunsEnd(y); ++run) {
            int x0 = std::max(run->begin, sx0), x1 = std::min(run->end, sx1);
            if (x0 >= x1 || run->kind == SoftImage::Kind::Clear) continue;
            // An opaque run can overwrite the target only if the tint does not fade it; otherwise
            // it is blended below. For a uniform run, the first visible pixel stands for all of
            // them.
            if (run->kind == SoftImage::Kind::Opaque && tint.a == 255) {
                if (run->uniform)
                    FillSpan(dst + x0, x1 - x0,
                             tinted ? Tinted(src[x0], tint.r, tint.g, tint.b) : src[x0]);
                else if (tinted)
                    TintSpan(src + x0, dst + x0, x1 - x0, tint);
                else
                    CopySpan(src + x0, dst + x0, x1 - x0);
                continue;
            }
            BlendSpan(src + x0, dst + x0, x1 - x0, tint);
        }
    }
}

}  // namespace engine
