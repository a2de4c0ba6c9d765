/*
 * Drives singleton components through the real engine: Instance() makes the object on demand,
 * Destroy() followed by a Tick() takes it away, and the next Instance() call makes a new one. The
 * log and the object's name show which creation took place. The last test uses MonoController,
 * itself a singleton, to show that update listeners outlast a scene change. Each test begins with
 * a reset engine, so no instance carries over.
 */
#include "game/framework/SingletonMono.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/framework/MonoController.h"

namespace Adaptive {
class AdaptiveMgr : public SingletonMono<AdaptiveMgr> {};
}  // namespace Adaptive

namespace {

class SingletonMonoTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::ResetForTests(); }
};

TEST_F(SingletonMonoTest, MakesANamedObjectAgainAfterTheOldOneIsDestroyed) {
    engine::LogCapture log;
    EXPECT_FALSE(Adaptive::AdaptiveMgr::Exists());
    Adaptive::AdaptiveMgr& first = Adaptive::AdaptiveMgr::Instance();
    EXPECT_EQ(first.name(), "Adaptive.AdaptiveMgr");
    EXPECT_TRUE(log.Has("Create obj Adaptive.AdaptiveMgr"));
    EXPECT_TRUE(log.Has("Awake Adaptive.AdaptiveMgr"));
    EXPECT_EQ(&Adaptive::AdaptiveMgr::Instance(), &first);

    engine::Destroy(first.Object());
    EXPECT_TRUE(Adaptive::AdaptiveMgr::Exists());  // alive until the end of the frame
    engine::Engine::Get().Tick(1.0f / 60);
    EXPECT_EQ(Adaptive::AdaptiveMgr::TryGet(), nullptr);
    // Drops the lines of the first creation; with them kept, the count below would be 2 and not 1.
    log.Clear();
    Adaptive::AdaptiveMgr& second = Adaptive::AdaptiveMgr::Instance();
    EXPECT_EQ(second.name(), "Adaptive.AdaptiveMgr");
    EXPECT_EQ(log.Count("Create obj Adaptive.AdaptiveMgr"), 1);
}

TEST_F(SingletonMonoTest, ASecondComponentNeverReplacesTheFirst) {
    auto* placed = engine::CreateObject("Scene")->AddComponent<Adaptive::AdaptiveMgr>();
    // The late component still exists as an object of its own, but Instance() keeps answering with
    // the one that came first.
    auto* extra = engine::CreateObject("Other")->AddComponent<Adaptive::AdaptiveMgr>();
    EXPECT_EQ(&Adaptive::AdaptiveMgr::Instance(), placed);
    EXPECT_NE(extra, placed);
}

TEST_F(SingletonMonoTest, TheFrameHubRunsItsListenersEveryFrameAndSurvivesSceneChange) {
    int ticks = 0;
    Callback<> tick = Callback<>::Free([&] { ++ticks; });
    MonoController::Instance().AddUpdateListener(tick);
    engine::Engine::Get().Tick(1.0f / 60);
    engine::Engine::Get().Tick(1.0f / 60);
    engine::Engine::Get().DestroySceneObjects();
    engine::Engine::Get().Tick(1.0f / 60);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(MonoController::Exists());
    // Removal takes the same Callback that was added. Three ticks have counted by now, and the
    // fourth must leave the count at 3.
    MonoController::Instance().RemoveUpdateListener(tick);
    engine::Engine::Get().Tick(1.0f / 60);
    EXPECT_EQ(ticks, 3);
}

}  // namespace
