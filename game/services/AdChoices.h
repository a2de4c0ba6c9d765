#pragma once
// The ad-choices icon of a native advertisement. It starts invisible; a tap
// opens the advertisement's link, only when that link is https:.
//
// The icon's picture would be downloaded from the advertisement; this build
// has no download layer, so the icon keeps its own picture.

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Image;
class Text;
class CanvasGroup;
}  // namespace engine

namespace ConfigUtility {

class AdChoices : public engine::Component {
public:
    engine::Image* image = nullptr;
    engine::Text* text = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;
    std::string imageUrl;
    std::string linkURL;

    // Would fetch `imageUrl` into the icon; logs that this build cannot.
    void LoadAdChoicesImage();
    // Opens `linkURL` with the desktop's handler when it is https:; false otherwise.
    bool AdChoicesTapped();

protected:
    void OnCreate() override;
};

}  // namespace ConfigUtility
