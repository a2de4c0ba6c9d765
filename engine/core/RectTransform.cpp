/*
 * Derives an object's rectangle, position and world transform from its own placement fields and
 * its parent's, and caches nothing. Getters run LayoutRect against the parent's rectangle or chain
 * the transforms up the tree. Setters work the same relations backwards to find the stored field,
 * so the result fits the parent as it stands at that moment.
 */
#include "engine/core/RectTransform.h"

#include "engine/core/SceneObject.h"

namespace engine {

Rect RectTransform::ParentRect() const {
    SceneObject* parent = owner_->Parent();
    // With no parent the rectangle is empty at the origin, so anchors add nothing and the size
    // equals the size delta.
    return parent ? parent->rect().rect() : Rect{};
}

Affine2 RectTransform::ParentToWorld() const {
    SceneObject* parent = owner_->Parent();
    return parent ? parent->rect().LocalToWorld() : Affine2{};
}

Rect RectTransform::rect() const {
    return LayoutRect(ParentRect(), p_).localRect;
}

void RectTransform::SetSize(Vec2 size) {
    Rect parent = ParentRect();
    Vec2 anchorsSpan = (p_.anchorMax - p_.anchorMin).Scale(parent.Size());
    p_.sizeDelta = size - anchorsSpan;
}

// The upper-right corner stays put: at pivot 0.5, raising the offset from 0 to 10 takes 10 off the
// size delta and adds 5 to the position, which leaves offsetMax unchanged.
void RectTransform::SetOffsetMin(Vec2 v) {
    Vec2 delta = v - offsetMin();
    p_.sizeDelta -= delta;
    p_.anchoredPosition += delta.Scale(Vec2{1, 1} - p_.pivot);
}

void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 delta = v - offsetMax();
    p_.sizeDelta += delta;
    p_.anchoredPosition += delta.Scale(p_.pivot);
}

Vec3 RectTransform::localPosition() const {
    return {LayoutRect(ParentRect(), p_).pivotPosition, depth_};
}

void RectTransform::SetLocalPosition(Vec3 v) {
    Vec2 anchorPoint = LayoutRect(ParentRect(), p_).anchorPoint;
    p_.anchoredPosition = v.xy() - anchorPoint;
    depth_ = v.z;
}

Affine2 RectTransform::LocalToWorld() const {
    Vec3 lp = localPosition();
    return ParentToWorld() * Affine2::TRS(lp.xy(), rotation_, {scale_.x, scale_.y});
}

Vec3 RectTransform::position() const {
    // Depth is this object's own, not summed over its parents.
    return {ParentToWorld().Apply(localPosition().xy()), depth_};
}

void RectTransform::SetPosition(Vec3 world) {
    Vec2 local = ParentToWorld().Inverse().Apply(world.xy());
    SetLocalPosition({local, world.z});
}

float RectTransform::rotation() const {
    return LocalToWorld().RotationDegrees();
}

void RectTransform::SetRotation(float worldDegrees) {
    rotation_ = worldDegrees - ParentToWorld().RotationDegrees();
}

Vec3 RectTransform::TransformPoint(Vec3 local) const {
    return {LocalToWorld().Apply(local.xy()), local.z + depth_};
}

Vec3 RectTransform::InverseTransformPoint(Vec3 world) const {
    return {WorldToLocal().Apply(world.xy()), world.z - depth_};
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
    Rect r = rect();
    Affine2 m = LocalToWorld();
    return {Vec3{m.Apply({r.x, r.y})}, Vec3{m.Apply({r.x, r.y + r.height})},
            Vec3{m.Apply({r.x + r.width, r.y + r.height})}, Vec3{m.Apply({r.x + r.width, r.y})}};
}

void RectTransform::SetLocalToWorld(const Affine2& world) {
    Affine2 local = ParentToWorld().Inverse() * world;
    // A mirrored transform has a negative determinant, which comes out as a negative y scale.
    Vec2 s = local.ScaleFactors();
    rotation_ = local.RotationDegrees();
    scale_ = {s.x, s.y, scale_.z};
    SetLocalPosition({Vec2{local.tx, local.ty}, depth_});
}

}  // namespace engine
