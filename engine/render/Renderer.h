#pragma once
// Draws the scene's canvases through an SDL renderer: the window's, or a
// software one on a surface for screenshots. Objects are drawn in tree order
// (canvases by sorting order), each image and text as textured triangles,
// with canvas-group alpha, rect-mask clipping, rotation and scale; with the
// software renderer, upright quads are blitted instead (by SoftBlit when the
// surface is known), which costs a fraction of SDL's triangle filling.
// Sprites and text runs become textures once and are reused while they keep
// being drawn; unchanged texts are not laid out again.

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"
#include "engine/render/ImageMesh.h"
#include "engine/render/SoftBlit.h"
#include "engine/render/TextLayout.h"

namespace engine {

class SceneObject;
class Image;
class Text;
class ParticleSystem;

class Renderer {
public:
    // Draws into `target` (not owned), whose viewport is the main camera's screen.
    explicit Renderer(SDL_Renderer* target);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears to `background` and draws every canvas.
    void DrawFrame(const Color& background = Color::Black());
    // Draws one subtree as it looks within the frame (its groups and masks
    // above still apply), without clearing.
    void DrawTree(const SceneObject* root);
    // Frees every texture and text cache (sprite files changed).
    void ClearCaches();
    // The surface a software `target` draws into, when it is known (null:
    // not known). Upright pictures are then blitted straight into it, far
    // faster than SDL's software renderer draws them; textures made before
    // the surface was known keep going through SDL.
    void SetCanvas(SDL_Surface* surface);

    // What the last frame cost.
    struct Stats {
        int drawCalls = 0;
        int triangles = 0;
        int texturesMade = 0;
    };
    const Stats& stats() const { return stats_; }

private:
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        long lastUsed = 0;
    };
    // A texture's pixels for the software canvas, with copies of parts of it
    // scaled to the sizes they are drawn at, so that every blit is unscaled.
    struct SoftTexture {
        struct Scaled {
            SDL_Rect from;
            SDL_Point size;
            SoftImage image;
            long lastUsed = 0;
        };
        SoftImage image;
        bool linear = false;  // scaled as SDL's linear filter scales
        std::vector<Scaled> scaled;
        // Sizes asked for once: a copy is made when the same one is asked
        // for again by the next frame, so a growing picture makes none.
        std::vector<Scaled> asked;
    };
    struct TextMesh {
        Weak<Text> owner;
        unsigned version = ~0u;
        Rect rect;
        Color color;
        int pixelSize = 0;
        float scale = 0;  // canvas pixels per unit it was made for
        int size = 0;     // the font size drawn (after best fit)
        std::shared_ptr<const TextBlock> block;
        std::vector<TextGlyphQuad> quads;
        std::vector<GlyphSource> sources;
        bool plain = true;  // no modifier moved or recoloured a character
        std::vector<std::pair<MeshVertex, MeshVertex>> segmentQuads;  // when plain
        std::vector<bool> segmentShown;
        std::vector<CachedTexture*> segmentTextures;  // entries of textures_, stable
        long lastUsed = 0;
    };

    void BeginFrame();
    void Walk(const SceneObject* object, float alpha, std::optional<Rect> clip);
    void DrawImage(const Image& image, const Affine2& toPixels, float alpha);
    void DrawText(const Text& text, const Affine2& toPixels, float alpha);
    void DrawParticles(const ParticleSystem& particles, const Affine2& toPixels, float alpha);
    // World to target pixels (y down).
    Affine2 WorldToPixels() const;
    // Textures by key, made on a miss by `make` (a surface, freed here).
    template <typename Make>
    CachedTexture& Texture(const std::string& key, Make&& make);
    SDL_Texture* SpriteTexture(const std::string& path, SDL_Point pixels, unsigned version);
    // A sliced image put together at its size on screen (software renderer).
    SDL_Texture* SlicedTexture(const Image& image, const Rect& rect, const Affine2& toPixels,
                               SDL_Point spritePixels, unsigned version);
    SDL_Texture* DotTexture();
    // An upright quad from `lo` to `hi` (local corners and texture coordinates).
    void Quad(SDL_Texture* texture, const Affine2& toPixels, const MeshVertex& lo,
              const MeshVertex& hi, const SDL_Color& color);
    // Draws `src` of `texture` at `dst` (target pixels of the viewport) onto
    // the canvas; false when it cannot yet, and SDL should.
    bool SoftCopy(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst,
                  const SDL_Color& color);
    // The canvas pixels a draw may touch: the viewport within the clip.
    SDL_Rect CanvasClip() const;
    // Batches triangles that share a texture and clip.
    void SetTexture(SDL_Texture* texture);
    void ApplyClip(const std::optional<Rect>& clip);
    void AddVertex(Vec2 pixel, Vec2 uv, const SDL_Color& color);
    void Flush();
    // The frame's clear, when it is still to be done.
    void ClearNow();
    void Sweep();

    SDL_Renderer* target_;
    bool software_ = false;
    Vec2 screen_;
    std::unordered_map<std::string, CachedTexture> textures_;
    std::unordered_map<const Text*, TextMesh> textMeshes_;
    std::unordered_set<SDL_Texture*> opaque_;  // textures without transparent pixels
    SDL_Surface* canvas_ = nullptr;            // set when SoftBlit can draw into it
    SDL_Rect viewport_{0, 0, 0, 0};
    bool sdlPending_ = false;         // SDL may hold draws not yet on the canvas
    std::optional<SDL_Color> clear_;  // the frame's clear, put off until a draw needs it
    std::unordered_map<SDL_Texture*, SoftTexture> soft_;
    SDL_Texture* batchTexture_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::optional<SDL_Rect> clip_;
    bool clipEmpty_ = false;
    Mesh mesh_;
    long frame_ = 0;
    Stats stats_;
};

}  // namespace engine
