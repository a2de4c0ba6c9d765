/*
 * Draws object trees through SDL. DrawFrame or DrawTree starts with BeginFrame, then Walk goes
 * from parent to child, passing alpha and clip down and handing images, texts and particles to
 * their draw methods. These collect triangles in one batch, which Flush sends when the texture or
 * clip changes; on a software target, upright quads are blitted at once instead, sometimes
 * straight into the canvas surface. The background clear is held back until something is drawn.
 * Textures and text meshes are cached and stamped with the frame that used them, and Sweep frees
 * the stale ones.
 */
#include "engine/render/Renderer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Textures not drawn for this many frames are freed.
constexpr long kKeepFrames = 240;
// Scaled copies of a picture not drawn for this many frames are freed: an
// animation leaves a trail of sizes that will not come back.
constexpr long kKeepScaledFrames = 30;

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

SDL_Color ToSdl(const Color& c, float alpha) {
    // Clamping comes first, so a value above 1 saturates at 255 instead of wrapping round in eight
    // bits.
    auto byte = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a * alpha)};
}

// Vector art is drawn at sizes rounded up to steps of about 1/8, so a
// growing image does not rasterise anew every frame.
int SizeStep(float pixels) {
    // The small allowance keeps float noise from adding a pixel: 64.005 stays 64 instead of
    // becoming 65.
    int p = std::max(1, static_cast<int>(std::ceil(pixels - 0.01f)));
    int step = 1;
    while (step * 16 < p) step *= 2;
    // For 100 pixels the step grows to 8 and the result is 104. Sizes up to 16 keep a step of 1
    // and stay exact.
    return (p + step - 1) / step * step;
}

// No first rectangle means no clip so far, so the second one stands alone. Rectangles that do not
// meet give a zero width or height rather than no value, and Walk takes that as nothing to draw.
std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    float x1 = std::min(a->x + a->width, b.x + b.width);
    float y1 = std::min(a->y + a->height, b.y + b.height);
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// True when every pixel of `s` is fully opaque.
bool IsOpaque(SDL_Surface* s) {
    if (!s->format->Amask) return true;
    // Surfaces that need locking or are not four bytes a pixel are reported as not opaque, which
    // only costs them the faster copy in Quad.
    if (SDL_MUSTLOCK(s)) return false;
    if (s->format->BytesPerPixel != 4) return false;
    for (int y = 0; y < s->h; ++y) {
        // Rows are stepped by the pitch in bytes, since a row may be padded beyond its pixels.
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & s->format->Amask) != s->format->Amask) return false;
    }
    return true;
}

SDL_Surface* MakeDot() {
    constexpr int n = 64;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            // The distance is 0 at the centre and 1 at the edge. Alpha is full up to 0.6, half at
            // 0.8 and gone at 1.
            float a = std::clamp((1 - d) * 2.5f, 0.0f, 1.0f);
            // The pixels are white and differ only in alpha, so the vertex colour alone decides
            // the tint.
            px[y * (s->pitch / 4) + x] = (static_cast<Uint32>(a * 255) << 24) | 0xFFFFFF;
        }
    return s;
}

// A white disc of `radius` pixels on a square of twice that, its edge
// smoothed over one pixel: the corners of rounded images.
SDL_Surface* MakeDisc(int radius) {
    int n = 2 * radius;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = x + 0.5f - radius, dy = y + 0.5f - radius;
            // A pixel centre exactly on the radius gets alpha 0.5; half a pixel further in it is
            // 1, half a pixel further out 0.
            float a = std::clamp(radius - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
            px[y * (s->pitch / 4) + x] =
                (static_cast<Uint32>(std::lround(a * 255)) << 24) | 0xFFFFFF;
        }
    return s;
}

}  // namespace

Renderer::Renderer(SDL_Renderer* target) : target_(target) {
    SDL_RendererInfo info{};
    // If SDL cannot describe the renderer, it counts as not software and everything goes through
    // the triangle batch.
    software_ = SDL_GetRendererInfo(target, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    InstallTextMeasurer();
}

Renderer::~Renderer() {
    ClearCaches();
}

// The opaque and soft tables are keyed by texture pointer and text meshes hold pointers into the
// texture cache, so they must be emptied along with the textures.
void Renderer::ClearCaches() {
    for (auto& [key, t] : textures_) SDL_DestroyTexture(t.texture);
    textures_.clear();
    opaque_.clear();
    soft_.clear();
    textMeshes_.clear();
}

void Renderer::SetCanvas(SDL_Surface* surface) {
    // Without a usable surface the canvas is null and Quad draws through SDL. Textures made during
    // that time get no copy for direct blits, so SoftCopy turns them down later as well.
    canvas_ = software_ && CanSoftBlit(surface) ? surface : nullptr;
}

// World y points up and pixel y down, hence the negative scale; the world's origin lands in the
// screen's middle. At 0.5 units per pixel on an 800 by 600 screen, (100, 50) becomes (600, 200). A
// zero UnitsPerPixel gives a zero scale instead of a division by zero.
Affine2 Renderer::WorldToPixels() const {
    const Camera& cam = Engine::Get().MainCamera();
    float k = cam.UnitsPerPixel();
    float inv = k > 0 ? 1 / k : 0;
    return {inv, 0, 0, -inv, screen_.x / 2, screen_.y / 2};
}

void Renderer::BeginFrame() {
    ++frame_;
    stats_ = {};
    screen_ = Engine::Get().MainCamera().ScreenSize();
    clip_.reset();
    clipEmpty_ = false;
    // SDL's clip is reset together with clip_, because ApplyClip leaves SDL alone whenever clip_
    // already matches.
    SDL_RenderSetClipRect(target_, nullptr);
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
    SDL_RenderGetViewport(target_, &viewport_);
    sdlPending_ = true;  // whatever the caller drew before the frame
}

void Renderer::DrawFrame(const Color& background) {
    BeginFrame();
    // The clear waits for the first draw, which often paints over all of it.
    clear_ = ToSdl(background, 1);
    for (Canvas* canvas : Canvas::All()) {
        // The walk begins at the canvas itself, so the alpha and clip its ancestors would have
        // passed down are looked up here.
        const SceneObject* o = canvas->Object();
        Walk(o, o->Parent() ? CanvasGroup::AlphaAt(o->Parent()) : 1, RectMask::ScreenClipFor(o));
    }
    // Flush sends the last batch, with the clear before it if that is still waiting. The ClearNow
    // after it serves a frame in which nothing was drawn, which would otherwise keep the old
    // picture.
    Flush();
    ClearNow();
    SDL_RenderSetClipRect(target_, nullptr);
    // Sweeping comes after the flush, so no queued triangles still need a texture that is about to
    // be freed.
    if (frame_ % 60 == 0) Sweep();
}

void Renderer::ClearNow() {
    if (!clear_) return;
    // This can run in mid-frame with a clip set, so the clip is lifted for the clear and then put
    // back.
    SDL_RenderSetClipRect(target_, nullptr);
    SDL_SetRenderDrawColor(target_, clear_->r, clear_->g, clear_->b, clear_->a);
    SDL_RenderClear(target_);
    SDL_RenderSetClipRect(target_, clip_ ? &*clip_ : nullptr);
    // Dropping the colour makes later calls in the frame return at once; a second clear would wipe
    // what has been drawn.
    clear_.reset();
    sdlPending_ = true;
}

// Sets no background clear, so the tree is drawn over whatever the target already holds.
void Renderer::DrawTree(const SceneObject* root) {
    if (!root) return;
    BeginFrame();
    Walk(root, root->Parent() ? CanvasGroup::AlphaAt(root->Parent()) : 1,
         RectMask::ScreenClipFor(root));
    Flush();
    SDL_RenderSetClipRect(target_, nullptr);
}

void Renderer::Walk(const SceneObject* o, float alpha, std::optional<Rect> clip) {
    // Leaving here skips the whole subtree, not just this object.
    if (!o->activeInHierarchy() || o->IsDestroyPending()) return;
    // A group of 0.8 under a parent alpha of 0.5 gives 0.4, or 0.8 when it ignores its parents.
    // For that reason an alpha of 0 stops only this object's own drawing below: a descendant may
    // still be visible.
    if (auto* group = o->GetComponent<CanvasGroup>(); group && group->enabled())
        alpha = group->ignoreParentGroups() ? group->alpha() : alpha * group->alpha();
    if (alpha > 0 && !(clip && (clip->width <= 0 || clip->height <= 0))) {
        Affine2 toPixels;
        bool placed = false;
        for (int i = 0; i < o->ComponentCount(); ++i) {
            Component* c = o->ComponentAt(i);
            if (!c->IsActiveAndEnabled()) continue;
            auto* image = dynamic_cast<const Image*>(c);
            auto* text = image ? nullptr : dynamic_cast<const Text*>(c);
            auto* particles = image || text ? nullptr : dynamic_cast<const ParticleSystem*>(c);
            if (!image && !text && !particles) continue;
            // The matrix and the clip are set up at the first component that draws, so objects
            // with nothing to draw never break the batch.
            if (!placed) {
                toPixels = WorldToPixels() * o->rect().LocalToWorld();
                placed = true;
                ApplyClip(clip);
            }
            if (image)
                DrawImage(*image, toPixels, alpha);
            else if (text)
                DrawText(*text, toPixels, alpha);
            else
                DrawParticles(*particles, toPixels, alpha);
        }
    }
    // The mask joins the clip only after the object has drawn itself, so it cuts the children but
    // not the object's own image.
    if (auto* mask = o->GetComponent<RectMask>(); mask && mask->enabled())
        clip = Intersect(clip, mask->ScreenRect());
    // Children are walked in index order, so later ones are painted over earlier ones.
    for (int i = 0; i < o->ChildCount(); ++i) Walk(o->Child(i), alpha, clip);
}

void Renderer::ApplyClip(const std::optional<Rect>& clip) {
    std::optional<SDL_Rect> want;
    if (clip) {
        // Edges are rounded outwards, so a pixel that is partly inside the clip is kept.
        int x0 = static_cast<int>(std::floor(clip->x));
        int x1 = static_cast<int>(std::ceil(clip->x + clip->width));
        // The clip's y runs up from the bottom and SDL's down from the top: on a screen 600 high,
        // y 100 with height 50 covers rows 450 to 500.
        int y0 = static_cast<int>(std::floor(screen_.y - clip->y - clip->height));
        int y1 = static_cast<int>(std::ceil(screen_.y - clip->y));
        want = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
    }
    bool same = want.has_value() == clip_.has_value() &&
                (!want || (want->x == clip_->x && want->y == clip_->y && want->w == clip_->w &&
                           want->h == clip_->h));
    if (same) return;
    // Triangles already queued belong to the old clip and must be sent before it changes.
    Flush();
    clip_ = want;
    SDL_RenderSetClipRect(target_, clip_ ? &*clip_ : nullptr);
}

void Renderer::DrawImage(const Image& image, const Affine2& toPixels, float alpha) {
    Color color = image.DrawColor();
    if (color.a * alpha <= 0) return;
    Rect rect = image.Object()->rect().rect();
    SpriteStore::Info info;
    if (!image.sprite().empty()) info = SpriteStore::Describe(image.sprite());
    // The mesh goes into a shared scratch member that SlicedTexture reads again, so it has to stay
    // untouched until this image is done.
    BuildImageMesh(image, rect, info.found ? info.size : Vec2{}, mesh_);
    if (mesh_.indices.empty()) return;

    SDL_Texture* texture = nullptr;
    if (info.found) {
        // A zero size is passed on for pictures that are not vector art; only vector art is asked
        // for at a size that fits the screen.
        SDL_Point pixels{0, 0};
        if (info.vector) {
            Vec2 scale = toPixels.ScaleFactors();
            scale = {std::abs(scale.x), std::abs(scale.y)};
            if (image.type() == Image::Type::Sliced && !image.border().IsZero()) {
                // Borders keep their size on screen: draw the art at that scale.
                float k = image.pixelsPerUnitMultiplier() > 0 ? image.pixelsPerUnitMultiplier() : 1;
                pixels = {SizeStep(info.size.x * scale.x / k), SizeStep(info.size.y * scale.y / k)};
            } else {
                pixels = {SizeStep(rect.width * scale.x), SizeStep(rect.height * scale.y)};
            }
        }
        // No rotation, shear or mirroring. The y scale is negative when upright because pixel rows
        // run downwards.
        bool upright = std::abs(toPixels.b) < 1e-6f && std::abs(toPixels.c) < 1e-6f &&
                       toPixels.a > 0 && toPixels.d < 0;
        // More than four vertices means more than one piece; a single quad gains nothing from
        // being put together first. If SlicedTexture gives null, the pieces are drawn one by one
        // below.
        if (software_ && upright && mesh_.vertices.size() > 4 &&
            image.type() == Image::Type::Sliced) {
            // In software, nine scaled blits cost far more than one: the
            // pieces are put together once per size and drawn as one picture.
            if (SDL_Texture* whole = SlicedTexture(image, rect, toPixels, pixels, info.version)) {
                Quad(whole, toPixels, {rect.Min(), {0, 0}}, {rect.Max(), {1, 1}},
                     ToSdl(color, alpha));
                return;
            }
        }
        texture = SpriteTexture(image.sprite(), pixels, info.version);
    } else if (float r = RoundedRadius(image, rect, false); r > 0) {
        // With no sprite found, a white disc supplies the rounded corners. It is keyed by its
        // radius in pixels, so images whose corners come out equal share it: a radius of 12 at
        // scale 1.5 uses the 18-pixel disc.
        Vec2 scale = toPixels.ScaleFactors();
        int pixels = std::clamp(static_cast<int>(std::lround(r * std::abs(scale.x))), 1, 1024);
        texture =
            Texture("#disc" + std::to_string(pixels), [&] { return MakeDisc(pixels); }).texture;
    }
    SDL_Color c = ToSdl(color, alpha);
    // A quad has four vertices and six indices, so nine of them give 54 * 2 = 36 * 3. Filled
    // images other than horizontal and vertical ones are kept out even when the counts agree,
    // because Quad looks at two opposite corners only and would turn other shapes into rectangles.
    bool quads = mesh_.indices.size() * 2 == mesh_.vertices.size() * 3 &&
                 !(image.type() == Image::Type::Filled &&
                   image.fillMethod() != Image::FillMethod::Horizontal &&
                   image.fillMethod() != Image::FillMethod::Vertical);
    if (quads) {
        for (size_t k = 0; k + 3 < mesh_.vertices.size(); k += 4)
            Quad(texture, toPixels, mesh_.vertices[k], mesh_.vertices[k + 2], c);
        return;
    }
    SetTexture(texture);
    // Taken after SetTexture, which may flush and empty the vertex list; an earlier value would
    // point the indices at the wrong vertices.
    int base = static_cast<int>(vertices_.size());
    // Mesh v counts from the bottom of the picture and SDL's from the top, hence 1 - v.
    for (const MeshVertex& v : mesh_.vertices)
        AddVertex(toPixels.Apply(v.pos), {v.uv.x, 1 - v.uv.y}, c);
    for (int i : mesh_.indices) indices_.push_back(base + i);
    stats_.triangles += static_cast<int>(mesh_.indices.size() / 3);
}

// Draws an axis-aligned piece given its lower-left and upper-right corners, either as an immediate
// blit on a software target or as two triangles added to the batch.
void Renderer::Quad(SDL_Texture* texture, const Affine2& toPixels, const MeshVertex& lo,
                    const MeshVertex& hi, const SDL_Color& c) {
    bool upright = std::abs(toPixels.b) < 1e-6f && std::abs(toPixels.c) < 1e-6f && toPixels.a > 0 &&
                   toPixels.d < 0;
    // Immediate drawing has to flush the batch first, or triangles queued earlier would end up on
    // top of this quad.
    if (software_ && upright) {
        // The software renderer blits rectangles far faster than it fills triangles.
        Flush();
        Vec2 p0 = toPixels.Apply(lo.pos), p1 = toPixels.Apply(hi.pos);
        // The upper corner has the smaller pixel y, so it gives the top edge and the height is
        // taken from the lower one.
        SDL_FRect dst{p0.x, p1.y, p1.x - p0.x, p0.y - p1.y};
        if (!texture) {
            if (clear_) {
                // An opaque fill of the whole viewport leaves nothing of a clear to see.
                bool covers = c.a == 255 && !clip_ && static_cast<int>(dst.x) <= 0 &&
                              static_cast<int>(dst.y) <= 0 &&
                              static_cast<int>(dst.x) + static_cast<int>(dst.w) >= viewport_.w &&
                              static_cast<int>(dst.y) + static_cast<int>(dst.h) >= viewport_.h;
                if (covers)
                    clear_.reset();
                else
                    ClearNow();
            }
            // An opaque fill needs no blending: a plain fill is several times faster.
            if (c.a == 255) SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(target_, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(target_, &dst);
            // Blending goes back on because the other draws count on the mode set in BeginFrame.
            if (c.a == 255) SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
            sdlPending_ = true;
        } else {
            // The clear must happen before the picture is copied, as a later one would wipe it
            // out.
            ClearNow();
            int w = 0, h = 0;
            SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
            // Texture coordinates become source pixels, with v turned over. Both edges are rounded
            // on their own, so pieces that share a coordinate share the pixel edge too.
            int x0 = static_cast<int>(std::lround(lo.uv.x * w));
            int x1 = static_cast<int>(std::lround(hi.uv.x * w));
            int y0 = static_cast<int>(std::lround((1 - hi.uv.y) * h));
            int y1 = static_cast<int>(std::lround((1 - lo.uv.y) * h));
            // A very thin slice still reads one pixel: on a width of 100, u from 0.5 to 0.501
            // rounds to 50 at both ends.
            SDL_Rect src{x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
            // True means SoftCopy has dealt with the quad, so SDL must not draw it again.
            if (canvas_ && SoftCopy(texture, src, dst, c)) {
                ++stats_.drawCalls;
                stats_.triangles += 2;
                return;
            }
            // The tint stays on the texture, which several draws may share, so it is set again
            // before each copy.
            SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(texture, c.a);
            // Opaque art at full alpha is copied, not blended: much faster in software.
            bool copy = c.a == 255 && opaque_.count(texture);
            SDL_SetTextureBlendMode(texture, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_RenderCopyF(target_, texture, &src, &dst);
            sdlPending_ = true;
        }
        ++stats_.drawCalls;
        stats_.triangles += 2;
        return;
    }
    SetTexture(texture);
    int base = static_cast<int>(vertices_.size());
    // The corners go lower-left, upper-left, upper-right, lower-right, and the two triangles share
    // the diagonal from the first to the third.
    AddVertex(toPixels.Apply(lo.pos), {lo.uv.x, 1 - lo.uv.y}, c);
    AddVertex(toPixels.Apply({lo.pos.x, hi.pos.y}), {lo.uv.x, 1 - hi.uv.y}, c);
    AddVertex(toPixels.Apply(hi.pos), {hi.uv.x, 1 - hi.uv.y}, c);
    AddVertex(toPixels.Apply({hi.pos.x, lo.pos.y}), {hi.uv.x, 1 - lo.uv.y}, c);
    for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
    stats_.triangles += 2;
}

SDL_Rect Renderer::CanvasClip() const {
    SDL_Rect area = viewport_;
    if (clip_) {
        // The clip is relative to the viewport, but direct blits use surface coordinates: a clip
        // at (5, 5) in a viewport at (10, 20) starts at (15, 25).
        SDL_Rect clip{clip_->x + viewport_.x, clip_->y + viewport_.y, clip_->w, clip_->h};
        if (!SDL_IntersectRect(&area, &clip, &area)) return {0, 0, 0, 0};
    }
    return area;
}

// Blits straight into the canvas surface. False asks the caller to let SDL draw; true means the
// quad is finished, even if its truncated size left nothing to draw.
bool Renderer::SoftCopy(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst,
                        const SDL_Color& c) {
    auto it = soft_.find(texture);
    if (it == soft_.end() || it->second.image.empty()) return false;
    SoftTexture& soft = it->second;
    // Where SDL's software renderer would put the picture: it truncates.
    SDL_Rect to{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                static_cast<int>(dst.h)};
    if (to.w <= 0 || to.h <= 0) return true;
    const SoftImage* image = &soft.image;
    SDL_Rect from = src;
    // At the source's own size the picture is used as it is; any other size needs a scaled copy,
    // kept per target size and source rectangle.
    if (to.w != src.w || to.h != src.h) {
        auto same = [&](const SoftTexture::Scaled& s) {
            return s.size.x == to.w && s.size.y == to.h && SameRect(s.from, src);
        };
        auto hit = std::find_if(soft.scaled.begin(), soft.scaled.end(), same);
        if (hit == soft.scaled.end()) {
            auto asked = std::find_if(soft.asked.begin(), soft.asked.end(), same);
            if (asked == soft.asked.end()) {
                // A size seen for the first time is only noted and SDL draws it. The copy is made
                // when the same size is asked for again in this frame or the next, so an animation
                // passing through new sizes does not build one for each.
                soft.asked.push_back({src, {to.w, to.h}, {}, frame_});
                return false;
            }
            // Noted in frame 10 and asked for again in 11, the copy is made; asked for again in
            // 12, the wait starts anew.
            if (asked->lastUsed < frame_ - 1) {
                asked->lastUsed = frame_;
                return false;
            }
            soft.asked.erase(asked);
            SDL_Surface* view = soft.image.View();
            SoftImage copy = SoftImage::Scaled(view, src, to.w, to.h, soft.linear);
            SDL_FreeSurface(view);
            if (copy.empty()) return false;
            soft.scaled.push_back({src, {to.w, to.h}, std::move(copy), frame_});
            // Adding to the list may move its elements, so the earlier iterator is replaced.
            hit = soft.scaled.end() - 1;
        }
        hit->lastUsed = frame_;
        image = &hit->image;
        // The copy already holds just the source rectangle, so all of it is used.
        from = {0, 0, to.w, to.h};
    }
    // SDL queues its drawing. What is pending has to reach the surface before it is written
    // directly, or it would land on top of this blit later.
    if (sdlPending_) {
        SDL_RenderFlush(target_);
        sdlPending_ = false;
    }
    SoftBlit(*image, from, canvas_, {to.x + viewport_.x, to.y + viewport_.y}, CanvasClip(), c);
    return true;
}

void Renderer::DrawText(const Text& text, const Affine2& toPixels, float alpha) {
    if (text.text().empty()) return;
    Color color = text.DrawColor();
    if (color.a * alpha <= 0) return;
    Rect rect = text.Object()->rect().rect();
    const Canvas* canvas = text.canvas();
    float scale = canvas ? canvas->scaleFactor() : 1;
    TextMesh& m = textMeshes_[&text];
    // The fitted size depends on these values and is worked out again only when one differs. The
    // owner, version, rect and colour are not stored yet, so that the second test below still sees
    // the change.
    if (m.owner.Get() != &text || m.version != text.meshVersion() || !(m.rect == rect) ||
        !(m.color == color) || m.scale != scale) {
        m.size = FittedSize(text, rect.Size());
        m.scale = scale;
    }
    int size = m.size;
    // Leaves before the size is used as a divisor below.
    if (size <= 0) return;
    // A size of 20 at scale 1.5 is laid out at 30 pixels. A scale of 1.51 also rounds to 30, so
    // the finished layout is kept.
    int pixelSize = std::max(1, static_cast<int>(std::lround(size * scale)));
    if (m.owner.Get() != &text || m.version != text.meshVersion() || !(m.rect == rect) ||
        !(m.color == color) || m.pixelSize != pixelSize) {
        bool wrap = text.horizontalOverflow() == HorizontalOverflow::Wrap;
        bool truncate = text.verticalOverflow() == VerticalOverflow::Truncate;
        // Layout works in font pixels, so the rect is converted with this ratio and PlaceGlyphs
        // gets the inverse to come back to canvas units. It is taken from the rounded pixel size,
        // not from the scale, so the two conversions cancel out.
        float pixelsPerUnit = static_cast<float>(pixelSize) / size;
        TextLayoutRequest req{text.text(), text.font(), text.fontStyle(), pixelSize,
                              wrap ? rect.width * pixelsPerUnit : 0, text.lineSpacing(),
                              // What does not fit is cut short with an ellipsis.
                              wrap && truncate ? rect.height * pixelsPerUnit : 0};
        m.owner = const_cast<Text*>(&text);
        m.version = text.meshVersion();
        m.rect = rect;
        m.color = color;
        m.pixelSize = pixelSize;
        m.block = LayoutText(req);
        PlaceGlyphs(*m.block, rect, text.alignment(), static_cast<float>(size) / pixelSize,
                    text.verticalOverflow() == VerticalOverflow::Truncate, color, m.quads,
                    m.sources);
        // The quads are compared with this copy after the modifiers have run. If count, corners
        // and colours are all unchanged, a whole run can be drawn as one quad instead of one per
        // character.
        std::vector<TextGlyphQuad> placed = m.quads;
        text.ApplyMeshModifiers(m.quads);
        m.plain = m.quads.size() == placed.size();
        for (size_t i = 0; m.plain && i < placed.size(); ++i)
            m.plain =
                placed[i].corners == m.quads[i].corners && placed[i].colors == m.quads[i].colors;
        // A new layout has new runs, so the old texture pointers are dropped and looked up again
        // when first drawn.
        m.segmentTextures.assign(m.block->segments.size(), nullptr);
        // Unmodified, each run is one quad: from its first character's
        // lower-left corner to its last one's upper-right.
        m.segmentQuads.assign(m.block->segments.size(), {});
        m.segmentShown.assign(m.block->segments.size(), false);
        // Each character overwrites the upper-right corner, so the last one of a run decides it. A
        // run with no placed character stays unshown and is skipped when drawing.
        for (size_t i = 0; m.plain && i < m.quads.size() && i < m.sources.size(); ++i) {
            int sIdx = m.sources[i].segment;
            if (!m.segmentShown[sIdx]) m.segmentQuads[sIdx].first = {m.quads[i].corners[0], {0, 0}};
            m.segmentQuads[sIdx].second = {m.quads[i].corners[2], {1, 1}};
            m.segmentShown[sIdx] = true;
        }
    }
    m.lastUsed = frame_;

    FontLibrary& fonts = FontLibrary::Get();
    // Finds a run's texture on first use and keeps the pointer in the mesh; Sweep sets it back to
    // null when it frees that texture.
    auto segmentTexture = [&](int segment) -> SDL_Texture* {
        CachedTexture*& entry = m.segmentTextures[segment];
        if (!entry) {
            const TextSegment& seg = m.block->segments[segment];
            // The key holds face, pixel size and text but no colour: runs are rendered in white
            // and tinted when drawn, so equal runs in different colours share a texture.
            std::string key = "T" + seg.face.file + "#" + std::to_string(seg.face.index) + "@" +
                              std::to_string(pixelSize) + ":" + seg.text;
            entry = &Texture(key, [&]() -> SDL_Surface* {
                TTF_Font* font = fonts.Open(seg.face, pixelSize);
                if (!font) return nullptr;
                TTF_SetFontScriptName(font, ScriptTag(seg.script));
                return TTF_RenderUTF8_Blended(font, seg.text.c_str(),
                                              SDL_Color{255, 255, 255, 255});
            });
        }
        // A remembered pointer bypasses Texture, so the stamp is renewed here; otherwise Sweep
        // would free a texture still being drawn.
        entry->lastUsed = frame_;
        return entry->texture;
    };
    if (m.plain) {
        SDL_Color c = ToSdl(color, alpha);
        for (size_t sIdx = 0; sIdx < m.segmentQuads.size(); ++sIdx)
            if (m.segmentShown[sIdx])
                if (SDL_Texture* tex = segmentTexture(static_cast<int>(sIdx)))
                    Quad(tex, toPixels, m.segmentQuads[sIdx].first, m.segmentQuads[sIdx].second, c);
        return;
    }
    // Modifiers may add or remove quads while the sources still describe the original characters,
    // so the loop stops at the shorter list.
    size_t n = std::min(m.quads.size(), m.sources.size());
    for (size_t i = 0; i < n; ++i) {
        const TextGlyphQuad& q = m.quads[i];
        const GlyphSource& src = m.sources[i];
        if (src.u1 <= src.u0) continue;  // a combining mark: drawn with its base
        SDL_Texture* tex = segmentTexture(src.segment);
        if (!tex) continue;
        SetTexture(tex);
        int base = static_cast<int>(vertices_.size());
        // Corners start at the lower-left and go round by way of the upper-left. The first two
        // take the left u, and v is 1 at the bottom because it counts from the top here.
        static constexpr float kV[4] = {1, 0, 0, 1};
        for (int k = 0; k < 4; ++k)
            AddVertex(toPixels.Apply(q.corners[k]), {k < 2 ? src.u0 : src.u1, kV[k]},
                      ToSdl(q.colors[k], alpha));
        for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
        stats_.triangles += 2;
    }
}

void Renderer::DrawParticles(const ParticleSystem& ps, const Affine2& toPixels, float alpha) {
    if (ps.particles().empty()) return;
    SDL_Texture* texture = nullptr;
    if (!ps.settings().sprite.empty()) {
        SpriteStore::Info info = SpriteStore::Describe(ps.settings().sprite);
        if (info.found) {
            // The art is made for the birth size in the settings, not for each particle, so the
            // whole system shares one texture and one batch.
            int px = SizeStep(ps.settings().size * std::abs(toPixels.ScaleFactors().x));
            texture = SpriteTexture(ps.settings().sprite, {px, px}, info.version);
        }
    }
    // Also reached when a sprite is named but cannot be found or loaded.
    if (!texture) texture = DotTexture();
    SetTexture(texture);
    constexpr float kPi = 3.14159265358979f;
    for (const Particle& p : ps.particles()) {
        SDL_Color c = ToSdl(ps.ColorOf(p), alpha);
        if (c.a == 0) continue;
        float h = ps.SizeOf(p) / 2;
        float r = p.rotation * kPi / 180;
        // These are the half-width and half-height vectors, turned by the rotation. At size 20 and
        // no rotation they are (10, 0) and (0, 10), and adding or subtracting them gives the four
        // corners. Since particles turn freely, they go through the batch on a software target
        // too.
        Vec2 ax{std::cos(r) * h, std::sin(r) * h}, ay{-ax.y, ax.x};
        int base = static_cast<int>(vertices_.size());
        AddVertex(toPixels.Apply(p.position - ax - ay), {0, 1}, c);
        AddVertex(toPixels.Apply(p.position - ax + ay), {0, 0}, c);
        AddVertex(toPixels.Apply(p.position + ax + ay), {1, 0}, c);
        AddVertex(toPixels.Apply(p.position + ax - ay), {1, 1}, c);
        for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
        stats_.triangles += 2;
    }
}

// Looks a texture up by its key and calls `make` only when there is none. The surface `make`
// returns is owned and freed here.
template <typename Make>
Renderer::CachedTexture& Renderer::Texture(const std::string& key, Make&& make) {
    if (auto it = textures_.find(key); it != textures_.end()) {
        it->second.lastUsed = frame_;
        return it->second;
    }
    SDL_Texture* texture = nullptr;
    if (SDL_Surface* s = make()) {
        texture = SDL_CreateTextureFromSurface(target_, s);
        bool opaque = IsOpaque(s);
        // With a canvas in use, the pixels are also kept for SoftCopy, and they must be taken
        // before the surface is freed. The scale mode is noted so that scaled copies use the same
        // kind of filtering as the texture.
        if (texture && canvas_) {
            SDL_ScaleMode mode = SDL_ScaleModeNearest;
            SDL_GetTextureScaleMode(texture, &mode);
            SoftTexture& soft = soft_[texture];
            soft.image = SoftImage::FromSurface(s);
            soft.linear = mode != SDL_ScaleModeNearest;
        }
        SDL_FreeSurface(s);
        if (texture && opaque) opaque_.insert(texture);
        if (texture) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            ++stats_.texturesMade;
        } else {
            LogError(std::string("Renderer: cannot make a texture: ") + SDL_GetError());
        }
    }
    // A failure is stored as well, with a null texture, so a broken picture is not tried again on
    // every frame while it is in use.
    CachedTexture& entry = textures_[key];
    entry = {texture, frame_};
    return entry;
}

SDL_Texture* Renderer::SpriteTexture(const std::string& path, SDL_Point pixels, unsigned version) {
    // The version is part of the key, so a changed sprite gets a new texture while the old one
    // goes unused until it is swept.
    std::string key = "S" + path + "#" + std::to_string(pixels.x) + "x" + std::to_string(pixels.y) +
                      "v" + std::to_string(version);
    return Texture(key, [&] { return SpriteStore::Load(path, pixels); }).texture;
}

SDL_Texture* Renderer::SlicedTexture(const Image& image, const Rect& rect, const Affine2& toPixels,
                                     SDL_Point spritePixels, unsigned version) {
    Vec2 p0 = toPixels.Apply(rect.Min()), p1 = toPixels.Apply(rect.Max());
    int w = static_cast<int>(std::lround(p1.x - p0.x));
    int h = static_cast<int>(std::lround(p0.y - p1.y));
    // Null sends DrawImage back to drawing the pieces separately. A size that passes also means
    // the rect's sides are not zero, which the divisions below need.
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return nullptr;
    const SpriteBorder& b = image.border();
    // The tint is left out of the key, because Quad applies it when the finished picture is drawn.
    std::string key = "N" + image.sprite() + "#" + std::to_string(w) + "x" + std::to_string(h) +
                      "b" + std::to_string(b.left) + "," + std::to_string(b.bottom) + "," +
                      std::to_string(b.right) + "," + std::to_string(b.top) + "p" +
                      std::to_string(image.pixelsPerUnitMultiplier()) +
                      (image.fillCenter() ? "c" : "") + "v" + std::to_string(version);
    return Texture(key,
                   [&]() -> SDL_Surface* {
                       SDL_Surface* src = SpriteStore::Load(image.sprite(), spritePixels);
                       if (!src) return nullptr;
                       SDL_Surface* out =
                           SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
                       if (out) {
                           SDL_FillRect(out, nullptr, 0);
                           // Blending is turned off so the source's alpha is copied unchanged
                           // instead of being mixed with the empty picture.
                           SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
                           // Converts rect units to output pixels: a rect 200 wide shown over 300
                           // pixels gives 1.5.
                           float sx = static_cast<float>(w) / rect.width;
                           float sy = static_cast<float>(h) / rect.height;
                           for (size_t k = 0; k + 3 < mesh_.vertices.size(); k += 4) {
                               const MeshVertex &lo = mesh_.vertices[k],
                                                &hi = mesh_.vertices[k + 2];
                               int sx0 = static_cast<int>(std::lround(lo.uv.x * src->w));
                               int sx1 = static_cast<int>(std::lround(hi.uv.x * src->w));
                               int sy0 = static_cast<int>(std::lround((1 - hi.uv.y) * src->h));
                               int sy1 = static_cast<int>(std::lround((1 - lo.uv.y) * src->h));
                               // Both edges of a piece are rounded from its mesh positions, so
                               // neighbours sharing an edge meet with no gap or overlap.
                               int dx0 = static_cast<int>(std::lround((lo.pos.x - rect.x) * sx));
                               int dx1 = static_cast<int>(std::lround((hi.pos.x - rect.x) * sx));
                               // Rows are counted from the rect's top edge, because surface rows
                               // run downwards while the mesh's y runs up.
                               int dy0 = static_cast<int>(
                                   std::lround((rect.y + rect.height - hi.pos.y) * sy));
                               int dy1 = static_cast<int>(
                                   std::lround((rect.y + rect.height - lo.pos.y) * sy));
                               SDL_Rect from{sx0, sy0, sx1 - sx0, sy1 - sy0};
                               SDL_Rect to{dx0, dy0, dx1 - dx0, dy1 - dy0};
                               // Borders that round to no pixels at all are skipped.
                               if (from.w > 0 && from.h > 0 && to.w > 0 && to.h > 0)
                                   SDL_BlitScaled(src, &from, out, &to);
                           }
                       }
                       SDL_FreeSurface(src);
                       return out;
                   })
        .texture;
}

SDL_Texture* Renderer::DotTexture() {
    return Texture("#dot", [] { return MakeDot(); }).texture;
}

void Renderer::SetTexture(SDL_Texture* texture) {
    if (texture == batchTexture_) return;
    // One batch can have only one texture, so the queued triangles go out under the old one. A
    // null texture stands for plain coloured triangles.
    Flush();
    batchTexture_ = texture;
}

void Renderer::AddVertex(Vec2 p, Vec2 uv, const SDL_Color& color) {
    vertices_.push_back({{p.x, p.y}, color, {uv.x, uv.y}});
}

void Renderer::Flush() {
    // With nothing queued the clear is left waiting, which gives Quad the chance to drop it when a
    // fill covers the viewport.
    if (!indices_.empty()) {
        ClearNow();
        SDL_RenderGeometry(target_, batchTexture_, vertices_.data(),
                           static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
        sdlPending_ = true;
        ++stats_.drawCalls;
    }
    // Emptied together, since the indices count from the start of this vertex list.
    vertices_.clear();
    indices_.clear();
}

void Renderer::Sweep() {
    long cutoff = frame_ - kKeepFrames;
    for (auto& [texture, soft] : soft_) {
        auto old = [&](const SoftTexture::Scaled& s) {
            // Scaled copies go much sooner than textures: at frame 120, one last used at frame 80
            // is dropped. The same test clears out sizes that were noted but not asked for again.
            return s.lastUsed < frame_ - kKeepScaledFrames;
        };
        soft.scaled.erase(std::remove_if(soft.scaled.begin(), soft.scaled.end(), old),
                          soft.scaled.end());
        soft.asked.erase(std::remove_if(soft.asked.begin(), soft.asked.end(), old),
                         soft.asked.end());
    }
    // Meshes go when unused for long or when their text no longer exists.
    for (auto it = textMeshes_.begin(); it != textMeshes_.end();)
        it = it->second.lastUsed < cutoff || !it->second.owner ? textMeshes_.erase(it) : ++it;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.lastUsed < cutoff) {
            // Text meshes drawn lately may share a run's texture: they let go of it.
            for (auto& [text, m] : textMeshes_)
                std::replace(m.segmentTextures.begin(), m.segmentTextures.end(), &it->second,
                             static_cast<CachedTexture*>(nullptr));
            // Both tables are keyed by the pointer. SDL may hand the same address to a later
            // texture, which would then inherit the wrong entries.
            opaque_.erase(it->second.texture);
            soft_.erase(it->second.texture);
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
