// Typed change signals: owners, replacement on reconnect, dead owners dropped,
// and the one list of global objects that gives each test a fresh run.
#include "game/base/Signal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/base/EventsManager.h"
#include "game/base/GlobalObjects.h"
#include "tests/support/World.h"

namespace {

class SignalTest : public numgrid_test::GameWorld {};

TEST_F(SignalTest, OwnersHearEachRaiseOnceAndAreDroppedWhenGone) {
    Signal<int> coins;
    std::vector<std::string> heard;
    engine::SceneObject* home = engine::CreateObject("DeskTopUI");
    engine::SceneObject* game = engine::CreateObject("GameUI");
    // An owner is only an address used as a key. This one is no scene object, so its handler stays
    // until Disconnect is called.
    const char boot = 0;
    coins.Connect(&boot, [&](int c) { heard.push_back("boot" + std::to_string(c)); });
    coins.Connect(home, [&](int c) { heard.push_back("home" + std::to_string(c)); });
    coins.Connect(game, [&](int c) { heard.push_back("game" + std::to_string(c)); });
    // Shown again: the home screen's new handler takes the old one's place.
    coins.Connect(home, [&](int c) { heard.push_back("home'" + std::to_string(c)); });
    coins.Raise(5);
    // The replaced home handler keeps its place between boot and game; it does not move to the
    // end.
    EXPECT_EQ(heard, (std::vector<std::string>{"boot5", "home'5", "game5"}));

    engine::Destroy(game);
    // The destroyed owner is freed by this tick, and the next raise must skip its handler and drop
    // it from the count.
    engine::Engine::Get().Tick(1.0f / 60);
    heard.clear();
    coins.Raise(6);
    EXPECT_EQ(heard, (std::vector<std::string>{"boot6", "home'6"}));
    EXPECT_EQ(coins.Count(), 2);

    coins.Disconnect(&boot);
    heard.clear();
    coins.Raise(7);
    EXPECT_EQ(heard, std::vector<std::string>{"home'7"});
}

TEST_F(SignalTest, ASubscriberAddedDuringARaiseWaitsForTheNext) {
    Signal<> saved;
    int first = 0, late = 0;
    // Two separate variables give two different addresses, hence two owners.
    const char a = 0, b = 0;
    saved.Connect(&a, [&] {
        ++first;
        saved.Connect(&b, [&] { ++late; });
    });
    saved.Raise();
    EXPECT_EQ(late, 0);
    // This raise runs the first handler, which connects b again. That replaces b's handler and
    // does not add one, so late reaches 1 and not 2.
    saved.Raise();
    EXPECT_EQ(first, 2);
    EXPECT_EQ(late, 1);
}

TEST_F(SignalTest, DroppingTheGlobalsGivesFreshSingletons) {
    EventsManager* before = &EventsManager::Instance();
    before->AddEventsListener("UpdateTheme", Callback<bool>::Free([](bool) {}));
    std::vector<std::string> names = GlobalObjects::Names();
    EXPECT_NE(std::find(names.begin(), names.end(), "EventsManager"), names.end());
    DropGlobals();
    // Exists only looks, while Instance would create a new hub, so this check has to come before
    // the next line.
    EXPECT_FALSE(EventsManager::Exists());
    EXPECT_EQ(EventsManager::Instance().ListenerCount<bool>("UpdateTheme"), 0);
}

}  // namespace
