/*
 * Checks how the event hub calls listeners by event name and argument type. Each test registers
 * callbacks, either bound to a component on a scene object or free lambdas, raises events by hand
 * and reads what the callbacks recorded. The fixture keeps one pointer to the hub for the length
 * of a test, so registrations add up within it. The cases cover duplicate entries, type
 * mismatches, changes made during a raise, and listeners whose object has been freed.
 */
#include "game/base/EventsManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "tests/support/World.h"

namespace {

// A panel-like listener living on a scene object.
class ThemeListener : public engine::Component {
public:
    void UpdateTheme(bool dark) { seen.push_back(dark); }
    std::vector<bool> seen;
};

class EventsManagerTest : public numgrid_test::GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        events_ = &EventsManager::Instance();
    }
    EventsManager* events_ = nullptr;
};

TEST_F(EventsManagerTest, AddedTwiceRunsTwiceAndOneRemovalLeavesOne) {
    auto* l = engine::CreateObject("Panel")->AddComponent<ThemeListener>();
    auto cb = Callback<bool>::Bind(l, &ThemeListener::UpdateTheme);
    events_->AddEventsListener("UpdateTheme", cb);
    events_->AddEventsListener("UpdateTheme", Callback<bool>::Bind(l, &ThemeListener::UpdateTheme));
    events_->EventTrigger("UpdateTheme", true);
    EXPECT_EQ(l->seen.size(), 2u);
    // The two entries come from separate Bind calls, yet two removals with cb clear both. Bound
    // callbacks therefore match by object and method, and each removal takes out one entry. The
    // count goes 2, then 3, then stays at 3.
    events_->RemoveListener("UpdateTheme", cb);
    events_->EventTrigger("UpdateTheme", false);
    EXPECT_EQ(l->seen.size(), 3u);
    events_->RemoveListener("UpdateTheme", cb);
    events_->EventTrigger("UpdateTheme", true);
    EXPECT_EQ(l->seen.size(), 3u);  // the entry stays, with no listener
    EXPECT_EQ(events_->eventsDictionary.count("UpdateTheme"), 1u);
}

TEST_F(EventsManagerTest, UnknownNamesAndOtherArgumentTypesDoNothing) {
    events_->EventTrigger("Nobody", 1);
    int calls = 0;
    events_->AddEventsListener<int>("OnEscapeDown", Callback<int>::Free([&](int) { ++calls; }));
    // The argument type is deduced from the value passed, so true raises for bool and the int
    // listener is left alone.
    events_->EventTrigger("OnEscapeDown", true);                // a bool: another type
    events_->EventTrigger("OnEscapeDown", engine::Vec2{1, 2});  // also another type
    EXPECT_EQ(calls, 0);
    events_->EventTrigger("OnEscapeDown", 0);
    EXPECT_EQ(calls, 1);
}

TEST_F(EventsManagerTest, ARaiseSeesTheListenersItStartedWith) {
    std::vector<std::string> order;
    // Both callbacks have names because RemoveListener needs the same callback that was added, and
    // a lambda written inline could not be named again.
    Callback<bool> second = Callback<bool>::Free([&](bool) { order.push_back("second"); });
    Callback<bool> late = Callback<bool>::Free([&](bool) { order.push_back("late"); });
    // The first handler removes the second and adds another, as a lose dialog
    // unhooks the theme while the theme is being raised.
    events_->AddEventsListener("UpdateTheme", Callback<bool>::Free([&](bool) {
                                   order.push_back("first");
                                   events_->RemoveListener("UpdateTheme", second);
                                   events_->AddEventsListener("UpdateTheme", late);
                               }));
    events_->AddEventsListener("UpdateTheme", second);
    events_->EventTrigger("UpdateTheme", true);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    order.clear();
    // The first handler runs its removal and its add again here. The removal finds nothing, and
    // the extra copy of late waits for a following raise, so "late" appears once.
    events_->EventTrigger("UpdateTheme", true);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "late"}));
}

TEST_F(EventsManagerTest, AListenerOfADestroyedPanelIsSkippedAndDropped) {
    engine::SceneObject* panel = engine::CreateObject("Panel");
    auto* l = panel->AddComponent<ThemeListener>();
    events_->AddEventsListener("UpdateTheme", Callback<bool>::Bind(l, &ThemeListener::UpdateTheme));
    int others = 0;
    events_->AddEventsListener("UpdateTheme", Callback<bool>::Free([&](bool) { ++others; }));
    engine::Destroy(panel);
    engine::Engine::Get().Tick(1.0f / 60);       // freed now
    events_->EventTrigger("UpdateTheme", true);  // must not touch the freed listener
    EXPECT_EQ(others, 1);
    // The raise itself dropped the dead entry, so only the free callback is still counted.
    EXPECT_EQ(events_->ListenerCount<bool>("UpdateTheme"), 1);
}

}  // namespace
