/*
 * Measures the curve once in the constructor, as a running table of chord lengths between sampled
 * points. At then turns progress into a distance, searches the table for it and hands the matching
 * segment and local parameter to Point. The table and the points must stay in step, since a table
 * index is decoded back into a segment.
 */
#include "engine/tween/CatmullRomPath.h"

#include <algorithm>

namespace engine {

CatmullRomPath::CatmullRomPath(std::vector<Vec3> points, int subdivisions)
    : points_(std::move(points)), subdivisions_(std::max(1, subdivisions)) {
    if (points_.size() < 2) return;
    const size_t segments = points_.size() - 1;
    lengths_.reserve(segments * subdivisions_ + 1);
    lengths_.push_back(0);
    Vec3 last = points_.front();
    for (size_t s = 0; s < segments; ++s) {
        for (int k = 1; k <= subdivisions_; ++k) {
            Vec3 p = Point(s, static_cast<float>(k) / subdivisions_);
            lengths_.push_back(lengths_.back() + (p - last).Length());
            last = p;
        }
    }
}

// Needs i + 1 to be a valid index. At either end of the path the missing neighbour is replaced by
// the end point itself.
Vec3 CatmullRomPath::Point(size_t i, float t) const {
    const size_t n = points_.size();
    const Vec3& p0 = points_[i == 0 ? 0 : i - 1];
    const Vec3& p1 = points_[i];
    const Vec3& p2 = points_[i + 1];
    const Vec3& p3 = points_[std::min(i + 2, n - 1)];
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 +
            (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
           0.5f;
}

Vec3 CatmullRomPath::At(float p) const {
    if (points_.empty()) return {};
    if (points_.size() == 1 || Length() <= 0) return p < 1 ? points_.front() : points_.back();
    if (p <= 0) return points_.front();
    if (p >= 1) return points_.back();
    const float d = p * Length();
    auto it = std::upper_bound(lengths_.begin(), lengths_.end(), d);
    const size_t sample = std::clamp<size_t>(it - lengths_.begin(), 1, lengths_.size() - 1);
    const float a = lengths_[sample - 1], b = lengths_[sample];
    const float f = b > a ? (d - a) / (b - a) : 0;
    // Each segment owns subdivisions_ table steps: with 10, sample 14 gives segment 1 and t = (3 +
    // f) / 10.
    const size_t segment = (sample - 1) / subdivisions_;
    const float t = (static_cast<float>((sample - 1) % subdivisions_) + f) / subdivisions_;
    return Point(segment, t);
}

}  // namespace engine
