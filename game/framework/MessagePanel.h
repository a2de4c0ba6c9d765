#pragma once
// The message banner: a permanent overlay on the system layer that slides a
// short localised message in, holds it, and slides it out.

#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "game/framework/BasePanel.h"

class LocalizerText;

class MessagePanel : public BasePanel {
public:
    enum class Message { noAds = 0, UseLess = 1 };

    engine::Weak<engine::CanvasGroup> bannerMsgCg;
    engine::Weak<LocalizerText> bannerMsgLocal;

    // Shows the banner with "msg_<name>" for `duration` seconds; none (an
    // empty handle) while a banner is already running.
    engine::Sequence ShowBannerMsgOnce(Message msg, float duration);

    void ReadFields(const engine::TemplateFields& f) override;

protected:
    void OnCreate() override;
};
