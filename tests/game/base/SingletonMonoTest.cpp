/*
 * Checks the life of singletons that are components on scene objects: made on first use, found
 * again while alive, and made anew once their object has been freed. A sample class covers
 * creation and duplicates, and the per-frame hub covers survival across a scene change.
 * Destruction is completed by a tick, so the tests step the engine before expecting an instance to
 * be gone.
 */
#include "game/base/SingletonMono.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/base/MonoController.h"
#include "tests/support/World.h"

namespace Testing {
// Declared in a named namespace so that the object name, "Testing.SampleMgr", shows how a
// qualified class name is written, with a dot.
class SampleMgr : public SingletonMono<SampleMgr> {};
}  // namespace Testing

namespace {

class SingletonMonoTest : public numgrid_test::GameWorld {
protected:
    // The scene's objects of that name, at the top of the scene.
    static int RootsNamed(const std::string& name) {
        int n = 0;
        for (int i = 0; i < engine::Engine::Get().RootCount(); ++i)
            n += engine::Engine::Get().Root(i)->name() == name;
        return n;
    }
};

TEST_F(SingletonMonoTest, MakesANamedObjectAgainAfterTheOldOneIsDestroyed) {
    engine::LogCapture log;
    EXPECT_FALSE(Testing::SampleMgr::Exists());
    Testing::SampleMgr& first = Testing::SampleMgr::Instance();
    EXPECT_EQ(first.name(), "Testing.SampleMgr");
    EXPECT_TRUE(log.Has("Create obj Testing.SampleMgr"));
    EXPECT_TRUE(log.Has("Awake Testing.SampleMgr"));
    EXPECT_EQ(&Testing::SampleMgr::Instance(), &first);

    engine::Destroy(first.Object());
    EXPECT_TRUE(Testing::SampleMgr::Exists());  // alive until the end of the frame
    engine::Engine::Get().Tick(1.0f / 60);
    EXPECT_EQ(Testing::SampleMgr::TryGet(), nullptr);
    Testing::SampleMgr& second = Testing::SampleMgr::Instance();
    EXPECT_EQ(second.name(), "Testing.SampleMgr");
    EXPECT_EQ(&Testing::SampleMgr::Instance(), &second);
    // One root shows that the old object has left the scene and that the repeated Instance calls
    // made no extras.
    EXPECT_EQ(RootsNamed("Testing.SampleMgr"), 1);
}

TEST_F(SingletonMonoTest, ASecondComponentNeverReplacesTheFirst) {
    // No Instance call comes first, so the component placed in the scene has to register itself.
    auto* placed = engine::CreateObject("Scene")->AddComponent<Testing::SampleMgr>();
    auto* extra = engine::CreateObject("Other")->AddComponent<Testing::SampleMgr>();
    EXPECT_EQ(&Testing::SampleMgr::Instance(), placed);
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
    // Two ticks before the scene change and one after it; a hub lost with the scene would leave 2.
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(MonoController::Exists());
    MonoController::Instance().RemoveUpdateListener(tick);
    engine::Engine::Get().Tick(1.0f / 60);
    EXPECT_EQ(ticks, 3);
}

}  // namespace
