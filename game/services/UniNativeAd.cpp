/*
 * Turns scene elements into screen rectangles with one camera and passes them to the base class,
 * which does the registration.
 */
#include "game/services/UniNativeAd.h"

#include "engine/core/Engine.h"

namespace ConfigUtility {

int UniNativeAd::RegisterGameObjectsForInteraction(const engine::RectTransform* root,
                                                   const engine::RectTransform* media,
                                                   const engine::RectTransform* cta,
                                                   const engine::RectTransform* icon,
                                                   const engine::RectTransform* headline,
                                                   const engine::Camera* camera) {
    // A null camera falls back to the engine's main camera.
    const engine::Camera& cam = camera ? *camera : engine::Engine::Get().MainCamera();
    // The base takes icon before call-to-action, the reverse of this overload; all are plain
    // rectangles, so the compiler would not catch a swap.
    return UniNativeAdBase::RegisterGameObjectsForInteraction(
        GetGameObjectRect(root, cam), GetGameObjectRect(media, cam), GetGameObjectRect(icon, cam),
        GetGameObjectRect(cta, cam), GetGameObjectRect(headline, cam));
}

}  // namespace ConfigUtility
