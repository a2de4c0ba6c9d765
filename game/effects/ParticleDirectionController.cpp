/*
 * Each late update, Steer walks the live particles of the system on the same object, derives a
 * rotation from each velocity and stores it in the particle. That stored rotation is also the
 * memory between frames: a difference from it is what counts as a change of direction and triggers
 * the speeding up.
 */
#include "game/effects/ParticleDirectionController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/TemplateFields.h"
#include "engine/render/ParticleSystem.h"

engine::Vec2 ParticleDirectionController::V(engine::Vec2 v) {
    float m = std::max(v.x, v.y);
    if (m == 0 || !std::isfinite(m)) return {};
    return {v.x / m, v.y / m};
}

void ParticleDirectionController::Steer(engine::ParticleSystem& ps, float maxSpeed,
                                        float spriteAngle) {
    engine::Vec2 g = ps.EffectiveGravity();
    bool noGravity = g.x == 0 && g.y == 0;
    // A negative or non-finite limit becomes 0, which stops a particle at its next speed-up.
    maxSpeed = std::isfinite(maxSpeed) ? std::max(0.0f, maxSpeed) : 0;
    for (engine::Particle& p : ps.mutableParticles()) {
        engine::Vec2 v = p.velocity;
        // Below a speed of about 0.00001 there is no usable direction, so the particle keeps its
        // rotation. This also keeps the division by `len` below away from zero.
        if (v.x * v.x + v.y * v.y < 1e-10f) continue;
        // Degrees clockwise from straight up; the engine turns counter-clockwise.
        float angle = std::atan2(v.x, v.y) * 57.29578f;
        // Flight to the right, (1, 0), gives an angle of 90; with a sprite angle of 180 the
        // rotation becomes -270.
        float rotation = -angle - spriteAngle;
        // The comparison is exact, so even a tiny change counts as a turn. Speed-ups can therefore
        // repeat, and the limit keeps them from growing without end.
        if (noGravity && p.rotation != rotation) {
            // A particle of size 20 flying at 200 would reach 200 * 50 = 10000, which a limit of
            // 6000 cuts back to 6000.
            v = v * (2.5f * p.size);
            float speed = std::sqrt(v.x * v.x + v.y * v.y);
            if (!std::isfinite(speed) || speed > maxSpeed) {
                // Finite and no faster than the limit, in the same direction.
                float len = std::sqrt(p.velocity.x * p.velocity.x + p.velocity.y * p.velocity.y);
                v = p.velocity * (maxSpeed / len);
            }
            p.velocity = v;
        }
        p.rotation = rotation;
    }
}

void ParticleDirectionController::ReadFields(const engine::TemplateFields& f) {
    f.Read("maxSpeed", maxSpeed);
    f.Read("spriteAngle", spriteAngle);
}

void ParticleDirectionController::OnLateUpdate() {
    if (auto* ps = Object()->GetComponent<engine::ParticleSystem>())
        Steer(*ps, maxSpeed, spriteAngle);
}
