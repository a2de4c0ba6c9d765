/*
 * Checks the object pool and the resource loader under it against two small prefab files written
 * to a temporary asset folder. Take asks the pool for an object under the board and returns what
 * arrived during the call, while an asynchronous delivery reaches the same field in a later frame.
 * Objects go back under their short name, "Coin", though they are requested by path,
 * "prefab/Coin".
 */
#include "game/base/ObjectPool.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/AssetPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/UserData.h"
#include "game/base/ResManager.h"
#include "tests/support/World.h"

namespace {

class ObjectPoolTest : public numgrid_test::GameWorld {
protected:
    void SetUp() override {
        // The folder and its files are made before the base set-up because AssetRoot returns
        // root_, which would still be empty if the world asked for it earlier.
        root_ = engine::UserData::Folder() / "pool-fixture";
        std::filesystem::create_directories(root_ / "Resources/prefab");
        std::ofstream(root_ / "Resources/prefab/Coin.json")
            << R"json({"name": "Coin(Clone)", "children": [{"name": "Shine"}]})json";
        std::ofstream(root_ / "Resources/Star.json") << R"({"name": "Star"})";
        GameWorld::SetUp();
        board_ = engine::CreateObject("Board");
    }
    std::filesystem::path AssetRoot() const override { return root_; }
    static void Frame() { engine::Engine::Get().Tick(1.0f / 60); }
    // What the pool hands out at once (an asynchronous delivery lands in
    // `delivered_` later).
    engine::SceneObject* Take(const std::string& path, bool async = false) {
        // Cleared first, so a request that delivers nothing at once returns null and not the
        // object from an earlier call.
        delivered_ = nullptr;
        ObjectPool::Instance().GetObj(
            path, [this](engine::SceneObject* o) { delivered_ = o; }, board_, async);
        return delivered_;
    }
    std::filesystem::path root_;
    engine::SceneObject* board_ = nullptr;
    engine::SceneObject* delivered_ = nullptr;
};

TEST_F(ObjectPoolTest, HandsOutTheOldestReturnedObjectFirst) {
    engine::SceneObject* coins[3];
    for (auto& c : coins) {
        c = Take("prefab/Coin");
        ASSERT_NE(c, nullptr);
        // The prefab file names its root "Coin(Clone)", so the pool must have renamed the object
        // after the last part of the path.
        EXPECT_EQ(c->name(), "Coin");
        EXPECT_EQ(c->Parent(), board_);
    }
    for (auto* c : coins) ObjectPool::Instance().TStoreObj("Coin", c);
    EXPECT_FALSE(coins[0]->activeSelf());
    EXPECT_EQ(coins[0]->Parent()->name(), "Coin obj");
    EXPECT_EQ(coins[0]->Parent()->Parent()->name(), "GameObject Pool");

    // The coins went back in the order 0, 1, 2, so a first-in, first-out queue gives coin 0. It
    // also has to be switched on and moved back under the board.
    engine::SceneObject* again = Take("prefab/Coin");
    EXPECT_EQ(again, coins[0]);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_EQ(again->Parent(), board_);
}

TEST_F(ObjectPoolTest, AsyncLoadsDeliverInALaterFrameUnlessThePoolHasOne) {
    EXPECT_EQ(Take("prefab/Coin", true), nullptr);
    Frame();
    Frame();
    engine::SceneObject* delivered = delivered_;
    ASSERT_NE(delivered, nullptr);
    EXPECT_EQ(delivered->name(), "Coin");
    ObjectPool::Instance().TStoreObj("Coin", delivered);
    EXPECT_EQ(Take("prefab/Coin", true), delivered);  // at once, even when asked async
}

TEST_F(ObjectPoolTest, PathsWithoutSlashesAndMistakesAreHandled) {
    engine::LogCapture log;
    engine::SceneObject* star = Take("Star");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->name(), "Star");

    // Returned twice: still handed out only once.
    ObjectPool::Instance().TStoreObj("Star", star);
    ObjectPool::Instance().TStoreObj("Star", star);
    EXPECT_EQ(Take("Star"), star);
    // Had the second return queued the star again, this call would give the same object to two
    // holders.
    engine::SceneObject* fresh = Take("Star");
    EXPECT_NE(fresh, star);

    // A pooled object destroyed while waiting is replaced by a fresh copy.
    ObjectPool::Instance().TStoreObj("Star", fresh);
    engine::Destroy(fresh);
    // Destruction takes effect at the end of a frame, so the tick leaves the pool holding an entry
    // whose object is gone.
    Frame();
    engine::SceneObject* replacement = Take("Star");
    ASSERT_NE(replacement, nullptr);
    EXPECT_TRUE(log.Has("error"));

    // A missing asset calls nobody back.
    bool called = false;
    ObjectPool::Instance().GetObj(
        "prefab/Nothing", [&](engine::SceneObject*) { called = true; }, board_, false);
    EXPECT_FALSE(called);
    EXPECT_TRUE(log.Contains("missing resource prefab/Nothing"));
}

TEST_F(ObjectPoolTest, ResourceLoadsCopyTemplatesAndSkipMissingOnes) {
    // The file is Coin.json, so this lower-case path also checks that the lookup ignores case.
    engine::SceneObject* coin =
        ResManager::Instance().Load<engine::SceneObject>("prefab/coin", board_);
    ASSERT_NE(coin, nullptr);
    EXPECT_NE(coin->Find("Shine"), nullptr);
    auto text = ResManager::Instance().Load<engine::TextAsset>("Star");
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->text.find("Star"), std::string::npos);

    int calls = 0;
    // Neither load may call back: the first has no asset, and the second loses its parent before
    // delivery.
    ResManager::Instance().LoadAsync<engine::SceneObject>(
        "prefab/Missing", [&](engine::SceneObject*) { ++calls; }, board_);
    engine::SceneObject* doomed = engine::CreateObject("Doomed");
    ResManager::Instance().LoadAsync<engine::SceneObject>(
        "prefab/Coin", [&](engine::SceneObject*) { ++calls; }, doomed);
    engine::Destroy(doomed);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(calls, 0);
}

}  // namespace
