/*
 * Plays a short there-and-back move on one object referenced by the template and hands the tween
 * to the caller.
 */
#include "game/effects/DotweenSequenceExample.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TemplateFields.h"
#include "engine/tween/Tweens.h"

void DotweenSequenceExample::ReadFields(const engine::TemplateFields& f) {
    TrophyHead = f.Object("TrophyHead");
}

engine::Tween DotweenSequenceExample::RunDotweenSequence() {
    // An unset head gives an empty tween.
    if (!TrophyHead) return {};
    engine::Tween t = engine::tween::LocalMove(TrophyHead, {0, 50, 0}, 0.2f);
    t.SetLoops(2, engine::LoopType::Yoyo);
    return t;
}
