/*
 * Builds two endless loops from short tweens on whichever face parts are present, one for the eyes
 * and one for the brows and hands. Each loop is described as a list of steps, and a shared builder
 * turns that list into a sequence. The two sequence handles are the only state kept between
 * starting and stopping.
 */
#include "game/menus/EmotionAnime.h"

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/TemplateFields.h"
#include "engine/tween/Tweens.h"

namespace tw = engine::tween;

void EmotionAnime::ReadFields(const engine::TemplateFields& f) {
    auto part = [&f](const char* key, engine::Weak<engine::SceneObject>& out) {
        if (f.Has(key)) out = f.Object(key);
    };
    part("eyeLeft", eyeLeft);
    part("eyeRight", eyeRight);
    part("browLeft", browLeft);
    part("browRight", browRight);
    part("handLeft", handLeft);
    part("handRight", handRight);
    part("tearLeft", tearLeft);
    part("tearRight", tearRight);
}

void EmotionAnime::PlayEmotionAnime() {
    // Running loops are killed before their handles are overwritten, so old and new tweens never
    // pull at the same parts together.
    StopEmotionAnime();
    using Make = std::function<engine::Tween(engine::SceneObject*)>;
    // One step of a loop: its tweens start together. A missing part is left
    // out and the rest still moves; a loop with no part at all is not made.
    struct Step {
        std::vector<std::pair<engine::SceneObject*, Make>> parts;
    };
    auto build = [](const std::vector<Step>& steps) {
        engine::Sequence seq;
        for (const Step& step : steps) {
            bool first = true;
            for (const auto& [object, make] : step.parts) {
                if (!object) continue;
                // The sequence is made only when the first present part turns up. With every part
                // missing, the inactive default handle is returned, and IsPlaying stays false for
                // that loop.
                if (!seq.IsActive()) seq = engine::Sequence::Create();
                if (first)
                    seq.Append(make(object));
                else
                    seq.Join(make(object));
                // Cleared only after a present part, so a step whose left eye is missing still
                // appends its right eye after the previous step instead of joining it.
                first = false;
            }
        }
        if (seq.IsActive()) seq.SetLoops(-1);
        return seq;
    };
    auto turn = [](float degrees) -> Make {
        return [degrees](engine::SceneObject* o) { return tw::LocalRotate(o, degrees, 0.1f); };
    };
    auto brow = [](float y) -> Make {
        return [y](engine::SceneObject* o) { return tw::AnchorMoveY(o, y, 0.2f); };
    };
    auto shake = [](float strength) -> Make {
        return [strength](engine::SceneObject* o) {
            engine::ShakeSettings s;
            s.strength = {strength, strength, 0};
            s.vibrato = 10;
            s.randomness = 90;
            s.fadeOut = true;
            return tw::ShakeAnchor(o, 0.15f, s);
        };
    };
    engine::SceneObject *el = eyeLeft.Get(), *er = eyeRight.Get();
    engine::SceneObject *bl = browLeft.Get(), *br = browRight.Get();
    engine::SceneObject *hl = handLeft.Get(), *hr = handRight.Get();
    // The eyes turn in opposite directions and swap in the second step: left 4.5 and right -4.5
    // degrees, then the reverse, 0.2 seconds a round.
    eyes_ = build({Step{{{el, turn(kEyeTurn)}, {er, turn(-kEyeTurn)}}},
                   Step{{{el, turn(-kEyeTurn)}, {er, turn(kEyeTurn)}}}});
    // Each 0.15 second shake ends inside its 0.2 second brow move, so the brows set the pace: 0.4
    // seconds a round.
    browsAndHands_ = build(
        {Step{{{bl, brow(kBrowLow)}, {br, brow(kBrowLow)}, {hl, shake(1.5f)}, {hr, shake(-1.5f)}}},
         Step{{{bl, brow(kBrowHigh)},
               {br, brow(kBrowHigh)},
               {hl, shake(1.5f)},
               {hr, shake(-1.5f)}}}});
}

void EmotionAnime::StopEmotionAnime() {
    eyes_.Kill();
    browsAndHands_.Kill();
}
