/*
 * Makes, moves and retires particles. Play resets the emission cycle and runs a zero step; after
 * that OnUpdate hands Simulate the frame time while anything is playing or alive. Simulate ages
 * and moves the particles, drops the dead, uses up the start delay and then walks the cycle,
 * calling Emit for bursts and rate. Emit draws its values from one seeded generator, so the order
 * of those draws decides what a given seed produces. Colour and size are not stored per step:
 * ColorOf and SizeOf work them out from a particle's age.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TemplateFields.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

// Cuts the request to the free room: with a limit of 1000 and 990 alive, a request for 50 makes
// 10. A zero or negative count makes none, which Simulate relies on when nothing is due.
void ParticleSystem::Emit(int count) {
    const Settings& s = settings_;
    count = std::min(count, s.maxParticles - static_cast<int>(particles_.size()));
    for (int i = 0; i < count; ++i) {
        Particle p;
        // The spread is centred on the direction: 90 with a spread of 60 gives angles from 60 to
        // 120 degrees.
        float angle = (s.direction + (Random01() - 0.5f) * s.spread) * kPi / 180;
        float speed = s.speed * (1 - s.speedRandom * Random01());
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        // The lifetime stays above zero because ColorOf and SizeOf divide by it.
        p.lifetime = std::max(1e-3f, s.lifetime * (1 - s.lifetimeRandom * Random01()));
        p.size = s.size * (1 - s.sizeRandom * Random01());
        p.spin = (Random01() * 2 - 1) * s.spinRandom;
        p.rotation = Random01() * 360;
        if (!s.palette.empty()) {
            // Rounding can bring the product up to the palette's size, so the index is capped at
            // the last entry.
            size_t k = static_cast<size_t>(Random01() * static_cast<float>(s.palette.size()));
            p.tint = s.palette[std::min(k, s.palette.size() - 1)];
        }
        // Without a shape no random numbers are drawn here, so turning a shape on changes the
        // later values of the same seed.
        if (s.shape.x != 0 || s.shape.y != 0) {
            Vec2 box = s.shape.Scale(s.shapeScale);
            p.position = {(Random01() - 0.5f) * box.x, (Random01() - 0.5f) * box.y};
        }
        particles_.push_back(p);
    }
    if (count > 0) Engine::Get().MarkDirty();
}

// A burst added while playing whose time has already passed goes out on the next step, because it
// starts as not done.
void ParticleSystem::AddBurst(float time, int count) {
    bursts_.push_back({time, count, false});
}

void ParticleSystem::Play() {
    if (paused_) {
        // A paused system goes on where it stopped.
        paused_ = false;
        return;
    }
    // Calling this while already playing starts the cycle over, with every burst ready again.
    playing_ = true;
    cycleTime_ = 0;
    rateEmitted_ = 0;
    delayLeft_ = std::max(0.0f, settings_.startDelay);
    for (Burst& b : bursts_) b.done = false;
    // Bursts at the very start go out at once, so a burst shows on the first frame.
    Simulate(0);
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    // A pause left on would make Simulate return early and freeze the particles that are meant to
    // finish.
    paused_ = false;
    delayLeft_ = 0;
    if (clear) Clear();
}

void ParticleSystem::Pause() {
    // With nothing alive there is nothing to hold, and the next Play must start a cycle instead of
    // merely lifting a pause.
    if (IsAlive()) paused_ = true;
}

void ParticleSystem::Clear() {
    if (!particles_.empty()) Engine::Get().MarkDirty();
    particles_.clear();
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    const Color &a = settings_.startColor, &b = settings_.endColor;
    return {Lerp(a.r, b.r, t) * p.tint.r, Lerp(a.g, b.g, t) * p.tint.g,
            Lerp(a.b, b.b, t) * p.tint.b, Lerp(a.a, b.a, t) * p.tint.a};
}

float ParticleSystem::SizeOf(const Particle& p) const {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    // A birth size of 24 with endSize 0.5 is 18 at half the lifetime: 24 * 0.75.
    return p.size * Lerp(1, settings_.endSize, t);
}

void ParticleSystem::Simulate(float dt) {
    // A bad step counts as zero, which moves nothing but can still send out bursts that are due.
    if (dt < 0 || !std::isfinite(dt)) dt = 0;
    if (paused_) return;
    const Settings& s = settings_;
    // Remembered so that the step in which the last particle dies still asks for a redraw.
    bool had = !particles_.empty();
    // Age and move; the dead go.
    float keep = std::max(0.0f, 1 - s.drag * dt);
    Vec2 gravity = EffectiveGravity();
    noiseTime_ += dt;
    // The share of the excess speed that stays after this step.
    float limitKeep =
        s.limitVelocity ? std::pow(1 - std::clamp(s.limitDampen, 0.0f, 1.0f), dt * 60) : 1;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        p.age += dt;
        Vec2 push = gravity;
        if (s.noise) {
            // Each particle wanders on its own phase, smoothly in time.
            float t = noiseTime_ * s.noiseFrequency * 2 * kPi + static_cast<float>(i) * 1.7f;
            push += Vec2{std::sin(t), std::cos(t * 0.83f + 1.3f)} * s.noiseStrength;
        }
        // Velocity changes before position, so the move below uses the new, already slowed speed.
        p.velocity = (p.velocity + push * dt) * keep;
        if (s.limitVelocity) {
            float speed = std::sqrt(p.velocity.x * p.velocity.x + p.velocity.y * p.velocity.y);
            float limit = std::max(0.0f, s.speedLimit);
            if (speed > limit && speed > 0) {
                // With a limit of 200, a speed of 300 and half the excess kept, the target is 250.
                // Scaling the whole vector keeps the direction.
                float target = limit + (speed - limit) * limitKeep;
                p.velocity = p.velocity * (target / speed);
            }
        }
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    // The dead go before anything is emitted, which frees their room under maxParticles and keeps
    // newborns from ageing in this step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (playing_ && delayLeft_ > 0) {
        // The start delay uses up the step first; what is left runs the cycle.
        float used = std::min(delayLeft_, dt);
        delayLeft_ -= used;
        if (delayLeft_ > 0) {
            if (had || !particles_.empty()) Engine::Get().MarkDirty();
            return;
        }
        // A delay of 0.1 and a step of 0.25 leave 0.15 for the cycle.
        dt -= used;
    }
    if (playing_) {
        float t = cycleTime_ + dt;
        if (s.loop && s.duration > 0 && t > 4 * s.duration)
            t = std::fmod(t, s.duration);  // a huge step does not replay many cycles
        // Each pass handles one cycle. With a duration of 1, a step reaching 1.1 first emits up to
        // 1, then resets and emits up to 0.1 of the next.
        while (true) {
            float end = std::min(t, s.duration);
            for (Burst& b : bursts_)
                if (!b.done && b.time <= end) {
                    b.done = true;
                    Emit(b.count);
                }
            if (s.rate > 0) {
                // Counted from the cycle's start, so rounding never loses a particle.
                int due = static_cast<int>(std::floor(end * s.rate + 1e-3f));
                Emit(due - rateEmitted_);
                // Counts what was due, not what fitted under maxParticles, so refused particles
                // are not made up later. The maximum keeps the count from falling if the rate is
                // lowered mid-cycle.
                rateEmitted_ = std::max(rateEmitted_, due);
            }
            if (t < s.duration) {
                cycleTime_ = t;
                break;
            }
            // A looping cycle of zero length must end here too, since subtracting the duration
            // would never bring t below it.
            if (!s.loop || s.duration <= 0) {
                playing_ = false;
                cycleTime_ = 0;
                break;
            }
            t -= s.duration;
            rateEmitted_ = 0;
            for (Burst& b : bursts_) b.done = false;
        }
    }
    if (had || !particles_.empty()) Engine::Get().MarkDirty();
}

void ParticleSystem::ReadFields(const TemplateFields& f) {
    Settings& s = settings_;
    f.Read("duration", s.duration);
    f.Read("loop", s.loop);
    f.Read("playOnAwake", s.playOnAwake);
    f.Read("lifetime", s.lifetime);
    f.Read("lifetimeRandom", s.lifetimeRandom);
    f.Read("speed", s.speed);
    f.Read("speedRandom", s.speedRandom);
    f.Read("direction", s.direction);
    f.Read("spread", s.spread);
    f.Read("gravity", s.gravity);
    f.Read("drag", s.drag);
    f.Read("size", s.size);
    f.Read("sizeRandom", s.sizeRandom);
    f.Read("endSize", s.endSize);
    f.Read("spinRandom", s.spinRandom);
    f.Read("startColor", s.startColor);
    f.Read("endColor", s.endColor);
    f.Read("rate", s.rate);
    f.Read("maxParticles", s.maxParticles);
    f.Read("sprite", s.sprite);
    f.Read("startDelay", s.startDelay);
    f.Read("shape", s.shape);
    f.Read("shapeScale", s.shapeScale);
    f.Read("gravityModifier", s.gravityModifier);
    f.Read("limitVelocity", s.limitVelocity);
    f.Read("speedLimit", s.speedLimit);
    f.Read("limitDampen", s.limitDampen);
    f.Read("noise", s.noise);
    f.Read("noiseStrength", s.noiseStrength);
    f.Read("noiseFrequency", s.noiseFrequency);
    if (const auto& j = f.Json(); j.contains("palette") && j["palette"].is_array()) {
        // A palette in the template replaces the one already set, while bursts further down are
        // added to the existing ones.
        s.palette.clear();
        for (size_t i = 0; i < j["palette"].size(); ++i) {
            // Each entry as a colour field reads it: "#RRGGBB(AA)" or [r, g, b(, a)].
            Color c;
            // The entry is wrapped as a one-field object so the ordinary colour reader can parse
            // it; entries it rejects are left out.
            const nlohmann::json entry{{"c", j["palette"][i]}};
            TemplateFields one(entry, f.Self(), f.Root(), "palette");
            if (one.Read("c", c)) s.palette.push_back(c);
        }
    }
    // Emit subtracts from this limit, so a negative value becomes 0, and a huge one stops at
    // 20000.
    s.maxParticles = std::clamp(s.maxParticles, 0, 20000);
    int seed = 0;
    if (f.Read("seed", seed)) SetSeed(static_cast<uint32_t>(seed));
    if (const auto& j = f.Json(); j.contains("bursts") && j["bursts"].is_array()) {
        for (const auto& b : j["bursts"]) {
            if (b.is_array() && b.size() == 2 && b[0].is_number() && b[1].is_number())
                AddBurst(b[0].get<float>(), b[1].get<int>());
            else
                LogWarning("ParticleSystem: a burst is [time, count]; skipped one on " +
                           f.Self()->Path());
        }
    }
}

void ParticleSystem::OnCreate() {
    if (settings_.playOnAwake) Play();
}

void ParticleSystem::OnUpdate() {
    // Runs on after the cycle ends until the last particle is gone; then idle systems cost no step
    // and no redraw.
    if (IsAlive()) Simulate(Time().deltaTime);
}

}  // namespace engine
