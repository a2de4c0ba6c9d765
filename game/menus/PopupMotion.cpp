/*
 * Builds the tween sequences with which popups come and go. The entrance and the plain fade are
 * forwarded to PanelMotion, while the exit is put together here from whichever parts the caller
 * has.
 */
#include "game/menus/PopupMotion.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"

namespace menus {

namespace tw = engine::tween;

engine::Sequence PopupEntrance(engine::CanvasGroup* group, engine::SceneObject* card, float scale,
                               float seconds) {
    return PanelMotion::Entrance(group, card, scale, seconds, engine::Ease::OutBack, seconds);
}

engine::Sequence PopupExit(engine::CanvasGroup* group, engine::SceneObject* card, float scale,
                           float seconds, bool shrinkCard, std::function<void()> done) {
    engine::Sequence seq = engine::Sequence::Create();
    if (group) {
        group->SetAlpha(1);
        seq.Join(tw::Fade(group, 0, seconds));
    }
    if (card) {
        // Set even when the card will not shrink, so an entrance cut short cannot leave it at a
        // partial size.
        card->rect().SetLocalScale(engine::Vec3{1, 1, 1} * scale);
        if (shrinkCard) seq.Join(tw::Scale(card, kPopupShrink * scale, seconds));
    }
    // With nothing to tween, the interval still gives the sequence its length, so `done` runs
    // after `seconds` either way.
    if (!group && !(card && shrinkCard)) seq.AppendInterval(seconds);
    if (done) seq.OnComplete(std::move(done));
    return seq;
}

engine::Sequence PanelFade(engine::CanvasGroup* group, float from, float to, float seconds,
                           std::function<void()> done) {
    return PanelMotion::Fade(group, from, to, seconds, std::move(done));
}

}  // namespace menus
