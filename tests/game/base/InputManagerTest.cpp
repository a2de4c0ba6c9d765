/*
 * Checks how pointer and Back input becomes named events. The fixture listens to the four event
 * names and turns each call into a string such as "MouseDown0", and Frame steps the headless
 * runner once and returns just that frame's strings. Input has to be queued on the runner before
 * the Frame call that should report it.
 */
#include "game/base/InputManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Input.h"
#include "game/base/EventsManager.h"
#include "tests/support/World.h"

namespace {

class InputManagerTest : public numgrid_test::GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        for (const char* name : {"MouseDown", "MouseUp", "MousePress"}) {
            std::string n = name;
            // The name is captured by value because the callback outlives this pass of the loop.
            EventsManager::Instance().AddEventsListener<int>(
                n, Callback<int>::Free(
                       [this, n](int b) { frameEvents.push_back(n + std::to_string(b)); }));
        }
        EventsManager::Instance().AddEventsListener<int>(
            "OnEscapeDown", Callback<int>::Free([this](int) { frameEvents.push_back("Back"); }));
    }
    // One frame; returns what it raised.
    std::vector<std::string> Frame() {
        frameEvents.clear();
        runner.Step();
        return frameEvents;
    }
    using Events = std::vector<std::string>;
    engine::HeadlessRunner runner;
    std::vector<std::string> frameEvents;
};

TEST_F(InputManagerTest, NothingIsRaisedBeforePollingIsOn) {
    InputManager::Instance();
    runner.PressBack();
    runner.PointerDown({10, 10});
    EXPECT_TRUE(Frame().empty());
}

TEST_F(InputManagerTest, AHeldButtonRaisesDownThenPressEveryFrameThenUp) {
    InputManager::Instance().allowCheck = true;
    Frame();  // the hub starts
    runner.PointerDown({100, 100});
    // The frame of the press raises both events, down first. The release frame raises only the up
    // event, with no press beside it.
    EXPECT_EQ(Frame(), (Events{"MouseDown0", "MousePress0"}));
    EXPECT_EQ(Frame(), (Events{"MousePress0"}));
    EXPECT_EQ(Frame(), (Events{"MousePress0"}));
    runner.PointerUp({100, 100});
    EXPECT_EQ(Frame(), (Events{"MouseUp0"}));
    EXPECT_TRUE(Frame().empty());
    runner.PressBack();
    EXPECT_EQ(Frame(), (Events{"Back"}));
}

}  // namespace
