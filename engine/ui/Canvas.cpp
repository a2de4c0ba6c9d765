/*
 * Sizes and places root canvases so that their units map onto the main camera's screen, and keeps
 * the list and order of the active ones. Setters, enabling and screen-size changes all lead to
 * Refresh, which reads the camera, derives the scale and writes the root's transform. The safe
 * area and the screen-size event are static state shared by all canvases.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/UiFields.h"

namespace engine {

namespace {

// Empty until SetSafeArea is called; while it is empty, SafeArea follows the camera's current
// screen size.
std::optional<Rect>& SetSafe() {
    static std::optional<Rect> safe;
    return safe;
}

void CollectCanvases(SceneObject* o, std::vector<Canvas*>& out) {
    if (!o->activeInHierarchy()) return;
    if (auto* c = o->GetComponent<Canvas>(); c && c->IsActiveAndEnabled()) {
        out.push_back(c);
        return;  // a canvas nested in this one draws as part of it
    }
    for (int i = 0; i < o->ChildCount(); ++i) CollectCanvases(o->Child(i), out);
}

float ClampedMatch(float match) {
    return match == match ? std::clamp(match, 0.0f, 1.0f) : 0.5f;  // NaN reads as the middle
}

}  // namespace

void Canvas::SetReferenceResolution(Vec2 size) {
    // Written as a negated test so that NaN, which fails every comparison, is refused along with
    // zero and negative sizes.
    if (!(size.x > 0 && size.y > 0)) {
        LogWarning("Canvas: reference resolution must be positive; keeping the old one");
        return;
    }
    reference_ = size;
    Refresh();
}

void Canvas::SetMatchWidthOrHeight(float match) {
    match_ = ClampedMatch(match);
    Refresh();
}

float Canvas::ScaleFactorFor(Vec2 screen, Vec2 reference, float match) {
    if (!(screen.x > 0 && screen.y > 0 && reference.x > 0 && reference.y > 0)) return 1;
    const float logW = std::log2(screen.x / reference.x);
    const float logH = std::log2(screen.y / reference.y);
    // For a 2160 x 1920 screen, a 1080 x 1920 reference and match 0.5, logW is 1 and logH is 0, so
    // the blend is 0.5 and the factor about 1.41. At match 0 it would be 2, at match 1 it would be
    // 1.
    return std::exp2(logW + (logH - logW) * ClampedMatch(match));
}

void Canvas::SetSortingOrder(int order) {
    sortingOrder_ = order;
    Engine::Get().MarkDirty();
}

Vec2 Canvas::size() const {
    return Object()->rect().size();
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const {
    Vec3 world = Engine::Get().MainCamera().ScreenToWorld({screen.x, screen.y, 0});
    return Object()->rect().WorldToLocal().Apply(world.xy());
}

Vec2 Canvas::CanvasToScreen(Vec2 canvas) const {
    Vec2 world = Object()->rect().LocalToWorld().Apply(canvas);
    return Engine::Get().MainCamera().WorldToScreen({world.x, world.y, 0});
}

void Canvas::Refresh() {
    if (!Object()) return;
    // A canvas inside another is laid out by its parent like any object.
    if (Object()->Parent() && Object()->Parent()->GetComponentInParent<Canvas>()) return;
    const Camera& cam = Engine::Get().MainCamera();
    Vec2 screen = cam.ScreenSize();
    if (!(screen.x > 0 && screen.y > 0)) {
        LogWarning("Canvas: screen has no size; canvas left as it was");
        return;
    }
    scale_ = ScaleFactorFor(screen, reference_, match_);
    RectTransform& rt = Object()->rect();
    rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt.SetPivot({0.5f, 0.5f});
    rt.SetAnchoredPosition({0, 0});
    // Dividing by the scale gives the screen in canvas units: 2160 x 3840 pixels at scale 2 make a
    // 1080 x 1920 canvas.
    rt.SetSizeDelta(screen / scale_);
    // Canvas units times scale_ are pixels, and those times UnitsPerPixel are world units, so the
    // rectangle covers the camera's view exactly once.
    float k = scale_ * cam.UnitsPerPixel();
    rt.SetLocalScale({k, k, 1});
    rt.SetLocalRotation(0);
    Engine::Get().MarkDirty();
}

std::vector<Canvas*> Canvas::All() {
    std::vector<Canvas*> out;
    Engine& e = Engine::Get();
    for (int i = 0; i < e.RootCount(); ++i) CollectCanvases(e.Root(i), out);
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder_ < b->sortingOrder_; });
    return out;
}

Rect Canvas::SafeArea() {
    if (SetSafe()) return *SetSafe();
    Vec2 s = Engine::Get().MainCamera().ScreenSize();
    return {0, 0, s.x, s.y};
}

void Canvas::SetSafeArea(const Rect& pixels) {
    SetSafe() = pixels;
}
void Canvas::ResetSafeArea() {
    SetSafe().reset();
}

void Canvas::ScreenSizeChanged(Vec2 pixels) {
    if (!(pixels.x > 0 && pixels.y > 0)) {
        LogWarning("Canvas: ignored a screen size without area");
        return;
    }
    // The camera comes first because Refresh reads the screen size from it. The listeners come
    // last so that they find the canvases already resized.
    Engine::Get().MainCamera().SetScreenSize(pixels);
    for (Canvas* c : All()) c->Refresh();
    Engine::Get().MarkDirty();
    OnScreenSizeChanged().Invoke(pixels);
}

UiEvent<Vec2>& Canvas::OnScreenSizeChanged() {
    static UiEvent<Vec2> event;
    return event;
}

void Canvas::OnEnable() {
    Refresh();
}
void Canvas::OnDisable() {
    Engine::Get().MarkDirty();
}

void Canvas::ReadFields(const TemplateFields& f) {
    Vec2 reference = reference_;
    if (f.Read("referenceResolution", reference)) SetReferenceResolution(reference);
    // Runs even when the field is absent, passing the current match, so the last Refresh here sees
    // both the new reference and the match.
    SetMatchWidthOrHeight(f.Get("matchWidthOrHeight", match_));
    sortingOrder_ = f.Get("sortingOrder", sortingOrder_);
}

}  // namespace engine
