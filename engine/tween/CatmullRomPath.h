#pragma once
// A smooth path through points (a Catmull-Rom spline, in 3-D), walked at an
// even speed: the length of every segment is measured on `subdivisions`
// pieces, and progress along the path is progress along that length.

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class CatmullRomPath {
public:
    CatmullRomPath() = default;
    CatmullRomPath(std::vector<Vec3> points, int subdivisions = 10);

    // The point at progress p (0: the first point, 1: the last).
    Vec3 At(float p) const;
    float Length() const { return lengths_.empty() ? 0 : lengths_.back(); }

private:
    // The point at `t` (0..1) along segment `i`.
    Vec3 Point(size_t segment, float t) const;

    std::vector<Vec3> points_;
    int subdivisions_ = 10;
    std::vector<float> lengths_;  // path length up to each sample, first 0
};

}  // namespace engine
