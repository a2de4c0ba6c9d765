#pragma once
// The face in the rating dialog: its eyes roll from side to side, its brows
// bob and its hands tremble, in two sequences that loop until stopped. The
// tears are part of the face but never move.

#include "engine/core/Engine.h"
#include "engine/tween/Sequence.h"

class EmotionAnime : public engine::Component {
public:
    // Where the brows rest and how high they bob, in anchored units.
    static constexpr float kBrowLow = 35.4f;
    static constexpr float kBrowHigh = 37.4f;
    // How far each eye turns, in degrees.
    static constexpr float kEyeTurn = 4.5f;

    engine::Weak<engine::SceneObject> eyeLeft, eyeRight, browLeft, browRight, handLeft, handRight,
        tearLeft, tearRight;

    // Starts both loops (after stopping any that run).
    void PlayEmotionAnime();
    // Kills both loops.
    void StopEmotionAnime();
    // Whether the loops are running.
    bool IsPlaying() const { return eyes_.IsActive() || browsAndHands_.IsActive(); }

    // Template fields: the eight parts, by path.
    void ReadFields(const engine::TemplateFields& f) override;

protected:
    void OnDisable() override { StopEmotionAnime(); }

private:
    engine::Sequence eyes_, browsAndHands_;
};
