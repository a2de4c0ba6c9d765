/*
 * Builds the chest animation onto a sequence handed in by the caller: the parts are put in their
 * rest pose at once, while showing the group, growing the body, throwing the lid and the reward
 * are queued for when the sequence gets there. The group stays visible after the reward callback
 * until it is hidden separately.
 */
#include "game/menus/GiftAni.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/TemplateFields.h"
#include "engine/tween/Tweens.h"

namespace tw = engine::tween;

void GiftAni::ReadFields(const engine::TemplateFields& f) {
    if (f.Has("TrophyBody")) TrophyBody = f.Object("TrophyBody");
    if (f.Has("TrophyHead")) TrophyHead = f.Object("TrophyHead");
    if (f.Has("GiftAniRect")) GiftAniRect = f.Object("GiftAniRect");
}

// Running tweens are killed before the pose is set, otherwise they would go on writing over it in
// the next frames.
void GiftAni::ResetTrophy() {
    if (engine::SceneObject* body = TrophyBody.Get()) {
        tw::KillTweensOf(body);
        body->rect().SetLocalPosition({0, 0, 0});
        body->rect().SetLocalRotation(0);
        body->rect().SetLocalScale({1, 1, 1});
    }
    if (engine::SceneObject* lid = TrophyHead.Get()) {
        tw::KillTweensOf(lid);
        lid->rect().SetLocalPosition(kLidRest);
        lid->rect().SetLocalRotation(0);
        lid->rect().SetLocalScale({1, 1, 1});
    }
}

void GiftAni::Hide() {
    if (engine::SceneObject* group = GiftAniRect.Get()) group->SetActive(false);
}

void GiftAni::Ani(engine::Sequence& seq, std::function<void()> reward) {
    ResetTrophy();
    engine::SceneObject* body = TrophyBody.Get();
    engine::SceneObject* lid = TrophyHead.Get();
    engine::Weak<engine::SceneObject> group = GiftAniRect;
    if (!body || !lid) {
        // No chest to show: the reward comes at once.
        seq.AppendCallback(std::move(reward));
        return;
    }
    // Set now, not queued: the body is already at zero when the group is shown, so it does not
    // flash up at full size first.
    body->rect().SetLocalScale({0, 0, 0});
    seq.AppendCallback([group] {
        if (engine::SceneObject* g = group.Get()) g->SetActive(true);
    });
    seq.Append(tw::Scale(body, 1, 0.2f));
    seq.AppendInterval(0.12f);
    seq.Append(tw::Scale(body, {0.7f, 1.2f, 1}, 0.2f));
    seq.Append(tw::Scale(body, {1.2f, 0.7f, 1}, 0.1f));
    seq.Append(tw::Scale(body, 1, 0.2f));
    // The lid flies off while the body gives way under it and springs back.
    const float open = seq.Duration(false);
    // On an empty sequence, open is 0.2 + 0.12 + 0.2 + 0.1 + 0.2 = 0.82 s. The lid flies until
    // 1.22 s; the body dips by 1.02 s and is back at 1.22 s, when the reward runs.
    seq.Append(tw::LocalJump(lid, kLidLanding, 100, 1, 0.4f));
    seq.Join(tw::LocalRotate(lid, -56.6f, 0.4f));
    seq.Insert(open, tw::Scale(body, 0.9f, 0.2f));
    seq.Insert(open + 0.2f, tw::Scale(body, 1, 0.2f));
    seq.AppendCallback(std::move(reward));
}
