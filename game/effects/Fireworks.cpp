/*
 * Starts, staggers, pauses and stops a list of particle systems. Begin staggers them through each
 * system's own start delay, while TimeDelayPlay uses timers kept in pending_, which Stop and the
 * next TimeDelayPlay cancel.
 */
#include "game/effects/Fireworks.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TemplateFields.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"

void Fireworks::ReadFields(const engine::TemplateFields& f) {
    fireworks = f.Components<engine::ParticleSystem>("fireworks");
}

void Fireworks::Play() {
    for (engine::ParticleSystem* ps : fireworks) ps->Play();
}

void Fireworks::Begin() {
    for (size_t i = 0; i < fireworks.size(); ++i) {
        // System 2 starts after 0.5 s. The delay stays in the settings; Play() does not reset it.
        fireworks[i]->settings().startDelay = 0.25f * static_cast<float>(i);
        fireworks[i]->Play();
    }
}

void Fireworks::TimeDelayPlay(float t) {
    if (!std::isfinite(t) || t < 0) {
        engine::LogWarning("Fireworks: a delay of " + std::to_string(t) + " s plays them at once");
        t = 0;
    }
    // Timers of an earlier call would otherwise play systems in the middle of the new run.
    for (engine::Tween& p : pending_) p.Kill();
    pending_.clear();
    for (size_t i = 0; i < fireworks.size(); ++i) {
        if (i == 0) {
            fireworks[i]->Play();
            continue;
        }
        engine::Weak<engine::ParticleSystem> ps(fireworks[i]);
        // With t = 0.3, systems 1 and 2 play after 0.3 s and 0.6 s.
        pending_.push_back(engine::tween::DelayedCall(t * static_cast<float>(i), [ps] {
                               if (engine::ParticleSystem* p = ps.Get()) p->Play();
                           }).SetLink(Object()));
    }
}

void Fireworks::ButtonPlay() {
    TimeDelayPlay(0.01f);
}

void Fireworks::Pause() {
    for (engine::ParticleSystem* ps : fireworks) ps->Pause();
}

void Fireworks::Stop() {
    // Cancelled first, so no waiting timer restarts a system after the stop.
    for (engine::Tween& p : pending_) p.Kill();
    pending_.clear();
    for (engine::ParticleSystem* ps : fireworks) {
        ps->Stop(true);
        // The systems below it: a firework's trail and its sparks.
        std::vector<engine::SceneObject*> open{ps->Object()};
        // Walks the whole subtree; children without a particle system are still searched.
        while (!open.empty()) {
            engine::SceneObject* o = open.back();
            open.pop_back();
            for (int i = 0; i < o->ChildCount(); ++i) {
                engine::SceneObject* c = o->Child(i);
                if (auto* child = c->GetComponent<engine::ParticleSystem>()) child->Stop(true);
                open.push_back(c);
            }
        }
    }
}

void Fireworks::SetWidth(float w) {
    for (engine::ParticleSystem* ps : fireworks) ps->settings().shapeScale = {w, 1};
}
