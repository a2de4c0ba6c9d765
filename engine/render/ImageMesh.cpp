/*
 * Turns an image's type, fill and border settings into textured triangles. BuildImageMesh empties
 * the output mesh and picks one route: a rounded nine-quad grid, a sliced grid, a fill, or a
 * single quad. The helpers only append, through Mesh::AddQuad for rectangles and AddSector for
 * radial fills, and index from the current vertex count, so several shapes can share one mesh.
 * Positions and texture coordinates are cut together, so a partial fill reveals part of the sprite
 * instead of squeezing it.
 */
#include "engine/render/ImageMesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Gives `p` as a fraction of the rectangle; a side without length yields 0 instead of a division
// by zero.
Vec2 UvOf(const Rect& rect, Vec2 p) {
    return {rect.width > 0 ? (p.x - rect.x) / rect.width : 0,
            rect.height > 0 ? (p.y - rect.y) / rect.height : 0};
}

// Where a ray from `c` (inside or on `rect`) at `deg` leaves the rectangle.
Vec2 Exit(const Rect& rect, Vec2 c, float deg) {
    // Measures the distance along the ray to each side it heads for and keeps the shortest. In a
    // 100 x 50 rectangle from its centre at 45 degrees, the right side is about 70.7 away and the
    // top 35.4, so the ray leaves at (75, 50). The 1e-6 limits skip sides the ray runs parallel
    // to, which also absorbs the rounding of cos(90 degrees).
    float dx = std::cos(deg * kPi / 180), dy = std::sin(deg * kPi / 180);
    float t = 1e30f;
    if (dx > 1e-6f) t = std::min(t, (rect.x + rect.width - c.x) / dx);
    if (dx < -1e-6f) t = std::min(t, (rect.x - c.x) / dx);
    if (dy > 1e-6f) t = std::min(t, (rect.y + rect.height - c.y) / dy);
    if (dy < -1e-6f) t = std::min(t, (rect.y - c.y) / dy);
    if (t > 1e29f) t = 0;
    return {c.x + dx * t, c.y + dy * t};
}

// Image aspect kept inside `rect`, centred.
Rect Fit(const Rect& rect, Vec2 sprite) {
    // Without a usable size there is no aspect to keep, so the rectangle comes back unchanged.
    // Otherwise the longer direction is trimmed: a square sprite in 200 x 100 becomes 100 x 100,
    // moved right by 50.
    if (sprite.x <= 0 || sprite.y <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
    float want = sprite.x / sprite.y, have = rect.width / rect.height;
    if (have > want) {
        float w = rect.height * want;
        return {rect.x + (rect.width - w) / 2, rect.y, w, rect.height};
    }
    float h = rect.width / want;
    return {rect.x, rect.y + (rect.height - h) / 2, rect.width, h};
}

// Needs a sprite with a nonzero size, since the texture cuts divide by it; BuildImageMesh checks
// that first.
void AddSliced(const Image& image, const Rect& r, Vec2 sprite, Mesh& out) {
    const SpriteBorder& b = image.border();
    float ppu = image.pixelsPerUnitMultiplier() > 0 ? image.pixelsPerUnitMultiplier() : 1;
    // The multiplier scales only the drawn border, not the part of the sprite it shows. A 20 pixel
    // border with multiplier 2 is 10 units wide, yet on a 100 pixel sprite it still covers 0 to
    // 0.2 of the texture.
    float l = b.left / ppu, rt = b.right / ppu, bt = b.bottom / ppu, tp = b.top / ppu;
    // Borders wider than the rectangle shrink together, as the sprite would.
    if (l + rt > r.width && l + rt > 0) {
        // Both borders shrink by the same factor, so their ratio holds: 30 + 30 in a width of 40
        // become 20 + 20 and nothing is left for the middle.
        float k = r.width / (l + rt);
        l *= k;
        rt *= k;
    }
    if (bt + tp > r.height && bt + tp > 0) {
        float k = r.height / (bt + tp);
        bt *= k;
        tp *= k;
    }
    float xs[4] = {r.x, r.x + l, r.x + r.width - rt, r.x + r.width};
    float ys[4] = {r.y, r.y + bt, r.y + r.height - tp, r.y + r.height};
    float us[4] = {0, b.left / sprite.x, 1 - b.right / sprite.x, 1};
    float vs[4] = {0, b.bottom / sprite.y, 1 - b.top / sprite.y, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !image.fillCenter()) continue;
            // Cells without area are dropped, such as the left column when the left border is 0.
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            out.AddQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]},
                        {us[i + 1], vs[j + 1]});
        }
}

void AddFilled(const Image& image, const Rect& r, Mesh& out) {
    float amount = image.fillAmount();
    if (amount <= 0) return;
    int origin = image.fillOrigin();
    bool cw = image.fillClockwise();
    switch (image.fillMethod()) {
        case Image::FillMethod::Horizontal: {
            float w = r.width * amount;
            // Filling from the right moves the start instead of mirroring: width 200 at amount
            // 0.25 gives x from 150 to 200 and texture 0.75 to 1.
            float x0 = origin == Image::Right ? r.x + r.width - w : r.x;
            out.AddQuad({x0, r.y}, {x0 + w, r.y + r.height}, UvOf(r, {x0, r.y}),
                        UvOf(r, {x0 + w, r.y + r.height}));
            return;
        }
        case Image::FillMethod::Vertical: {
            float h = r.height * amount;
            float y0 = origin == Image::Top ? r.y + r.height - h : r.y;
            out.AddQuad({r.x, y0}, {r.x + r.width, y0 + h}, UvOf(r, {r.x, y0}),
                        UvOf(r, {r.x + r.width, y0 + h}));
            return;
        }
        case Image::FillMethod::Radial90: {
            // Centre on a corner: 0 lower-left, 1 upper-left, 2 upper-right, 3 lower-right.
            static constexpr float kFrom[4] = {0, -90, 180, 90};
            Vec2 corners[4] = {{r.x, r.y},
                               {r.x, r.y + r.height},
                               {r.x + r.width, r.y + r.height},
                               {r.x + r.width, r.y}};
            // Masking with 3 keeps the table index within 0 to 3 for any origin value.
            float lo = kFrom[origin & 3], sweep = 90 * amount;
            // A clockwise fill starts at the high end and grows downwards, because AddSector only
            // takes rising angles. At amount 0.5 from the lower left it covers 45 to 90 degrees,
            // the other direction 0 to 45.
            if (cw)
                AddSector(r, corners[origin & 3], lo + 90 - sweep, lo + 90, out);
            else
                AddSector(r, corners[origin & 3], lo, lo + sweep, out);
            return;
        }
        case Image::FillMethod::Radial180: {
            // Centre on an edge: 0 bottom, 1 left, 2 top, 3 right.
            static constexpr float kFrom[4] = {0, -90, 180, 90};
            Vec2 c = r.Center();
            Vec2 centres[4] = {{c.x, r.y}, {r.x, c.y}, {c.x, r.y + r.height}, {r.x + r.width, c.y}};
            float lo = kFrom[origin & 3], sweep = 180 * amount;
            if (cw)
                AddSector(r, centres[origin & 3], lo + 180 - sweep, lo + 180, out);
            else
                AddSector(r, centres[origin & 3], lo, lo + sweep, out);
            return;
        }
        case Image::FillMethod::Radial360: {
            // Starts at the bottom, left, top or right of the centre.
            static constexpr float kStart[4] = {-90, 180, 90, 0};
            // Here the table holds the start direction itself. From the top, clockwise at amount
            // 0.25, the sweep runs from 0 to 90 degrees, the upper right quarter.
            float start = kStart[origin & 3], sweep = 360 * amount;
            if (cw)
                AddSector(r, r.Center(), start - sweep, start, out);
            else
                AddSector(r, r.Center(), start, start + sweep, out);
            return;
        }
    }
}

}  // namespace

void Mesh::AddQuad(Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1) {
    // Indices count from the vertices already present, so the quad can follow other shapes. The
    // corners go lower left, upper left, upper right, lower right, and both triangles share the
    // diagonal from 0 to 2.
    int base = static_cast<int>(vertices.size());
    vertices.push_back({{p0.x, p0.y}, {uv0.x, uv0.y}});
    vertices.push_back({{p0.x, p1.y}, {uv0.x, uv1.y}});
    vertices.push_back({{p1.x, p1.y}, {uv1.x, uv1.y}});
    vertices.push_back({{p1.x, p0.y}, {uv1.x, uv0.y}});
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

void AddSector(const Rect& rect, Vec2 center, float from, float to, Mesh& out) {
    // Written as a negation so that a NaN angle is rejected as well as an empty sweep.
    if (!(to > from)) return;
    to = std::min(to, from + 360);
    // Boundary points: the start, every corner strictly inside the sweep, the end.
    std::vector<std::pair<float, Vec2>> edge;
    edge.push_back({from, Exit(rect, center, from)});
    Vec2 corners[4] = {{rect.x, rect.y},
                       {rect.x + rect.width, rect.y},
                       {rect.x + rect.width, rect.y + rect.height},
                       {rect.x, rect.y + rect.height}};
    // Corners within the sweep must become fan points, or the triangles would cut straight across
    // them. From the centre of a square, 0 to 90 degrees gives the right edge's middle, the upper
    // right corner and the top edge's middle: two triangles.
    for (Vec2 k : corners) {
        Vec2 d = k - center;
        // A corner that is the centre itself has no direction and is already the fan's hub.
        if (std::abs(d.x) < 1e-4f && std::abs(d.y) < 1e-4f) continue;
        // atan2 gives -180 to 180, so the angle is shifted into the turn that begins just after
        // `from`. A corner exactly on the start direction lands on from + 360 and is left out, as
        // the start point already covers it.
        float a = std::atan2(d.y, d.x) * 180 / kPi;
        while (a <= from) a += 360;
        while (a > from + 360) a -= 360;
        if (a < to) edge.push_back({a, k});
    }
    edge.push_back({to, Exit(rect, center, to)});
    // Only the corners are sorted; the first and last entries must stay put as the sweep's ends.
    std::sort(edge.begin() + 1, edge.end() - 1,
              [](const auto& a, const auto& b) { return a.first < b.first; });
    int base = static_cast<int>(out.vertices.size());
    out.vertices.push_back({center, UvOf(rect, center)});
    for (auto& [angle, p] : edge) out.vertices.push_back({p, UvOf(rect, p)});
    for (int i = 1; i + 1 < static_cast<int>(edge.size()) + 1; ++i) {
        out.indices.push_back(base);
        out.indices.push_back(base + i);
        out.indices.push_back(base + i + 1);
    }
}

float RoundedRadius(const Image& image, const Rect& rect, bool hasSprite) {
    if (hasSprite || image.type() != Image::Type::Simple || image.cornerRadius() <= 0) return 0;
    // Half the shorter side is the limit so that opposite corners cannot overlap. A radius of 30
    // on 100 x 40 becomes 20, and the middle row then has no height and is skipped.
    return std::min({image.cornerRadius(), rect.width / 2, rect.height / 2});
}

// `out` is cleared before the size check, so an empty rectangle leaves an empty mesh and not the
// previous one.
void BuildImageMesh(const Image& image, const Rect& rect, Vec2 spriteSize, Mesh& out) {
    out.Clear();
    if (rect.width <= 0 || rect.height <= 0) return;
    bool hasSprite = spriteSize.x > 0 && spriteSize.y > 0;
    if (float r = RoundedRadius(image, rect, hasSprite); r > 0) {
        float xs[4] = {rect.x, rect.x + r, rect.x + rect.width - r, rect.x + rect.width};
        float ys[4] = {rect.y, rect.y + r, rect.y + rect.height - r, rect.y + rect.height};
        const float uv[4] = {0, 0.5f, 0.5f, 1};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
                    out.AddQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {uv[i], uv[j]},
                                {uv[i + 1], uv[j + 1]});
        return;
    }
    switch (image.type()) {
        case Image::Type::Sliced:
            // Without a sprite or without borders there is nothing to slice, and the image falls
            // through to the single quad below.
            if (hasSprite && !image.border().IsZero()) {
                AddSliced(image, rect, spriteSize, out);
                return;
            }
            break;
        case Image::Type::Filled:
            AddFilled(image, image.preserveAspect() && hasSprite ? Fit(rect, spriteSize) : rect,
                      out);
            return;
        default:
            break;
    }
    // Of the types that reach this point, only Simple keeps the sprite's aspect; a sliced image
    // without borders stretches over the whole rectangle.
    Rect r = image.type() == Image::Type::Simple && image.preserveAspect() && hasSprite
                 ? Fit(rect, spriteSize)
                 : rect;
    out.AddQuad(r.Min(), r.Max(), {0, 0}, {1, 1});
}

}  // namespace engine
