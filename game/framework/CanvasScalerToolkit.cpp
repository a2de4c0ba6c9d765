/*
 * Answers each scale question by narrowing it to a simpler one: an object to its nearest canvas
 * above, a canvas to its design size and match, and those to the main camera's screen. The formula
 * itself stays in engine::Canvas, so a change there carries over to these results.
 */
#include "game/framework/CanvasScalerToolkit.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"

namespace CanvasScalerToolkit {

float ComputeScaleFactor(engine::Vec2 screen, engine::Vec2 referenceResolution,
                         float matchWidthOrHeight) {
    return engine::Canvas::ScaleFactorFor(screen, referenceResolution, matchWidthOrHeight);
}

float ComputeScaleFactor(engine::Vec2 referenceResolution, float matchWidthOrHeight) {
    return ComputeScaleFactor(engine::Engine::Get().MainCamera().ScreenSize(), referenceResolution,
                              matchWidthOrHeight);
}

float ComputeCanvasScalerScaleFactor(const engine::Canvas* scaler) {
    return scaler ? ComputeScaleFactor(scaler->referenceResolution(), scaler->matchWidthOrHeight())
                  : 1.0f;
}

float ComputeCanvasScalerScaleFactor(const engine::SceneObject* transform) {
    // The search starts at the parent, so a canvas on the object itself does not count; a root
    // object ends up with 1.
    return ComputeCanvasScalerScaleFactor(
        transform ? FindInParents<engine::Canvas>(transform->Parent()) : nullptr);
}

}  // namespace CanvasScalerToolkit
