#pragma once
// The root of a UI tree, with its scaler. The canvas's own rectangle is the
// screen measured in reference units (the design is 1080 x 1920 portrait),
// and its transform maps those units onto the main camera's world, so a
// child laid out for 1080 x 1920 fills any screen of the same aspect.
//
// Scaling blends between matching the reference width and the reference
// height (`matchWidthOrHeight`, 0 = width, 1 = height) in log space, so the
// canvas never squashes: on a wider screen the canvas grows wider.
//
// A screen-size change goes through ScreenSizeChanged(): every canvas resizes,
// the frame is marked dirty, and the listeners of OnScreenSizeChanged run (the
// game raises its own screen-size event from there).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TemplateFields.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Canvas : public Component {
public:
    static constexpr Vec2 kReferenceResolution{1080, 1920};

    // The design size the layout is made for.
    Vec2 referenceResolution() const { return reference_; }
    void SetReferenceResolution(Vec2 size);
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match);
    // Canvases draw (and take the pointer) in this order, lowest first;
    // equal orders keep scene order.
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);

    // Screen pixels per canvas unit.
    float scaleFactor() const { return scale_; }
    // The factor a canvas of design size `reference` and match `match` has
    // on a screen of `screen` pixels: 2 raised to the blend of the width's
    // and the height's log2 ratios by `match` clamped to 0..1 (NaN reads as
    // 0.5); 1 when either size has no area.
    static float ScaleFactorFor(Vec2 screen, Vec2 reference, float match);
    // The canvas's size in canvas units.
    Vec2 size() const;
    // Screen pixels (y up) to a point in the canvas root's local space, and back.
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 canvas) const;
    // Re-reads the camera's screen size and places the canvas root (also done
    // on enable and by ScreenSizeChanged). A canvas nested in another is left
    // to its parent's layout.
    void Refresh();

    // Every enabled canvas, in drawing order.
    static std::vector<Canvas*> All();

    // The part of the screen free of notches and bars, in pixels (y up).
    // Defaults to the whole screen.
    static Rect SafeArea();
    static void SetSafeArea(const Rect& pixels);
    // Clears a set safe area so it follows the whole screen again (tests, desktop).
    static void ResetSafeArea();

    // The window's size changed: the main camera takes `pixels`, every canvas
    // resizes, the frame is marked dirty, then the listeners run.
    static void ScreenSizeChanged(Vec2 pixels);
    static UiEvent<Vec2>& OnScreenSizeChanged();

    // Takes the fields a template gives this component.
    void ReadFields(const TemplateFields& f) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vec2 reference_ = kReferenceResolution;
    float match_ = 0.5f;
    int sortingOrder_ = 0;
    float scale_ = 1;
};

}  // namespace engine
