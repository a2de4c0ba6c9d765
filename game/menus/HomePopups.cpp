#include "game/menus/HomePopups.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/framework/UIManager.h"
#include "game/menus/PopupMotion.h"

namespace menus {

namespace {
constexpr float kSeconds = 0.3f;
}

engine::Sequence CardGrowIn(engine::SceneObject* card) {
    engine::Sequence seq = engine::Sequence::Create();
    if (card) {
        card->rect().SetLocalScale(engine::Vec3{1, 1, 1} * kPopupShrink);
        seq.Append(engine::tween::Scale(card, 1, kSeconds).SetEase(engine::Ease::InOutQuad));
    } else {
        seq.AppendInterval(kSeconds);
    }
    return seq;
}

engine::Sequence FadeOutAndClose(engine::CanvasGroup* group, std::string name) {
    return PanelFade(group, 1, 0, kSeconds,
                     [name = std::move(name)] { UIManager::Instance().HidePanel(name); });
}

}  // namespace menus
