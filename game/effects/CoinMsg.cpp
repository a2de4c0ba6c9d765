/*
 * Puts a "+n" text on screen for one second and then removes the object that carries it. Show
 * checks that the template loads and asks the object pool for an instance; the pool's callback
 * finds or adds the component and starts ShowMsg, whose sequence drives the fades.
 */
#include "game/effects/CoinMsg.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TemplateFields.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/base/ObjectPool.h"

namespace {

constexpr const char* kMsgPath = "prefab/CoinMsg";

}  // namespace

void CoinMsg::ReadFields(const engine::TemplateFields& f) {
    CanvasGroup = f.Component<engine::CanvasGroup>("CanvasGroup");
    CoinCount = f.Component<engine::Text>("CoinCount");
}

engine::Sequence CoinMsg::ShowMsg(int Count) {
    if (CoinCount) CoinCount->SetText("+" + std::to_string(Count));
    engine::Sequence seq = engine::Sequence::Create();
    if (CanvasGroup) {
        seq.Append(engine::tween::Fade(CanvasGroup, 1, 0.3f));
        seq.AppendInterval(0.4f);
        seq.Append(engine::tween::Fade(CanvasGroup, 0, 0.3f));
    } else {
        // Without a fade group a plain wait stands in for 0.3 + 0.4 + 0.3 s, so the timing stays
        // the same.
        seq.AppendInterval(1.0f);
    }
    // Weak, so the callback does nothing when the object is already gone.
    engine::Weak<engine::SceneObject> self(Object());
    seq.SetLink(Object());
    seq.OnComplete([self] {
        if (engine::SceneObject* o = self.Get()) engine::Destroy(o);
    });
    return seq;
}

void CoinMsg::Show(engine::SceneObject* parent, int Count, std::function<void()> onFaded) {
    // A missing template must not strand the caller: whatever waits on onFaded still runs.
    if (!engine::Resources::Load<engine::TemplateAsset>(kMsgPath)) {
        engine::LogWarning("CoinMsg: no message template; the coins fly without it");
        if (onFaded) onFaded();
        return;
    }
    ObjectPool::Instance().GetObj(
        kMsgPath,
        [Count, onFaded](engine::SceneObject* obj) {
            CoinMsg* msg = obj->GetComponent<CoinMsg>();
            if (!msg) msg = obj->AddComponent<CoinMsg>();
            engine::Sequence seq = msg->ShowMsg(Count);
            // Only once it has shown: a message that goes with its screen
            // leaves nothing to wait for.
            if (onFaded) seq.OnComplete(onFaded);
        },
        parent, true);
}
