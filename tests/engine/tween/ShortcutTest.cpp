// Tweens on scene objects, run by the engine's frames: the shortcuts, their
// link to the objects they animate, and the frame timing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60;

// The engine is global, so every case starts with a fresh one and leaves none of its objects or
// tweens to the next.
class ShortcutTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        Engine::Get().MainCamera().SetScreenSize({1080, 1920});
    }
    void TearDown() override { Engine::ResetForTests(); }
    static void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) Engine::Get().Tick(dt);
    }
    // Rounds instead of truncating, because a float quotient such as 0.5 / kFrame may fall just
    // under 30 and lose a frame.
    static void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kFrame))); }
};

// A failure is reported at these lines, not at the caller's, so calls inside loops need a
// SCOPED_TRACE to be told apart.
void ExpectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(ShortcutTest, ShortcutsReachTheirEndsInFrames) {
    struct Case {
        const char* name;
        std::function<Tween(SceneObject*)> start;
        std::function<float(SceneObject*)> read;
        float halfWay, end;  // with linear easing
    };
    // Half-way values count from a new object's state: scale goes 1 to 3 through 2, and width goes
    // 100 to 300 through 200. With Beyond360, 720 degrees makes two full turns and passes 360;
    // without it, 720 is the same angle as 0 and nothing turns.
    const std::vector<Case> cases = {
        {"local move",
         [](SceneObject* o) {
             return tween::LocalMove(o, {4, 2, 0}, 0.3f);
         },
         [](SceneObject* o) { return o->rect().localPosition().x; }, 2, 4},
        {"world move",
         [](SceneObject* o) {
             return tween::Move(o, {0, -2, 0}, 0.3f);
         },
         [](SceneObject* o) { return o->rect().position().y; }, -1, -2},
        {"anchored move",
         [](SceneObject* o) {
             return tween::AnchorMove(o, {0, 100}, 0.3f);
         },
         [](SceneObject* o) { return o->rect().anchoredPosition().y; }, 50, 100},
        {"anchored y", [](SceneObject* o) { return tween::AnchorMoveY(o, 35.4f, 0.3f); },
         [](SceneObject* o) { return o->rect().anchoredPosition().y; }, 17.7f, 35.4f},
        {"scale", [](SceneObject* o) { return tween::Scale(o, 3, 0.3f); },
         [](SceneObject* o) { return o->rect().localScale().y; }, 2, 3},
        {"size",
         [](SceneObject* o) {
             return tween::Size(o, {300, 100}, 0.3f);
         },
         [](SceneObject* o) { return o->rect().sizeDelta().x; }, 200, 300},
        {"two turns",
         [](SceneObject* o) { return tween::LocalRotate(o, 720, 0.3f, RotateMode::Beyond360); },
         [](SceneObject* o) { return o->rect().localRotation(); }, 360, 720},
        {"the short way round", [](SceneObject* o) { return tween::LocalRotate(o, 720, 0.3f); },
         [](SceneObject* o) { return o->rect().localRotation(); }, 0, 0},
        {"image fade",
         [](SceneObject* o) { return tween::Fade(o->AddComponent<Image>(), 0, 0.3f); },
         [](SceneObject* o) { return o->GetComponent<Image>()->color().a; }, 0.5f, 0},
        {"image colour",
         [](SceneObject* o) {
             return tween::ColorTo(o->AddComponent<Image>(), Color{0, 0, 0, 0}, 0.3f);
         },
         [](SceneObject* o) { return o->GetComponent<Image>()->color().g; }, 0.5f, 0},
        {"group fade",
         [](SceneObject* o) { return tween::Fade(o->AddComponent<CanvasGroup>(), 0, 0.3f); },
         [](SceneObject* o) { return o->GetComponent<CanvasGroup>()->alpha(); }, 0.5f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::ResetForTests();
        SceneObject* o = CreateObject("o");
        // Linear easing puts frame 9 of 18 at exactly half the change. The handle is kept to show
        // that it can still be asked after the tween has ended.
        Tween t = c.start(o).SetEase(Ease::Linear);
        Frames(9);
        EXPECT_NEAR(c.read(o), c.halfWay, 1e-3);
        EXPECT_TRUE(t.IsPlaying());
        Frames(9);  // 18 frames of 1/60 s make the whole 0.3 s
        EXPECT_NEAR(c.read(o), c.end, 1e-4);
        EXPECT_FALSE(t.IsActive());
    }
}

// A relative step must take its start when it begins, not when it is created. Both steps are
// created with the banner at 100, so an early start value would end the second at 0 instead of
// -100.
TEST_F(ShortcutTest, RelativeStepsContinueFromWhereThePreviousOneLeft) {
    SceneObject* banner = CreateObject("banner");
    banner->rect().SetLocalPosition({0, 100, 0});
    Sequence seq = Sequence::Create();
    seq.Append(tween::LocalMove(banner, {0, -100, 0}, 0.25f).SetRelative())
        .AppendInterval(1)
        .Append(tween::LocalMove(banner, {0, -100, 0}, 0.25f).SetRelative());
    // The first step ends at 0.25 s and the pause lasts until 1.25 s, so 0.5 s falls inside the
    // pause. Another second reaches 1.5 s, the end of the whole sequence.
    Seconds(0.5f);
    ExpectNear(banner->rect().localPosition(), {0, 0, 0});
    Seconds(1.0f);
    ExpectNear(banner->rect().localPosition(), {0, -100, 0});
}

TEST_F(ShortcutTest, ATweenDiesWithItsTargetAndSaysSoOnce) {
    // Destroyed before the pass, by a tween callback in the pass, or after
    // the pass: on-kill runs once, while the object still exists.
    enum class When { BeforePass, InPass, AfterPass };
    for (When when : {When::BeforePass, When::InPass, When::AfterPass}) {
        SCOPED_TRACE(static_cast<int>(when));
        Engine::ResetForTests();
        SceneObject* panel = CreateObject("panel");
        // The body is a child of the panel and the sequence animates both, so destroying the panel
        // takes away every target at once.
        SceneObject* body = CreateObject("body", panel);
        Weak<SceneObject> watch(body);
        int kills = 0, completes = 0, aliveAtKill = 0;
        Sequence seq = Sequence::Create();
        seq.Append(tween::Scale(body, 1, 0.5f))
            .Join(tween::Fade(panel->AddComponent<Image>(), 1, 0.5f));
        seq.OnComplete([&] { ++completes; }).OnKill([&] {
            // Reads the weak reference inside the callback, the only moment that can show whether
            // the object still existed at the kill.
            ++kills;
            aliveAtKill += watch ? 1 : 0;
        });
        // Three of the 30 frames the sequence needs, so it cannot complete by itself before the
        // object dies.
        Frames(3);
        if (when == When::BeforePass) Destroy(panel);
        // A delay of zero runs the callback in the next tween pass, so the panel is destroyed
        // while tweens are being updated.
        if (when == When::InPass) tween::DelayedCall(0, [&] { Destroy(panel); });
        if (when == When::AfterPass)
            Engine::Get().AddFrameHook(FramePhase::AfterLateUpdate, [p = Weak<SceneObject>(panel)] {
                if (p) Destroy(p.Get());
            });
        Frames(2);
        EXPECT_EQ(kills, 1);
        EXPECT_EQ(aliveAtKill, 1);
        EXPECT_EQ(completes, 0);
        EXPECT_FALSE(seq.IsActive());
        EXPECT_FALSE(watch);
    }
}

TEST_F(ShortcutTest, LinksAreCheckedAgainWheneverSomethingDies) {
    // Frames in which nothing dies skip the link check; each death brings it back.
    SceneObject* tile = CreateObject("tile");
    SceneObject* other = CreateObject("other");
    SceneObject* dying = CreateObject("dying");
    int kills = 0, lateKills = 0;
    // Ten seconds is far longer than the frames run here, so only the link can end this tween.
    tween::LocalMove(tile, {100, 0, 0}, 10).OnKill([&] { ++kills; });
    Frames(5);       // every link found alive, then remembered
    // This death makes the links be checked again, and that check must not kill the tween of the
    // living tile.
    Destroy(other);  // an unrelated death
    Frames(2);
    EXPECT_EQ(kills, 0);
    Destroy(tile);
    Frames(1);
    EXPECT_EQ(kills, 1);

    // Linked to an object already on its way out: dies with it.
    Destroy(dying);
    // The link is made after Destroy was called. The call is five seconds off and only two frames
    // run, so the kill can come only from the link.
    tween::DelayedCall(5, [] {}).SetLink(dying).OnKill([&] { ++lateKills; });
    Frames(2);
    EXPECT_EQ(lateKills, 1);
}

TEST_F(ShortcutTest, KillTweensOfAnObjectOrEverythingBelowIt) {
    SceneObject* board = CreateObject("board");
    SceneObject* cell = CreateObject("cell", board);
    SceneObject* other = CreateObject("other");
    int killed = 0;
    tween::Scale(cell, 2, 1).OnKill([&] { ++killed; });
    tween::LocalMove(board, {1, 0, 0}, 1).OnKill([&] { ++killed; });
    Tween untouched = tween::Scale(other, 2, 1);
    // Without the third argument only the board's own tween goes. The second call reaches the cell
    // below and also returns 1, because the board's tween is already dead.
    EXPECT_EQ(tween::KillTweensOf(board), 1);
    EXPECT_EQ(tween::KillTweensOf(board, false, true), 1);
    EXPECT_EQ(killed, 2);
    EXPECT_TRUE(untouched.IsActive());
    // True completes the tween before killing it, so the scale jumps to its end value 2 instead of
    // staying where it was.
    EXPECT_EQ(tween::KillTweensOf(other, true), 1);
    EXPECT_FLOAT_EQ(other->rect().localScale().x, 2);
}

TEST_F(ShortcutTest, AReplacedEngineDropsItsTweensWithoutCallbacks) {
    SceneObject* o = CreateObject("o");
    int calls = 0;
    tween::Scale(o, 2, 1).OnKill([&] { ++calls; });
    tween::DelayedCall(0.1f, [&] { ++calls; }).OnKill([&] { ++calls; });
    Engine::ResetForTests();
    // The old tweens are gone at once, without a frame having to run.
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 0);
    float x = 0;
    tween::To<float>([&] { return x; }, [&](const float& v) { x = v; }, 1, 0.1f);
    // Long enough for the new 0.1 s tween to finish, and also past the moment when the old delayed
    // call would have fired.
    Seconds(0.2f);
    EXPECT_EQ(calls, 0);
    EXPECT_FLOAT_EQ(x, 1);  // the new engine runs new tweens
}

TEST_F(ShortcutTest, RealTimeTweensIgnoreTheTimeScale) {
    SceneObject* a = CreateObject("a");
    SceneObject* b = CreateObject("b");
    tween::Scale(a, 2, 0.5f).SetRealTime();
    tween::Scale(b, 2, 0.5f);
    // Set after both tweens were started, so the scale has to take effect on running tweens. At 0
    // the ordinary one stays at its start value of 1.
    Engine::Get().SetTimeScale(0);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(a->rect().localScale().x, 2);
    EXPECT_FLOAT_EQ(b->rect().localScale().x, 1);
}

TEST_F(ShortcutTest, ShakesRepeatWithTheirSeedAndComeBack) {
    // Resets the engine on each run so that the seed is the only thing that differs between the
    // paths.
    auto run = [](uint32_t seed) {
        Engine::ResetForTests();
        SceneObject* hand = CreateObject("hand");
        hand->rect().SetAnchoredPosition({10, 20});
        ShakeSettings s;
        s.strength = {1.5f, 1.5f, 0};
        s.seed = seed;
        tween::ShakeAnchor(hand, 0.5f, s).SetEase(Ease::Linear);
        std::vector<Vec2> path;
        // 30 frames cover the 0.5 s shake, so the last point recorded is the one after it has
        // ended.
        for (int i = 0; i < 30; ++i) {
            Frames(1);
            path.push_back(hand->rect().anchoredPosition());
            Vec2 d = path.back() - Vec2{10, 20};
            // Each axis may stray by 1.5, so the farthest corner is 1.5 * sqrt(2), about 2.12
            // away; the small extra allows for rounding.
            EXPECT_LE(d.Length(), 1.5f * std::sqrt(2.0f) + 1e-4f);
        }
        return path;
    };
    auto first = run(7), again = run(7), other = run(8);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    // Compared exactly: the shake must put back its starting position without leaving a rounding
    // error behind.
    EXPECT_EQ(first.back(), (Vec2{10, 20}));
    // A point from the middle of the shake, to prove that it moved at all; standing still would
    // pass the other checks on position.
    EXPECT_NE(first[10], (Vec2{10, 20}));
}

TEST_F(ShortcutTest, JumpsArcAndPathsPassTheirPoints) {
    SceneObject* lid = CreateObject("lid");
    // One jump of height 100 over 0.4 s. At the half, x is midway to 200 and y is at the peak.
    tween::LocalJump(lid, {200, 0, 0}, 100, 1, 0.4f).SetEase(Ease::Linear);
    Seconds(0.2f);
    ExpectNear(lid->rect().localPosition(), {100, 100, 0}, 1e-2f);
    Seconds(0.2f);
    ExpectNear(lid->rect().localPosition(), {200, 0, 0});

    SceneObject* coin = CreateObject("coin");
    const std::vector<Vec3> points = {{2, 2, 0}, {4, 0, 1}};
    tween::Path(coin, points, 0.6f).SetEase(Ease::Linear);
    // Starts far above any real distance, so the first frame replaces it. The 36 frames make up
    // the full 0.6 s.
    float nearest[2] = {1e9f, 1e9f};
    for (int i = 0; i < 36; ++i) {
        Frames(1);
        for (int k = 0; k < 2; ++k)
            nearest[k] = std::min(nearest[k], (coin->rect().position() - points[k]).Length());
    }
    // The position is only sampled once per frame and the path may cross the point between two
    // frames, so this asks for closeness, not equality.
    EXPECT_LT(nearest[0], 0.1f);  // passes through the middle point
    ExpectNear(coin->rect().position(), points[1]);
}

}  // namespace
}  // namespace engine
