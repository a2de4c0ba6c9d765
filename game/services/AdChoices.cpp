/*
 * Hides the icon and makes it non-interactive at creation, and lets a tap through to the desktop
 * only after a prefix check.
 */
#include "game/services/AdChoices.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "platform/device/UrlOpener.h"

namespace ConfigUtility {

void AdChoices::OnCreate() {
    if (!canvasGroup) canvasGroup = Object()->GetComponent<engine::CanvasGroup>();
    if (canvasGroup) {
        canvasGroup->SetAlpha(0);
        canvasGroup->SetInteractable(false);
    }
}

void AdChoices::LoadAdChoicesImage() {
    engine::LogInfo("ad choices picture not downloaded: this build has no download layer");
}

bool AdChoices::AdChoicesTapped() {
    if (linkURL.rfind("https://", 0) != 0) {
        engine::LogWarning("ad choices link refused: not https");
        return false;
    }
    return platform::UrlOpener::Open(linkURL);
}

}  // namespace ConfigUtility
