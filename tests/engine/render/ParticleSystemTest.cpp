/*
 * Checks the particle system by stepping it in small, known amounts of time and comparing
 * positions, colours, sizes and counts with values worked out by hand. Most tests call Emit or
 * Play and then Simulate directly; one lets the engine tick the component, one builds it from a
 * template and one reads drawn pixels. The fixture starts from plain settings, and each test
 * changes those it is about. Settings are mostly put in place before Emit or Play, since the new
 * particles are born from them.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/render/RenderComponents.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::testing {
namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        fx = CreateObject("Fireworks")->AddComponent<ParticleSystem>();
        auto& s = fx->settings();
        s.lifetime = 1;
        s.speed = 100;
        // 90 degrees points straight up, and with no spread the flight is fully predictable.
        s.direction = 90;
        s.spread = 0;
        s.gravity = {0, -100};
        s.startColor = {1, 0, 0, 1};
        s.endColor = {0, 0, 1, 0};
        s.size = 20;
        // A factor on size, not a size of its own: particles shrink from 20 to 10.
        s.endSize = 0.5f;
    }
    void TearDown() override { Engine::ResetForTests(); }
    ParticleSystem* fx = nullptr;
};

TEST_F(ParticleSystemTest, ParticlesFlyUnderGravityChangeAndDie) {
    fx->Emit(5);
    ASSERT_EQ(fx->particles().size(), 5u);
    for (int i = 0; i < 5; ++i) fx->Simulate(0.1f);
    const Particle& p = fx->particles()[0];
    // Straight up at 100, slowed by gravity 100: about 50 - 12.5 after half a second.
    EXPECT_NEAR(p.position.x, 0, 1e-3);
    // The exact height is 37.5. Five steps of 0.1 s give 35 or 40, depending on whether speed or
    // position is moved first, so the tolerance is 3.
    EXPECT_NEAR(p.position.y, 100 * 0.5 - 0.5 * 100 * 0.25, 3);
    Color c = fx->ColorOf(p);
    // At half its life a particle is halfway between the red start and the blue end.
    EXPECT_NEAR(c.r, 0.5f, 1e-3);
    EXPECT_NEAR(c.b, 0.5f, 1e-3);
    // Halfway from factor 1 to 0.5 is 0.75, and 20 * 0.75 = 15.
    EXPECT_NEAR(fx->SizeOf(p), 15, 1e-3);
    // The age becomes 1.1, past the lifetime of 1.
    fx->Simulate(0.6f);
    EXPECT_TRUE(fx->particles().empty());
    EXPECT_FALSE(fx->IsAlive());
}

TEST_F(ParticleSystemTest, BurstsFireOncePerCycleAndLoopsRepeatThem) {
    fx->settings().duration = 1;
    fx->AddBurst(0, 10);
    fx->AddBurst(0.5f, 3);
    fx->Play();
    EXPECT_EQ(fx->particles().size(), 10u);  // the first burst shows at once
    fx->Simulate(0.4f);
    EXPECT_EQ(fx->particles().size(), 10u);
    // The clock goes from 0.4 to 0.6 and passes the second burst at 0.5, which adds 3.
    fx->Simulate(0.2f);
    EXPECT_EQ(fx->particles().size(), 13u);
    fx->Simulate(0.5f);  // the cycle ended without a loop
    EXPECT_FALSE(fx->isPlaying());

    fx->Clear();
    fx->settings().loop = true;
    // Short enough for old particles to die before the count: at 1.2 s those born at 0 and 0.5 are
    // gone, and only the 10 of the new cycle are left.
    fx->settings().lifetime = 0.3f;
    fx->Play();
    fx->Simulate(0.6f);
    fx->Simulate(0.6f);  // past the end: the next cycle's first burst
    EXPECT_TRUE(fx->isPlaying());
    EXPECT_EQ(fx->particles().size(), 10u);
    // With true the living particles are removed as well.
    fx->Stop(true);
    EXPECT_TRUE(fx->particles().empty());
}

TEST_F(ParticleSystemTest, RateAndSeedGiveRepeatableParticles) {
    auto run = [&](uint32_t seed) {
        fx->Clear();
        // The seed is set before Play, so that every random draw of the run follows from it.
        fx->SetSeed(seed);
        fx->settings().spread = 360;
        fx->settings().rate = 50;
        fx->settings().lifetime = 5;
        fx->settings().duration = 1;
        fx->Play();
        // 20 steps of 0.05 s make one second, which is 50 particles at a rate of 50; with a
        // lifetime of 5 none has died.
        for (int i = 0; i < 20; ++i) fx->Simulate(0.05f);
        return fx->particles();
    };
    auto a = run(7), b = run(7), c = run(8);
    ASSERT_EQ(a.size(), 50u);
    ASSERT_EQ(b.size(), a.size());
    EXPECT_EQ(a.back().velocity, b.back().velocity);
    EXPECT_EQ(a.front().position, b.front().position);
    EXPECT_NE(a.back().velocity, c.back().velocity);
    fx->settings().maxParticles = 60;
    fx->Emit(100);
    // 50 were alive from the last run, so only 10 of the 100 fit under the limit of 60.
    EXPECT_EQ(fx->particles().size(), 60u);
}

TEST_F(ParticleSystemTest, TheEngineTicksThemAndMarksTheScreen) {
    fx->Emit(1);
    // Takes the mark left by setting up, so that the one found later comes from the ticks.
    Engine::Get().TakeDirty();
    Engine::Get().Tick(0.1f);
    Engine::Get().Tick(0.1f);
    EXPECT_GT(fx->particles()[0].age, 0.05f);
    EXPECT_TRUE(Engine::Get().TakeDirty());
    fx->Clear();
    // Clearing may mark the screen itself; that mark is taken first, so the check sees the tick
    // alone.
    Engine::Get().TakeDirty();
    Engine::Get().Tick(0.1f);
    EXPECT_FALSE(Engine::Get().TakeDirty());  // nothing alive, nothing to draw
}

TEST_F(ParticleSystemTest, AStartDelayHoldsTheCycleAndPauseFreezesIt) {
    fx->settings().duration = 1;
    fx->settings().startDelay = 0.5f;
    fx->AddBurst(0, 4);
    fx->Play();
    EXPECT_TRUE(fx->particles().empty());  // waiting for its delay
    fx->Simulate(0.4f);
    EXPECT_TRUE(fx->particles().empty());
    // 0.4 + 0.2 passes the delay of 0.5, and the burst at time 0 of the cycle fires within the
    // same step.
    fx->Simulate(0.2f);  // the delay ends inside this step
    ASSERT_EQ(fx->particles().size(), 4u);

    fx->Pause();
    EXPECT_TRUE(fx->isPaused());
    Vec2 at = fx->particles()[0].position;
    fx->Simulate(0.3f);
    EXPECT_EQ(fx->particles()[0].position, at);
    fx->Play();  // goes on where it stopped: no new cycle, no new burst
    fx->Simulate(0.1f);
    // A restarted cycle would have fired the burst again and made 8.
    EXPECT_EQ(fx->particles().size(), 4u);
    EXPECT_GT(fx->particles()[0].position.y, at.y);
    fx->Stop(true);
    fx->Pause();  // nothing alive: nothing to freeze
    EXPECT_FALSE(fx->isPaused());
}

TEST_F(ParticleSystemTest, SpeedLimitGravityModifierNoiseShapeAndPalette) {
    auto& s = fx->settings();
    s.speed = 1000;
    s.gravity = {0, -100};
    // Switches gravity off through its factor, although the vector above is set.
    s.gravityModifier = 0;
    s.limitVelocity = true;
    s.speedLimit = 200;
    s.limitDampen = 1;
    fx->Emit(1);
    fx->Simulate(0.1f);
    // Full dampening takes away the whole excess: 1000 drops to the limit of 200 in one step.
    EXPECT_NEAR(fx->particles()[0].velocity.y, 200, 1e-3f);  // clamped, and no gravity
    s.limitDampen = 0.5f;
    fx->mutableParticles()[0].velocity = {0, 400};
    fx->Simulate(1.0f / 60);
    // 400 is 200 over the limit; half of that goes in one step of 1/60 s, which leaves 300.
    EXPECT_NEAR(fx->particles()[0].velocity.y, 300, 1e-2f);  // half the excess per 1/60 s
    s.limitVelocity = false;
    s.gravityModifier = 2;
    EXPECT_EQ(fx->EffectiveGravity(), (Vec2{0, -200}));

    fx->Clear();
    s.noise = true;
    s.gravityModifier = 0;
    // With neither speed nor gravity, any velocity must come from the noise.
    s.speed = 0;
    fx->Emit(1);
    fx->Simulate(0.1f);
    Vec2 v = fx->particles()[0].velocity;
    EXPECT_GT(std::abs(v.x) + std::abs(v.y), 0);  // the noise pushes it
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));

    fx->Clear();
    s.noise = false;
    s.shape = {100, 0};
    // The width of 100 times 3 spans 300 units around the centre, so x runs from -150 to 150. The
    // height stays 0, which keeps y at 0.
    s.shapeScale = {3, 1};
    s.palette = {Color{1, 0, 0, 1}, Color{0, 0, 1, 1}};
    // White at both ends leaves the palette's colours unchanged.
    s.startColor = s.endColor = Color::White();
    fx->Emit(200);
    float lo = 0, hi = 0;
    int reds = 0;
    for (const Particle& p : fx->particles()) {
        lo = std::min(lo, p.position.x);
        hi = std::max(hi, p.position.x);
        EXPECT_FLOAT_EQ(p.position.y, 0);
        Color c = fx->ColorOf(p);
        EXPECT_FLOAT_EQ(c.g, 0);
        reds += c.r > 0.5f;
    }
    EXPECT_LT(lo, -100);  // born across 300 units
    EXPECT_GT(hi, 100);
    EXPECT_GE(lo, -150);
    EXPECT_LE(hi, 150);
    // An even choice between two colours gives about 100 reds in 200; the wide bounds leave room
    // for chance.
    EXPECT_GT(reds, 50);
    EXPECT_LT(reds, 150);
}

TEST_F(ParticleSystemTest, TemplatesSetItUp) {
    // Has to run before Instantiate, so that the type name in the template is known.
    RegisterRenderComponents();
    auto tree = nlohmann::json::parse(R"({
        "name": "Sparkles",
        "components": [{"type": "ParticleSystem", "lifetime": 2, "gravity": [0, -50],
                        "startColor": "#FF000080", "bursts": [[0, 7], ["late", 1]],
                        "playOnAwake": true, "seed": 3, "startDelay": 0.25,
                        "shape": [40, 20], "gravityModifier": 0.5, "limitVelocity": true,
                        "speedLimit": 90, "noise": true, "palette": ["#FF0000", [0, 1, 0], 7]}]
    })");
    LogCapture log;
    SceneObject* o = Template::Instantiate(tree);
    ASSERT_NE(o, nullptr);
    auto* ps = o->GetComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_FLOAT_EQ(ps->settings().lifetime, 2);
    EXPECT_EQ(ps->settings().gravity, (Vec2{0, -50}));
    EXPECT_NEAR(ps->settings().startColor.a, 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(ps->settings().startDelay, 0.25f);
    EXPECT_EQ(ps->settings().shape, (Vec2{40, 20}));
    EXPECT_FLOAT_EQ(ps->settings().gravityModifier, 0.5f);
    EXPECT_TRUE(ps->settings().limitVelocity && ps->settings().noise);
    EXPECT_FLOAT_EQ(ps->settings().speedLimit, 90);
    // The text and the list of three numbers are both read as colours.
    EXPECT_EQ(ps->settings().palette.size(), 2u);  // the number is no colour
    // One step as long as the delay is enough to end it; 0.25 is exact in binary, so no rounding
    // gets in the way.
    ps->Simulate(0.25f);
    EXPECT_EQ(ps->particles().size(),
              7u);  // played on creation after its delay, the good burst only
    // The burst with "late" as its time is logged and dropped, while the good one beside it is
    // kept.
    EXPECT_TRUE(log.Contains("a burst is [time, count]"));
}

using ParticleRenderTest = RenderFixture;

TEST_F(ParticleRenderTest, ParticlesAreDrawnWhereTheyAre) {
    SceneObject* o = Box("Sparkles", canvasObject, {200, 0}, {10, 10});
    auto* fx = o->AddComponent<ParticleSystem>();
    // Without speed or gravity the particle stays at its object, so the place to look for it is
    // known.
    fx->settings().speed = 0;
    fx->settings().gravity = {0, 0};
    fx->settings().size = 200;
    fx->settings().startColor = fx->settings().endColor = Color{0, 1, 0, 1};
    fx->Emit(1);
    Draw();
    EXPECT_GT(At({200, 0}).g, 0.9f);  // the dot's middle
    // The opposite side of the canvas must stay free of green, so the dot is neither mirrored nor
    // spread over the picture.
    EXPECT_LT(At({-200, 0}).g, 0.01f);
}

}  // namespace
}  // namespace engine::testing
