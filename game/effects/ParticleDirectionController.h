#pragma once
// Turns the particles of its object's system to point along their flight
// (streaks and streamers). A system without gravity also speeds a particle up
// whenever its direction changes, as the streamers shoot off once they fly
// free; the speed never passes `maxSpeed`, so it stays finite.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

class ParticleDirectionController : public engine::Component {
public:
    // The fastest a sped-up particle flies, canvas units per second.
    float maxSpeed = 6000;
    // Where the sprite's head points when unturned, degrees counter-clockwise
    // from straight up (the streak's bright end is at its foot: 180).
    float spriteAngle = 180;

    // `v` divided by the larger of its two coordinates (unused by the game).
    static engine::Vec2 V(engine::Vec2 v);

    // One frame's turning and speeding of `ps`'s live particles.
    static void Steer(engine::ParticleSystem& ps, float maxSpeed, float spriteAngle = 0);

    void ReadFields(const engine::TemplateFields& f) override;

protected:
    void OnLateUpdate() override;
};
