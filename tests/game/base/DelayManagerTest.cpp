#include "game/base/DelayManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/World.h"

namespace {

class DelayManagerTest : public numgrid_test::GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        DelayManager::CreateOnGameThread();
    }
    static void Frame() { engine::Engine::Get().Tick(1.0f / 60); }
};

TEST_F(DelayManagerTest, ZeroDelayCallbacksRunInOrderOneOrTwoFramesLaterNeverAtOnce) {
    std::vector<std::string> ran;
    DelayManager::DelayCallBack(0, [&] { ran.push_back("a"); });
    DelayManager::DelayCallBack(0, [&] { ran.push_back("b"); });
    EXPECT_TRUE(ran.empty());
    Frame();  // the manager starts; its first pass only starts the timers
    EXPECT_TRUE(ran.empty());
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    Frame();
    EXPECT_EQ(ran.size(), 2u);
}

TEST_F(DelayManagerTest, SetUpDuringAPassWaitsForTheNextPass) {
    Frame();
    int ran = 0;
    DelayManager::DelayCallBack(0, [&] { DelayManager::DelayCallBack(0, [&] { ++ran; }); });
    Frame();  // timer starts
    Frame();  // outer runs, inner is set up and its timer starts in the same pass
    EXPECT_EQ(ran, 0);
    Frame();
    EXPECT_EQ(ran, 1);
}

TEST_F(DelayManagerTest, ADestroyedDependenceCancelsAndTheRecordIsReused) {
    engine::SceneObject* panel = engine::CreateObject("Panel");
    bool ran = false;
    DelayManager::DelayFun* fun = DelayManager::DelayCallBack(
        0.5f, [&] { ran = true; }, panel);
    engine::Destroy(panel);
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_FALSE(ran);
    EXPECT_FALSE(fun->IsRun());
    EXPECT_EQ(DelayManager::DelayCallBack(0, [] {}), fun);
}

TEST_F(DelayManagerTest, RepeatsAndPauses) {
    int runs = 0;
    DelayManager::DelayFun* fun = DelayManager::DelayCallBack(
        0.1f, [&] { ++runs; }, 3u, false);
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(runs, 3);
    EXPECT_FALSE(fun->IsRun());

    runs = 0;
    fun = DelayManager::DelayCallBack(
        0.1f, [&] { ++runs; }, 0u, false);  // for ever
    DelayManager::DelayFun* stubborn = DelayManager::DelayCallBack(
        0.1f, [&] { runs += 100; }, 0u, true);
    DelayManager::Instance().PasueAll();
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(runs % 100, 0);  // the paused one did not run
    EXPECT_GE(runs / 100, 3);  // the one that ignores pauses did
    DelayManager::Instance().StopAll();
    EXPECT_FALSE(fun->IsRun());
    EXPECT_FALSE(stubborn->IsRun());
}

TEST_F(DelayManagerTest, HandOffFromAnotherThreadWhileFramesRun) {
    Frame();
    constexpr int kCalls = 2000;
    std::atomic<int> handedOver{0};
    int ran = 0;  // game thread only
    std::thread sdk([&] {
        for (int i = 0; i < kCalls; ++i) {
            EXPECT_EQ(DelayManager::DelayCallBack(0, [&] { ++ran; }), nullptr);
            handedOver++;
        }
    });
    while (handedOver < kCalls) Frame();
    sdk.join();
    Frame();
    Frame();
    EXPECT_EQ(ran, kCalls);
}

TEST_F(DelayManagerTest, TheManagerMadeAtStartUpOutlivesASceneChange) {
    engine::Weak<DelayManager> made(&DelayManager::Instance());
    Frame();
    engine::Engine::Get().DestroySceneObjects();
    Frame();
    EXPECT_TRUE(made);

    // A report handed over from another thread after the change still runs,
    // with no game-thread call to bring a manager back.
    bool ran = false;
    std::thread sdk([&] { DelayManager::DelayCallBack(0, [&] { ran = true; }); });
    sdk.join();
    Frame();
    Frame();
    EXPECT_TRUE(ran);
}

}  // namespace
