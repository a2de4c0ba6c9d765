#include "game/framework/CanvasScalerToolkit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"

namespace CanvasScalerToolkit {

float ComputeScaleFactor(engine::Vec2 screen, engine::Vec2 referenceResolution,
                         float matchWidthOrHeight) {
    if (!(screen.x > 0 && screen.y > 0 && referenceResolution.x > 0 && referenceResolution.y > 0))
        return 1;
    const float match = matchWidthOrHeight == matchWidthOrHeight  // not NaN
                            ? std::clamp(matchWidthOrHeight, 0.0f, 1.0f)
                            : 0.5f;
    const float logW = std::log2(screen.x / referenceResolution.x);
    const float logH = std::log2(screen.y / referenceResolution.y);
    return std::exp2(logW + (logH - logW) * match);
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
    return ComputeCanvasScalerScaleFactor(
        transform ? FindInParents<engine::Canvas>(transform->Parent()) : nullptr);
}

}  // namespace CanvasScalerToolkit
