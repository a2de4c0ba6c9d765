#pragma once
// A set of firework particle systems played together or one after another.
// No screen calls it; a template may bind its operations (a button's press,
// a panel's opening).

#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

class Fireworks : public engine::Component {
public:
    // The systems, in the template's order.
    std::vector<engine::ParticleSystem*> fireworks;

    // Plays every system now.
    void Play();
    // Plays every system, system i starting 0.25 x i seconds later.
    void Begin();
    // Plays the systems one after another, `t` seconds apart (the first now).
    void TimeDelayPlay(float t);
    // TimeDelayPlay(0.01).
    void ButtonPlay();
    // Freezes every system where it is; Play() goes on.
    void Pause();
    // Stops every system and the systems below it, and clears their particles.
    void Stop();
    // Stretches each system's emitter to `w` times its width.
    void SetWidth(float w);

    void ReadFields(const engine::TemplateFields& f) override;

private:
    std::vector<engine::Tween> pending_;  // the later plays of TimeDelayPlay
};
