#pragma once
// Little sprites thrown out of a point: the win screen's fireworks and the
// sparkles on a solved board. Particles live in the object's local space
// (canvas units), move with their speed under gravity, and change colour and
// size over their lifetime. The engine ticks them; the renderer draws them.
// Randomness comes from a seed, so a test sees the same particles each run.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// One live particle.
struct Particle {
    Vec2 position;
    Vec2 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;               // at birth
    float rotation = 0;           // degrees
    float spin = 0;               // degrees per second
    Color tint = Color::White();  // the palette colour it was born with
};

class ParticleSystem : public Component {
public:
    // How particles are made and how they change.
    struct Settings {
        float duration = 1;        // seconds of one emission cycle
        bool loop = false;         // start the cycle again when it ends
        bool playOnAwake = false;  // play as soon as the object is made
        float lifetime = 1;        // seconds
        float lifetimeRandom = 0;  // 0..1: up to this fraction shorter
        float speed = 400;         // canvas units per second at birth
        float speedRandom = 0;     // 0..1: up to this fraction slower
        float direction = 90;      // degrees, counter-clockwise from the right
        float spread = 360;        // full angle around the direction
        Vec2 gravity{0, -800};     // canvas units per second squared
        float drag = 0;            // fraction of speed lost per second
        float size = 24;           // canvas units at birth
        float sizeRandom = 0;      // 0..1: up to this fraction smaller
        float endSize = 1;         // size at death as a multiple of the birth size
        float spinRandom = 0;      // degrees per second, either way
        Color startColor = Color::White();
        Color endColor{1, 1, 1, 0};
        float rate = 0;  // particles per second while playing
        int maxParticles = 1000;
        std::string sprite;  // a sprite path; empty draws a soft round dot

        // Seconds between Play() and the start of the cycle.
        float startDelay = 0;
        // The emitter's area: particles are born at a random point of this
        // box (canvas units, centred on the object), stretched by `shapeScale`.
        Vec2 shape{0, 0};
        Vec2 shapeScale{1, 1};
        // A multiplier on `gravity` (0 switches gravity off).
        float gravityModifier = 1;
        // The speed limit: with `limitVelocity`, a particle faster than
        // `speedLimit` loses `limitDampen` (0..1) of the excess every 1/60 s.
        bool limitVelocity = false;
        float speedLimit = 200;
        float limitDampen = 1;
        // Noise: a smooth wandering push of up to `noiseStrength` canvas units
        // per second squared, changing `noiseFrequency` times a second.
        bool noise = false;
        float noiseStrength = 300;
        float noiseFrequency = 1;
        // Colours a particle may be born with, one picked at random and
        // multiplied into its colour over its life (confetti); empty: white.
        std::vector<Color> palette;
    };

    Settings& settings() { return settings_; }
    const Settings& settings() const { return settings_; }

    // Adds `count` particles at once, playing or not.
    void Emit(int count);
    // Emits `count` particles when a cycle reaches `time` seconds.
    void AddBurst(float time, int count);
    void ClearBursts() { bursts_.clear(); }
    // Starts a cycle (bursts and rate); live particles carry on.
    void Play();
    // Stops emitting; live particles finish unless `clear`.
    void Stop(bool clear = false);
    // Freezes the system where it is (particles and cycle) until Play().
    void Pause();
    bool isPaused() const { return paused_; }
    // Removes every live particle.
    void Clear();
    bool isPlaying() const { return playing_; }
    // Playing, or particles still alive.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    void SetSeed(uint32_t seed) { random_.seed(seed); }

    const std::vector<Particle>& particles() const { return particles_; }
    // The live particles, for a component that steers them (direction,
    // speed); a change shows in the next frame.
    std::vector<Particle>& mutableParticles() { return particles_; }
    // The gravity the particles feel now: gravity times its modifier.
    Vec2 EffectiveGravity() const { return settings_.gravity * settings_.gravityModifier; }
    // A particle's colour and size now.
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

    // Advances everything by `dt` seconds (the engine's tick does this).
    void Simulate(float dt);

    // Template fields: every setting by its name ("lifetime", "startColor",
    // "gravity": [x, y] ...), "bursts": [[time, count], ...] and "seed".
    void ReadFields(const TemplateFields& fields) override;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    struct Burst {
        float time;
        int count;
        bool done;
    };
    float Random01() { return std::uniform_real_distribution<float>(0, 1)(random_); }

    Settings settings_;
    std::vector<Particle> particles_;
    std::vector<Burst> bursts_;
    std::mt19937 random_{12345};
    bool playing_ = false;
    bool paused_ = false;
    float delayLeft_ = 0;  // of the start delay, before the cycle runs
    float cycleTime_ = 0;
    float noiseTime_ = 0;
    int rateEmitted_ = 0;  // by the rate, this cycle
};

}  // namespace engine
