// The win celebration, the fireworks, the particles' direction and the press
// ripple, each driven frame by frame on the shipped templates or a small scene.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/base/EventsManager.h"
#include "game/boot/GameComponents.h"
#include "game/data/DataMgr.h"
#include "game/effects/DiffusionButton.h"
#include "game/effects/DotweenSequenceExample.h"
#include "game/effects/Fireworks.h"
#include "game/effects/GameWinParticle.h"
#include "game/effects/ParticleDirectionController.h"
#include "game/framework/ScreenLinks.h"
#include "tests/support/World.h"

namespace {

using engine::ParticleSystem;
using engine::SceneObject;

constexpr float kFrame = 1.0f / 60;

class CelebrationTest : public numgrid_test::GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        RegisterGameComponents();
        canvas_ = engine::CreateObject("Canvas");
        canvas_->AddComponent<engine::Canvas>();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::Get().Tick(kFrame);
    }
    // Rounds to the nearest frame, so 0.2 s is 12 ticks. A plain cast could lose one when the
    // quotient falls just below a whole number.
    static void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kFrame))); }
    // Gives null when the template cannot be instantiated, which the tests assert on before they
    // use it.
    GameWinParticle* Celebration() {
        SceneObject* o = engine::Resources::Instantiate("prefab/GameWinParticle", canvas_);
        return o ? o->GetComponent<GameWinParticle>() : nullptr;
    }
    SceneObject* canvas_ = nullptr;
};

TEST_F(CelebrationTest, TheCelebrationPlaysItsTimeline) {
    GameWinParticle* win = Celebration();
    ASSERT_NE(win, nullptr);
    ASSERT_EQ(win->Systems().size(), 6u);
    win->StartParticle();
    for (ParticleSystem* ps : win->Systems()) EXPECT_TRUE(ps->IsAlive());
    EXPECT_GT(win->LeftPar->particles().size(), 0u);  // the side bursts go off at once

    // The star swells to three times its size, then shrinks back.
    Seconds(win->ScaleUpTime);
    EXPECT_NEAR(win->Star->Object()->rect().localScale().x, 3, 0.05f);
    // The extra 0.05 s carries the sequence past the star's shrinking and into the growth of the
    // wave.
    Seconds(win->ScaleDownTime1 + 0.05f);
    // The wave has taken its pop colour and is growing.
    EXPECT_GT(win->Wave->Object()->rect().localScale().x, 1);
    EXPECT_FALSE(win->Cofftt->settings().limitVelocity);

    // Taking off the two phases already played brings the clock to FirstDisTime, plus the 0.05 s
    // from above, so the first switch has fired for Cofftt. The second is not due yet, which is
    // why LeftPar still has no noise.
    Seconds(win->FirstDisTime - win->ScaleUpTime - win->ScaleDownTime1);
    EXPECT_TRUE(win->Cofftt->settings().limitVelocity);
    EXPECT_FALSE(win->LeftPar->settings().noise);
    // FirstDisTime + SecondDisTime + 0.05 s have now passed since the start, enough for the second
    // switch on the other five systems.
    Seconds(win->SecondDisTime);
    for (ParticleSystem* ps :
         {win->LeftPar, win->LeftSPar, win->RightPar, win->RightSPar, win->CentorSquare}) {
        EXPECT_TRUE(ps->settings().noise);
        EXPECT_TRUE(ps->settings().limitVelocity);
        EXPECT_FLOAT_EQ(ps->settings().gravityModifier, 0.2f);
    }
    // Cofftt ends with a tenth of the gravity of the others.
    EXPECT_FLOAT_EQ(win->Cofftt->settings().gravityModifier, 0.02f);
    Seconds(1);
    EXPECT_FALSE(win->sequence().IsActive());
    EXPECT_NEAR(win->Wave->color().a, 0, 1e-4f);
    EXPECT_NEAR(win->Star->Object()->rect().localScale().x, 0, 1e-4f);

    // A second start begins from the template's settings again.
    win->StartParticle();
    // The switches write into the systems' own settings. A start that did not put them back would
    // play the second show with noise on and gravity at 0.2 instead of 1.
    EXPECT_FALSE(win->LeftPar->settings().noise);
    EXPECT_FLOAT_EQ(win->LeftPar->settings().gravityModifier, 1);
}

TEST_F(CelebrationTest, ClearAllStopsEverythingItStarted) {
    GameWinParticle* win = Celebration();
    ASSERT_NE(win, nullptr);
    win->StartParticle();
    Seconds(0.2f);
    win->ClearAll();
    for (ParticleSystem* ps : win->Systems()) EXPECT_FALSE(ps->IsAlive());
    EXPECT_FLOAT_EQ(win->Star->color().a, 0);
    EXPECT_FLOAT_EQ(win->Wave->color().a, 0);
    // The star stops at whatever scale it had reached; only its staying there counts, so the value
    // is read here and not written as a number.
    float starScale = win->Star->Object()->rect().localScale().x;
    // Its sequence and timers are gone: nothing moves or switches on later.
    Seconds(3);
    EXPECT_FALSE(win->sequence().IsActive());
    EXPECT_FLOAT_EQ(win->Star->Object()->rect().localScale().x, starScale);
    EXPECT_FALSE(win->Cofftt->settings().limitVelocity);
    EXPECT_FALSE(win->LeftPar->settings().noise);
    EXPECT_FLOAT_EQ(win->Wave->color().a, 0);
}

TEST_F(CelebrationTest, TheCelebrationDiesWithItsScreen) {
    GameWinParticle* win = Celebration();
    ASSERT_NE(win, nullptr);
    // The raw pointer is not valid after Destroy; the weak one can still be asked and turns false
    // once its object is gone.
    engine::Weak<GameWinParticle> weak(win);
    win->StartParticle();
    Seconds(0.3f);
    engine::Destroy(win->Object());
    Seconds(3);  // its timers would have fired by now
    EXPECT_FALSE(weak);
    // No tween may outlive the star and the wave, since it would go on writing to destroyed
    // objects.
    EXPECT_EQ(engine::TweenManager::Get().ActiveCount(), 0);
}

// The result screen asks through its links; the celebration in its template answers.
TEST_F(CelebrationTest, TheResultScreenStartsAndClearsItsOwnCelebration) {
    SceneObject* panel = engine::Resources::Instantiate("UI/GameWinPanel", canvas_);
    ASSERT_NE(panel, nullptr);
    SceneObject* area = panel->Find("Celebration");
    ASSERT_NE(area, nullptr);
    GameWinParticle* win = area->GetComponent<GameWinParticle>();
    ASSERT_NE(win, nullptr);
    ScreenLinks& links = ScreenLinks::Instance();
    links.WinCelebrationStart.Raise(canvas_->Find("Nowhere"));  // no area: nothing
    // A raise is heard by any celebration that listens, so each must answer only for its own area;
    // an object from elsewhere has to leave this one still.
    links.WinCelebrationStart.Raise(engine::CreateObject("ElsewhereScreen"));
    EXPECT_FALSE(win->LeftPar->IsAlive());
    links.WinCelebrationStart.Raise(area);
    EXPECT_TRUE(win->LeftPar->IsAlive());
    EXPECT_TRUE(win->sequence().IsActive());
    Seconds(0.3f);
    // Unlike the start, the clear names no area.
    links.WinCelebrationClear.Raise();
    EXPECT_FALSE(win->sequence().IsActive());
    for (ParticleSystem* ps : win->Systems()) EXPECT_FALSE(ps->IsAlive());
}

TEST_F(CelebrationTest, FireworksStartOneAfterAnother) {
    SceneObject* o = engine::CreateObject("Fireworks", canvas_);
    auto* fw = o->AddComponent<Fireworks>();
    for (int i = 0; i < 4; ++i) {
        auto* ps = engine::CreateObject("F" + std::to_string(i), o)->AddComponent<ParticleSystem>();
        // A burst of 5 at the system's own time 0, living 5 s, outlasts the checks up to the first
        // Stop. A count of 0 or 5 therefore tells whether a firework has started.
        ps->AddBurst(0, 5);
        ps->settings().lifetime = 5;
        fw->fireworks.push_back(ps);
    }
    // Hangs below the first firework but is not in the list, so Stop can reach it only through its
    // parent.
    auto* spark =
        engine::CreateObject("Sparks", fw->fireworks[0]->Object())->AddComponent<ParticleSystem>();
    spark->Emit(3);

    fw->Begin();
    // The starts are a quarter of a second apart: 0, 0.25, 0.5 and 0.75 s.
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(fw->fireworks[i]->settings().startDelay, 0.25f * i);
    EXPECT_EQ(fw->fireworks[0]->particles().size(), 5u);
    EXPECT_EQ(fw->fireworks[3]->particles().size(), 0u);
    // The extra frame covers a start that falls right on a frame's edge, where rounding could put
    // it one tick later. Number 2 is due at 0.5 s and has burst; number 3, due at 0.75 s, has not.
    Seconds(0.5f + kFrame);
    EXPECT_EQ(fw->fireworks[2]->particles().size(), 5u);
    EXPECT_EQ(fw->fireworks[3]->particles().size(), 0u);
    Seconds(0.25f);
    EXPECT_EQ(fw->fireworks[3]->particles().size(), 5u);

    fw->Pause();
    // A copy, so it keeps the old place while the particle itself may move. Pausing must halt the
    // motion and not just the emission.
    engine::Vec2 at = fw->fireworks[1]->particles()[0].position;
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(fw->fireworks[1]->particles()[0].position.y, at.y);
    fw->Play();
    Frames(1);
    EXPECT_NE(fw->fireworks[1]->particles()[0].position.y, at.y);

    fw->Stop();
    for (ParticleSystem* ps : fw->fireworks) EXPECT_FALSE(ps->IsAlive());
    EXPECT_FALSE(spark->IsAlive());  // the systems below go too

    // Begin left its delays in the settings. With those cleared, only TimeDelayPlay spaces the
    // starts below.
    for (ParticleSystem* ps : fw->fireworks) ps->settings().startDelay = 0;
    fw->TimeDelayPlay(0.1f);
    EXPECT_TRUE(fw->fireworks[0]->isPlaying());
    EXPECT_FALSE(fw->fireworks[1]->isPlaying());
    // At 0.1 s apiece, number 1 is due at 0.1 s and number 3 at 0.3 s. The 0.5 s wait after Stop
    // goes past that, so a play that was not called off would show.
    Seconds(0.1f + kFrame);
    EXPECT_TRUE(fw->fireworks[1]->isPlaying());
    EXPECT_FALSE(fw->fireworks[3]->isPlaying());
    fw->Stop();  // the later plays are called off
    Seconds(0.5f);
    EXPECT_FALSE(fw->fireworks[3]->isPlaying());

    // The width goes into the x scale only; y keeps its 1.
    fw->SetWidth(3);
    EXPECT_FLOAT_EQ(fw->fireworks[2]->settings().shapeScale.x, 3);
    EXPECT_FLOAT_EQ(fw->fireworks[2]->settings().shapeScale.y, 1);
}

TEST_F(CelebrationTest, ParticlesPointAlongTheirFlightAndStayFinite) {
    auto* ps = engine::CreateObject("Streaks", canvas_)->AddComponent<ParticleSystem>();
    ps->settings().gravity = {0, -100};
    ps->settings().size = 10;
    ps->Emit(1);
    auto& p = ps->mutableParticles()[0];
    p.velocity = {100, 100};  // up and to the right
    ParticleDirectionController::Steer(*ps, 6000);
    // Rotation counts from straight up with counter-clockwise as positive, so a flight at 45
    // degrees to the right gives -45.
    EXPECT_NEAR(ps->particles()[0].rotation, -45, 1e-3f);
    EXPECT_NEAR(ps->particles()[0].velocity.x, 100, 1e-3f);  // gravity on: no speed-up

    // Without gravity a turn speeds it up, never past the limit and never to infinity.
    ps->settings().gravityModifier = 0;
    for (int i = 0; i < 200; ++i) {
        // Flipping the sign of x makes each pass a sharp turn, about 127 degrees from the second
        // one on. A speed-up that built on itself without a limit would soon show over 200 passes.
        ps->mutableParticles()[0].velocity = {static_cast<float>(i % 2 ? 100 : -100), 50};
        ParticleDirectionController::Steer(*ps, 6000);
        engine::Vec2 v = ps->particles()[0].velocity;
        float speed = std::hypot(v.x, v.y);
        ASSERT_TRUE(std::isfinite(speed));
        // The small factor allows for float rounding when a velocity is brought to the limit of
        // 6000.
        ASSERT_LE(speed, 6000 * 1.0001f);
    }
    // A particle at rest keeps its rotation.
    ps->mutableParticles()[0].velocity = {0, 0};
    ps->mutableParticles()[0].rotation = 12;
    ParticleDirectionController::Steer(*ps, 6000);
    EXPECT_FLOAT_EQ(ps->particles()[0].rotation, 12);

    EXPECT_FLOAT_EQ(ParticleDirectionController::V({2, 4}).y, 1);
    EXPECT_FLOAT_EQ(ParticleDirectionController::V({0, 0}).x, 0);
}

// Adds a press button to the celebration's canvas: a 200 x 200 area and a mask of the same size
// with the base and the ripple inside it. The component is added before its four references are
// set, so the single frame at the end of SetUp matters: it starts the button once they are all in
// place.
class RippleTest : public CelebrationTest {
protected:
    void SetUp() override {
        CelebrationTest::SetUp();
        btn_ = engine::CreateObject("DButton", canvas_);
        btn_->rect().SetSizeDelta({200, 200});
        btn_->AddComponent<engine::Image>();
        button_ = btn_->AddComponent<engine::Button>();
        SceneObject* mask = engine::CreateObject("Mask", btn_);
        mask->rect().SetSizeDelta({200, 200});
        mask_ = mask->AddComponent<engine::Image>();
        base_ = engine::CreateObject("Base", mask)->AddComponent<engine::Image>();
        ripple_ = engine::CreateObject("Ripple", mask)->AddComponent<engine::Image>();
        // The ripple has no size until a press, and a release must bring it back to 0.
        ripple_->Object()->rect().SetSizeDelta({0, 0});
        dbtn_ = btn_->AddComponent<DiffusionButton>();
        dbtn_->Mask = mask_;
        dbtn_->DiffusionImg = ripple_;
        dbtn_->Base = base_;
        dbtn_->DiffusionBt = button_;
        Frames(1);  // it starts
    }
    SceneObject* btn_ = nullptr;
    engine::Button* button_ = nullptr;
    engine::Image *mask_ = nullptr, *base_ = nullptr, *ripple_ = nullptr;
    DiffusionButton* dbtn_ = nullptr;
};

TEST_F(RippleTest, ARippleGrowsFromThePressAndGoesOnRelease) {
    // The screen's centre is the canvas's centre: the press lands 30 units right of it.
    float k = canvas_->GetComponent<engine::Canvas>()->scaleFactor();
    engine::Vec2 screen = engine::Engine::Get().MainCamera().ScreenSize() * 0.5f;
    // A press arrives in screen pixels while localPosition is in canvas units, so 30 units are 30
    // x k pixels. Without k the check would hold only at a scale of 1.
    dbtn_->OnButtonPointDown({screen.x + 30 * k, screen.y});
    EXPECT_NEAR(ripple_->Object()->rect().localPosition().x, 30, 0.01f);
    EXPECT_NEAR(ripple_->Object()->rect().localPosition().y, 0, 0.01f);
    Seconds(0.35f);
    EXPECT_NEAR(base_->color().a, 1, 1e-3f);
    // Together with the 0.35 s above this makes 3 s since the press, by when the ripple has
    // reached its full size.
    Seconds(2.65f);
    EXPECT_NEAR(ripple_->Object()->rect().sizeDelta().x, 500, 0.5f);  // 2.5 x the mask

    dbtn_->OnButtonPointUp();
    // The ripple vanishes at once and its sequence ends, with no frame in between. The base fades
    // out instead, so it is checked only after a further 0.35 s.
    EXPECT_FLOAT_EQ(ripple_->Object()->rect().sizeDelta().x, 0);
    EXPECT_FALSE(dbtn_->seq.IsActive());
    Seconds(0.35f);
    EXPECT_NEAR(base_->color().a, 0, 1e-3f);

    // A release without a press, and a second release, do nothing more.
    dbtn_->OnButtonPointUp();
    dbtn_->OnButtonPointUp();
    EXPECT_FLOAT_EQ(ripple_->Object()->rect().sizeDelta().x, 0);
}

TEST_F(RippleTest, ItsColoursFollowTheThemeUntilItStopsListening) {
    EXPECT_NEAR(ripple_->color().a, 154 / 255.0f, 1e-4f);  // light
    EXPECT_NEAR(base_->color().r, 1, 1e-4f);
    EXPECT_NEAR(base_->color().a, 0, 1e-4f);
    // The record is changed before the event goes out and agrees with its argument, so a listener
    // sees the dark theme whichever of the two it reads.
    DataMgr::Instance().isBlackTheme = true;
    EventsManager::Instance().EventTrigger<bool>("UpdateTheme", true);
    EXPECT_NEAR(ripple_->color().r, 69 / 255.0f, 1e-4f);
    EXPECT_NEAR(base_->color().r, 53 / 255.0f, 1e-4f);
    // The new theme changes the base's colour but leaves it transparent; otherwise a theme switch
    // would show it without a press.
    EXPECT_NEAR(base_->color().a, 0, 1e-4f);

    // Other objects may listen too, so the count is compared with its own earlier value: two
    // removals must lower it by one, not two.
    int listeners = EventsManager::Instance().ListenerCount<bool>("UpdateTheme");
    dbtn_->RemoveTheme();
    dbtn_->RemoveTheme();  // twice is harmless
    EXPECT_EQ(EventsManager::Instance().ListenerCount<bool>("UpdateTheme"), listeners - 1);
    DataMgr::Instance().isBlackTheme = false;
    EventsManager::Instance().EventTrigger<bool>("UpdateTheme", false);
    EXPECT_NEAR(ripple_->color().r, 69 / 255.0f, 1e-4f);  // unchanged
}

TEST_F(CelebrationTest, TheTrophyHeadBouncesOnceAndComesBack) {
    SceneObject* trophy = engine::CreateObject("Trophy", canvas_);
    SceneObject* head = engine::CreateObject("Head", trophy);
    auto* bounce = trophy->AddComponent<DotweenSequenceExample>();
    bounce->TrophyHead = head;
    engine::Tween t = bounce->RunDotweenSequence();
    // The bounce takes 0.2 s up to 50 units and 0.2 s back. The extra frame below lets the
    // sequence finish, so that its handle turns inactive.
    Seconds(0.2f);
    EXPECT_NEAR(head->rect().localPosition().y, 50, 0.5f);
    Seconds(0.2f + kFrame);
    EXPECT_NEAR(head->rect().localPosition().y, 0, 0.5f);
    EXPECT_FALSE(t.IsActive());
    // Without a head there is nothing to move, and the call must return an inactive tween instead
    // of failing.
    bounce->TrophyHead = nullptr;
    EXPECT_FALSE(bounce->RunDotweenSequence().IsActive());
}

}  // namespace
