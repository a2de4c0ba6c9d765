/*
 * Builds the sequences with which dialogs enter and leave, and paints their theme lists. Starting
 * alpha and scale are set during the call, not when the sequence plays, so a dialog waiting in the
 * queue is already in its first pose.
 */
#include "game/play/DialogMotion.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/data/DataMgr.h"
#include "game/framework/BasePanel.h"

namespace play {

namespace tw = engine::tween;

engine::Sequence DialogEntrance(engine::CanvasGroup* group, engine::SceneObject* body,
                                float seconds, engine::Ease ease, float fadeSeconds) {
    engine::Sequence seq = engine::Sequence::Create();
    // Fade and growth run side by side, so the longer one sets the length: 0.3 s of growth with a
    // 0.5 s fade lasts 0.5 s.
    if (group) {
        group->SetAlpha(0);
        seq.Join(tw::Fade(group, 1, fadeSeconds));
    }
    if (body) {
        body->rect().SetLocalScale(engine::Vec3{kDialogShrink, kDialogShrink, kDialogShrink});
        seq.Join(tw::Scale(body, 1, seconds).SetEase(ease));
    }
    if (!group && !body) seq.AppendInterval(seconds);
    return seq;
}

engine::Sequence DialogFadeOut(engine::CanvasGroup* group, float from, float seconds,
                               std::function<void()> done) {
    engine::Sequence seq = engine::Sequence::Create();
    if (group) {
        group->SetAlpha(from);
        seq.Join(tw::Fade(group, 0, seconds));
    } else {
        // Without a group the wait stands in for the fade, so `done` still comes after `seconds`.
        seq.AppendInterval(seconds);
    }
    if (done) seq.OnComplete(std::move(done));
    return seq;
}

void PaintDialog(BasePanel& panel, bool pictures) {
    const bool dark = DataMgr::Instance().isBlackTheme;
    for (const ImageColorEntry& e : panel.ImageThemeChangeItems) e.Apply(dark);
    for (const TextColorEntry& e : panel.TextThemeChangeItems) e.Apply(dark);
    if (pictures)
        for (const SpriteEntry& e : panel.SpriteThemeChangeItems) e.Apply(dark);
}

}  // namespace play
