/*
 * Draws the scene into a memory surface and reads the result back as pixels, a PNG or a sprite. An
 * OffscreenTarget owns the surface, the software renderer that draws into it and the engine's
 * Renderer on top. Draw must run before PixelAt, SavePng or Copy, which all read what it left in
 * the surface. RenderToPng and CaptureToSprite wrap this sequence around a temporary target.
 */
#include "engine/render/OffscreenTarget.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteStore.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// Gives the camera and the canvases a size for one drawing, then restores them.
class ScreenSizeScope {
public:
    // The old size is stored before anything changes. If the size already fits, neither the camera
    // nor the canvases are touched, then or on destruction.
    explicit ScreenSizeScope(Vec2 size) : before_(Engine::Get().MainCamera().ScreenSize()) {
        if (size == before_) return;
        changed_ = true;
        Apply(size);
    }
    ~ScreenSizeScope() {
        if (changed_) Apply(before_);
    }

private:
    static void Apply(Vec2 size) {
        // The camera comes first, so a canvas that reads it while refreshing sees the new size.
        Engine::Get().MainCamera().SetScreenSize(size);
        for (Canvas* c : Canvas::All()) c->Refresh();
    }
    Vec2 before_;
    bool changed_ = false;
};

}  // namespace

// Sizes of zero or less become 1, so the surface always has at least one pixel.
OffscreenTarget::OffscreenTarget(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    // The software renderer draws into the surface without owning it, so both must be released
    // separately. If either step fails, `drawer_` stays null, and renderer() may only be used when
    // ok() is true.
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        LogError(std::string("Offscreen: cannot make a software renderer: ") + SDL_GetError());
        return;
    }
    drawer_ = std::make_unique<Renderer>(renderer_);
    drawer_->SetCanvas(surface_);
}

OffscreenTarget::~OffscreenTarget() {
    // Released in reverse order of creation, because each object uses the one made before it.
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenTarget::Draw(const SceneObject* root, const Color& background) {
    if (!ok()) return;
    // Must live until the end of the function, so that all drawing happens at the target's size
    // and the old size returns on every way out.
    ScreenSizeScope scope({static_cast<float>(width_), static_cast<float>(height_)});
    if (root) {
        // Channels are clamped before scaling, since a value above 1 would wrap in a Uint8. 0.5
        // gives 127.5 and rounds to 128.
        SDL_Color bg{static_cast<Uint8>(std::lround(std::clamp(background.r, 0.f, 1.f) * 255)),
                     static_cast<Uint8>(std::lround(std::clamp(background.g, 0.f, 1.f) * 255)),
                     static_cast<Uint8>(std::lround(std::clamp(background.b, 0.f, 1.f) * 255)),
                     static_cast<Uint8>(std::lround(std::clamp(background.a, 0.f, 1.f) * 255))};
        SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
        SDL_RenderClear(renderer_);
        drawer_->DrawTree(root);
    } else {
        drawer_->DrawFrame(background);
    }
    // SDL may queue drawing commands; presenting runs them, so the surface holds the finished
    // frame when it is read.
    SDL_RenderPresent(renderer_);
}

Color OffscreenTarget::PixelAt(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    // The pitch is in bytes and may include padding, so a quarter of it is the row step in 4-byte
    // pixels.
    Uint32 p = static_cast<const Uint32*>(surface_->pixels)[y * (surface_->pitch / 4) + x];
    Uint8 r, g, b, a;
    SDL_GetRGBA(p, surface_->format, &r, &g, &b, &a);
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

bool OffscreenTarget::SavePng(const std::string& path) const {
    if (!surface_) return false;
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        LogError("Offscreen: cannot write " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

// The caller must free the returned surface. Null means that nothing of the rectangle lies on the
// target, or that no surface could be made.
SDL_Surface* OffscreenTarget::Copy(const Rect& r) const {
    if (!surface_) return nullptr;
    int x0 = std::clamp(static_cast<int>(std::floor(r.x)), 0, width_);
    int x1 = std::clamp(static_cast<int>(std::ceil(r.x + r.width)), 0, width_);
    // Flips y, as surface rows count from the top, and rounds outwards so partly covered pixels
    // are kept. With height 100, y 10.5 and rectangle height 20, the rows run from 69 up to but
    // not including 90.
    int y0 = std::clamp(static_cast<int>(std::floor(height_ - r.y - r.height)), 0, height_);
    int y1 = std::clamp(static_cast<int>(std::ceil(height_ - r.y)), 0, height_);
    if (x1 <= x0 || y1 <= y0) return nullptr;
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, x1 - x0, y1 - y0, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_Rect src{x0, y0, x1 - x0, y1 - y0};
    // Without blending the copy takes colour and alpha unchanged; otherwise translucent pixels
    // would be mixed with the empty destination.
    SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(surface_, &src, out, nullptr);
    return out;
}

bool RenderToPng(const SceneObject* root, Vec2 size, const std::string& path,
                 const Color& background) {
    OffscreenTarget target(static_cast<int>(std::lround(size.x)),
                           static_cast<int>(std::lround(size.y)));
    if (!target.ok()) return false;
    target.Draw(root, background);
    return target.SavePng(path);
}

bool CaptureToSprite(const Rect& screenRect, const std::string& spriteName) {
    Vec2 screen = Engine::Get().MainCamera().ScreenSize();
    // The target has the screen's own size, so with whole-number sizes the canvases keep their
    // layout during the capture.
    OffscreenTarget target(static_cast<int>(std::lround(screen.x)),
                           static_cast<int>(std::lround(screen.y)));
    if (!target.ok()) return false;
    // The clear background leaves areas that nothing draws on transparent in the sprite.
    target.Draw(nullptr, Color::Clear());
    SDL_Surface* part = target.Copy(screenRect);
    if (!part) {
        // A rectangle off the screen (a small window) still gives a picture:
        // one transparent pixel, so whoever shows it shows nothing.
        LogWarning("Offscreen: the capture rectangle lies off the screen");
        part = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!part) return false;
        SDL_FillRect(part, nullptr, 0);
    }
    // The surface is handed to the store and not freed here.
    SpriteStore::Register(spriteName, part);
    // Frames are drawn only when something changed, so the new picture has to ask for one.
    Engine::Get().MarkDirty();
    return true;
}

}  // namespace engine
