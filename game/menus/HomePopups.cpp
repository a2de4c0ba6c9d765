/*
 * Both motions share one length and are built by the shared popup helpers; the closing callback
 * owns its copy of the panel name, which must outlive the call.
 */
#include "game/menus/HomePopups.h"

#include "game/framework/UIManager.h"
#include "game/menus/PopupMotion.h"

namespace menus {

namespace {
constexpr float kSeconds = 0.3f;
}

engine::Sequence CardGrowIn(engine::SceneObject* card) {
    return PanelMotion::Entrance(nullptr, card, 1, kSeconds, engine::Ease::InOutQuad, 0);
}

engine::Sequence FadeOutAndClose(engine::CanvasGroup* group, std::string name) {
    return PanelFade(group, 1, 0, kSeconds,
                     [name = std::move(name)] { UIManager::Instance().HidePanel(name); });
}

}  // namespace menus
