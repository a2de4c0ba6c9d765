#pragma once
// A frame drawn in memory by SDL's software renderer: screenshots, the
// screen capture the win screen shows, and pixel checks in tests. Needs no
// window or display. While it draws, the main camera (and every canvas)
// takes the target's size; the previous size comes back afterwards.

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

class SceneObject;

class OffscreenTarget {
public:
    // A target of `width` x `height` pixels; check ok() before drawing.
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Draws every canvas (or only `root`'s subtree, over `background`).
    void Draw(const SceneObject* root = nullptr, const Color& background = Color::Black());
    // A pixel of the last frame; (0, 0) is the top-left corner.
    Color PixelAt(int x, int y) const;
    // Writes the last frame as a PNG; false (logged) on failure.
    bool SavePng(const std::string& path) const;
    // A copy of a rectangle of the last frame (pixels, y up as on screen).
    SDL_Surface* Copy(const Rect& screenRect) const;
    Renderer& renderer() { return *drawer_; }

private:
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Renderer> drawer_;
};

// Draws `root` (or the whole scene when null) at `size` pixels into a PNG.
bool RenderToPng(const SceneObject* root, Vec2 size, const std::string& path,
                 const Color& background = Color::Black());

// Draws the scene as it is on screen and keeps the rectangle `screenRect`
// (pixels, y up, cut to the screen) as the sprite `spriteName`, for an Image
// to show; a rectangle wholly off the screen keeps one transparent pixel.
bool CaptureToSprite(const Rect& screenRect, const std::string& spriteName);

}  // namespace engine
