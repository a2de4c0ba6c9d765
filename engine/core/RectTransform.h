#pragma once
// The placement of a scene object: its rectangle on the canvas (anchors,
// pivot, anchored position, size) plus local scale, rotation and depth, and
// the conversions between local, world and screen space.
//
// The rectangle is computed on demand from the parent's by LayoutRect, so a
// parent that changes size moves and stretches its children at once.

#include <array>

#include "engine/core/Math.h"
#include "engine/core/RectLayout.h"

namespace engine {

class SceneObject;

class RectTransform {
public:
    explicit RectTransform(SceneObject* owner) : owner_(owner) {}

    // The raw placement fields.
    const RectPlacement& Placement() const { return p_; }
    void SetPlacement(const RectPlacement& p) { p_ = p; }

    Vec2 anchorMin() const { return p_.anchorMin; }
    Vec2 anchorMax() const { return p_.anchorMax; }
    Vec2 pivot() const { return p_.pivot; }
    Vec2 anchoredPosition() const { return p_.anchoredPosition; }
    Vec2 sizeDelta() const { return p_.sizeDelta; }
    void SetAnchorMin(Vec2 v) { p_.anchorMin = v; }
    void SetAnchorMax(Vec2 v) { p_.anchorMax = v; }
    void SetAnchors(Vec2 min, Vec2 max) {
        p_.anchorMin = min;
        p_.anchorMax = max;
    }
    // Changes the pivot without moving the rectangle's point of reference
    // (like the editor's raw pivot): the rectangle itself shifts.
    void SetPivot(Vec2 v) { p_.pivot = v; }
    void SetAnchoredPosition(Vec2 v) { p_.anchoredPosition = v; }
    void SetSizeDelta(Vec2 v) { p_.sizeDelta = v; }

    // Edge offsets: from the lower-left anchor to the lower-left corner, and
    // from the upper-right anchor to the upper-right corner.
    Vec2 offsetMin() const { return p_.anchoredPosition - p_.sizeDelta.Scale(p_.pivot); }
    Vec2 offsetMax() const {
        return p_.anchoredPosition + p_.sizeDelta.Scale(Vec2{1, 1} - p_.pivot);
    }
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);

    // The computed rectangle in local space (origin at the pivot) and its size.
    Rect rect() const;
    Vec2 size() const { return rect().Size(); }
    // Sets the size along the anchors' axes by adjusting the size delta.
    void SetSize(Vec2 size);

    // Local position: the pivot's place in the parent's local space, and depth.
    Vec3 localPosition() const;
    void SetLocalPosition(Vec3 v);
    Vec3 localScale() const { return scale_; }
    void SetLocalScale(Vec3 s) { scale_ = s; }
    // Rotation about the screen's axis, counter-clockwise in degrees, unbounded.
    float localRotation() const { return rotation_; }
    void SetLocalRotation(float degrees) { rotation_ = degrees; }

    // World space (see Camera for the world's scale).
    Affine2 LocalToWorld() const;
    Affine2 WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vec3 position() const;
    void SetPosition(Vec3 world);
    float rotation() const;
    void SetRotation(float worldDegrees);
    Vec2 lossyScale() const { return LocalToWorld().ScaleFactors(); }
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    // Corners in world space: lower-left, upper-left, upper-right, lower-right.
    std::array<Vec3, 4> WorldCorners() const;

    // Places the object so that its local-to-world transform becomes `world`
    // under its current parent (used to keep the world placement across a
    // change of parent; the scale may drift under skewed parents).
    void SetLocalToWorld(const Affine2& world);

private:
    Rect ParentRect() const;
    Affine2 ParentToWorld() const;

    SceneObject* owner_;
    RectPlacement p_;
    Vec3 scale_{1, 1, 1};
    float rotation_ = 0;
    float depth_ = 0;
};

}  // namespace engine
