/*
 * Runs a message banner that shows one message at a time, on a panel that registers itself with
 * the panel manager as it is created. Each showing is a single tween sequence: slide and fade in,
 * hold, slide and fade out. The handle nowSeq doubles as the busy flag, and the sequence's kill
 * callback clears it and hides the banner, so a new message is accepted only after that.
 */
#include "game/framework/MessagePanel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/TemplateFields.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/framework/UIManager.h"
#include "game/i18n/LocalizerText.h"

void MessagePanel::ReadFields(const engine::TemplateFields& f) {
    BasePanel::ReadFields(f);
    if (f.Has("bannerMsgCg")) bannerMsgCg = f.Component<engine::CanvasGroup>("bannerMsgCg");
    if (f.Has("bannerMsgLocal")) bannerMsgLocal = f.Component<LocalizerText>("bannerMsgLocal");
}

void MessagePanel::OnCreate() {
    BasePanel::OnCreate();
    UIManager::Instance().AddPanel(this, UIManager::UIM_layer::Mid);
}

engine::Sequence MessagePanel::ShowBannerMsgOnce(Message msg, float duration) {
    if (nowSeq.IsActive()) return {};
    engine::CanvasGroup* group = bannerMsgCg.Get();
    if (!group) {
        engine::LogWarning("MessagePanel has no banner");
        return {};
    }
    engine::SceneObject* banner = group->Object();
    engine::Sequence seq = engine::Sequence::Create();
    nowSeq = seq;
    // The sequence can outlive the panel or the banner, so its callback holds both weakly and
    // tests each before use.
    engine::Weak<MessagePanel> self(this);
    engine::Weak<engine::SceneObject> weakBanner(banner);
    seq.OnKill([self, weakBanner] {
        if (self) self->nowSeq = {};
        if (weakBanner) weakBanner->SetActive(false);
    });
    banner->SetActive(true);
    group->SetAlpha(0);
    const char* key = msg == Message::noAds ? "msg_noAds" : "msg_UseLess";
    if (LocalizerText* text = bannerMsgLocal.Get()) text->SetKey(key);
    engine::LogInfo(std::string("The banner shows ") + key);
    // 100 units above the origin; it slides down through it and on.
    banner->rect().SetLocalPosition({0, 100, 0});

    namespace tw = engine::tween;
    seq.Append(tw::Fade(group, 1, 0.25f));
    // Relative moves take the banner from 100 to 0 and later from 0 to -100, which is why the
    // start position is set again for each showing. A duration of 2 gives 2.5 seconds in all.
    seq.Join(tw::LocalMove(banner, {0, -100, 0}, 0.25f).SetRelative());
    seq.AppendInterval(duration);
    seq.Append(tw::Fade(group, 0, 0.25f));
    seq.Join(tw::LocalMove(banner, {0, -100, 0}, 0.25f).SetRelative());
    return seq;
}
