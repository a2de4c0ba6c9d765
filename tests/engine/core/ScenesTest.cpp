/*
 * Checks that scenes are built, loaded and swapped in the right frame. A scene is a registered
 * function that creates its objects; their Marker components write start and end, with the frame
 * number, into g_log, so one list proves both order and timing. HandOver is a coroutine that holds
 * back a background load and lets it go at a chosen frame, while HeadlessRunner steps the engine.
 */
#include "engine/core/Scenes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineRunner.h"

namespace engine {
namespace {

std::vector<std::string> g_log;

void Note(const std::string& what) {
    // Gives entries such as "Splash.gone@4": the event and the frame it fell in.
    g_log.push_back(what + "@" + std::to_string(Engine::Get().Time().frameCount));
}

// Notes its first update and its end.
class Marker : public Component {
protected:
    void OnStart() override { Note(name() + ".start"); }
    void OnDestroy() override { Note(name() + ".gone"); }
};

class ScenesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        g_log.clear();
        Scenes::Register("Splash", [] {
            CreateObject("Splash")->AddComponent<Marker>();
            SceneObject* canvas = CreateObject("SplashCanvas");
            // One of the two splash objects survives the switch, so a test can tell a real scene
            // change from a full wipe.
            canvas->SetSurvivesSceneChange(true);
            canvas->AddComponent<Marker>();
        });
        Scenes::Register("MainScene", [] { CreateObject("Main")->AddComponent<Marker>(); });
    }
    void TearDown() override {
        // Registered scenes are taken out again, so that they do not leak into other tests.
        Scenes::Unregister("Splash");
        Scenes::Unregister("MainScene");
    }
    HeadlessRunner run_;
};

// The start-up hand-over: the main scene loads behind the splash and only
// switches once the splash allows it.
Routine HandOver(std::vector<float>* progress, long allowAt) {
    auto load = Scenes::LoadAsync("MainScene");
    // Has to come before the first wait, or the load could switch scenes by itself.
    load->SetAllowSceneActivation(false);
    while (!load->IsDone()) {
        progress->push_back(load->progress());
        if (load->progress() >= 0.9f && Engine::Get().Time().frameCount >= allowAt) {
            load->SetAllowSceneActivation(true);
            // Allowing the switch does not finish it; the routine sleeps here until the load is
            // done and resumes in the following frame.
            co_await WaitFor(load);
            break;
        }
        co_await NextFrame();
    }
    // Cuts "1.000000" down to "1.0".
    Note("handed over " + std::to_string(load->progress()).substr(0, 3));
}

TEST_F(ScenesTest, HeldActivationWaitsAtNinetyPercentThenSwitches) {
    ASSERT_TRUE(Scenes::BuildNow("Splash"));
    EXPECT_EQ(Scenes::ActiveName(), "Splash");
    std::vector<float> progress;
    StartRoutineOnHost(HandOver(&progress, 4));
    run_.Step(7);
    // One entry per pass: 0 in frame 0, when the routine starts, then 0.9 in frames 1 to 4. Frame
    // 4 meets allowAt, so the loop ends there.
    EXPECT_EQ(progress, (std::vector<float>{0, 0.9f, 0.9f, 0.9f, 0.9f}));
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"Splash.start@1", "SplashCanvas.start@1", "Splash.gone@4",
                                        "Main.start@5", "handed over 1.0@5"}));
    EXPECT_EQ(Scenes::ActiveName(), "MainScene");
    EXPECT_NE(Engine::Get().Find("SplashCanvas"), nullptr);
    EXPECT_EQ(Engine::Get().Find("Splash"), nullptr);
    // The routine's host must outlive the switch, or HandOver would die with the splash and never
    // note its end.
    EXPECT_NE(Engine::Get().Find("RoutineHost"), nullptr);
}

TEST_F(ScenesTest, ALoadAskedForDuringAFrameSwitchesAtItsEnd) {
    Scenes::BuildNow("Splash");
    run_.Step();
    Engine::Get().AddFrameHook(FramePhase::AfterUpdate, [] {
        // The hook runs in each frame; the check limits the load to frame 2.
        if (Engine::Get().Time().frameCount == 2) {
            EXPECT_TRUE(Scenes::Load("MainScene"));
        }
    });
    run_.Step(2);
    // The old scene goes at the end of frame 2, and the new one first updates in frame 3.
    EXPECT_EQ(g_log, (std::vector<std::string>{"Splash.start@1", "SplashCanvas.start@1",
                                               "Splash.gone@2", "Main.start@3"}));
}

TEST_F(ScenesTest, UnknownScenesAndOverlappingLoadsAreRefused) {
    LogCapture log;
    EXPECT_FALSE(Scenes::Load("Nowhere"));
    EXPECT_EQ(Scenes::LoadAsync("Nowhere"), nullptr);
    EXPECT_TRUE(log.Has("unknown scene Nowhere"));
    auto first = Scenes::LoadAsync("MainScene");
    ASSERT_TRUE(first);
    // One load at a time: the second is refused with null, and the log names the scene in the way.
    EXPECT_EQ(Scenes::LoadAsync("Splash"), nullptr);
    EXPECT_TRUE(log.Has("scene Splash not loaded: MainScene is loading"));
    bool called = false;
    first->OnDone([&] { called = true; });
    run_.Step(3);
    EXPECT_TRUE(first->IsDone());
    EXPECT_TRUE(called);
    EXPECT_TRUE(Scenes::Load("Splash")) << "free again once the first is done";
}

}  // namespace
}  // namespace engine
