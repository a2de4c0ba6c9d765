#pragma once
// The native advertisement the game's views use: the base, registered for
// interaction through the views' own rectangles.

#include "game/services/UniNativeAdBase.h"

namespace ConfigUtility {

class UniNativeAd : public UniNativeAdBase {
public:
    using UniNativeAdBase::RegisterGameObjectsForInteraction;
    using UniNativeAdBase::UniNativeAdBase;

    // The five elements' screen rectangles through `camera` (the main
    // camera when null); -1 when the advertisement has no data.
    int RegisterGameObjectsForInteraction(const engine::RectTransform* root,
                                          const engine::RectTransform* media,
                                          const engine::RectTransform* cta,
                                          const engine::RectTransform* icon,
                                          const engine::RectTransform* headline,
                                          const engine::Camera* camera = nullptr);
};

}  // namespace ConfigUtility
