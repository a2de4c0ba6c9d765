#pragma once
// The triangles an image is drawn with, in its local space (canvas units,
// y up): one quad when simple, nine when sliced, a clipped quad or a fan of
// triangles when filled. Texture coordinates run 0..1 over the sprite with
// (0, 0) at its lower-left corner.

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"

namespace engine {

struct MeshVertex {
    Vec2 pos;
    Vec2 uv;
};

// Triangles as a vertex list and index triples.
struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;
    void Clear() {
        vertices.clear();
        indices.clear();
    }
    // An axis-aligned quad from corner p0 to p1 showing uv0..uv1.
    void AddQuad(Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1);
};

// Builds `image`'s triangles for its rectangle `rect`; `spriteSize` is the
// sprite's size in sprite pixels (zero for a plain colour).
void BuildImageMesh(const Image& image, const Rect& rect, Vec2 spriteSize, Mesh& out);

// The corner radius a plain-colour image is drawn with in `rect` (canvas
// units): its own, at most half the shorter side; 0 for square corners or a
// sprite. A rounded image is nine quads over a disc texture: each corner a
// quarter of the disc, the edges and the middle its opaque centre.
float RoundedRadius(const Image& image, const Rect& rect, bool hasSprite);

// The part of `rect` swept from `center` between the angles `from` and `to`
// (degrees, counter-clockwise, to >= from, at most 360 apart), as a fan of
// triangles with texture coordinates spanning the rectangle.
void AddSector(const Rect& rect, Vec2 center, float from, float to, Mesh& out);

}  // namespace engine
