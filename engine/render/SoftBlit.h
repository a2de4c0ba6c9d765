#pragma once
// Upright pictures drawn straight into a 32-bit surface, for the software
// renderer: SDL blends a tinted picture one pixel at a time in plain C, which
// made a busy screen cost several frames' worth of time. A picture is kept
// with, for each row, its runs of clear, opaque and partly clear pixels, so
// a blit skips what is clear, copies (or tints) what is opaque and blends
// only the rest, with the arithmetic of SDL's own blend.

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine {

// A picture as ARGB pixels with its rows split into runs by opacity.
class SoftImage {
public:
    enum class Kind : std::uint8_t { Clear, Opaque, Partial };
    // A stretch [begin, end) of one row whose pixels are all of one kind
    // (and, when `uniform`, all the same).
    struct Run {
        int begin = 0, end = 0;
        Kind kind = Kind::Clear;
        bool uniform = false;
    };

    SoftImage() = default;
    // A copy of `surface` (any format SDL converts); empty when it cannot be read.
    static SoftImage FromSurface(SDL_Surface* surface);
    // `area` of `surface` scaled to `width` x `height` as SDL's renderer
    // scales a texture: nearest pixel, or linear when `linear`.
    static SoftImage Scaled(SDL_Surface* surface, const SDL_Rect& area, int width, int height,
                            bool linear);

    bool empty() const { return width_ <= 0 || height_ <= 0; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::uint32_t* Row(int y) const {
        return pixels_.data() + static_cast<size_t>(y) * width_;
    }
    // The runs of row `y`, left to right, covering the whole row.
    const Run* RunsBegin(int y) const { return runs_.data() + rowRuns_[y]; }
    const Run* RunsEnd(int y) const { return runs_.data() + rowRuns_[y + 1]; }
    // The pixels as a surface that shares them (the caller frees it).
    SDL_Surface* View() const;
    // Bytes held, for the cache's accounting.
    size_t Bytes() const { return pixels_.size() * 4 + runs_.size() * sizeof(Run); }

private:
    void Index();

    int width_ = 0, height_ = 0;
    std::vector<std::uint32_t> pixels_;
    std::vector<Run> runs_;
    std::vector<std::uint32_t> rowRuns_;  // row y's runs are [rowRuns_[y], rowRuns_[y + 1])
};

// True when `surface` is one SoftBlit draws into: 32 bits with ARGB8888's
// colour channels (with or without its alpha channel).
bool CanSoftBlit(const SDL_Surface* surface);

// Draws `from` (a rectangle of `image`) at `to` (its top-left corner) in
// `target`, inside `clip` (target pixels), its colours multiplied by `tint`
// and its alpha by `tint.a`, blended over what is there.
void SoftBlit(const SoftImage& image, const SDL_Rect& from, SDL_Surface* target, SDL_Point to,
              const SDL_Rect& clip, SDL_Color tint);

}  // namespace engine
