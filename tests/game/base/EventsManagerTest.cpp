#include "game/base/EventsManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace {

// A panel-like listener living on a scene object.
class ThemeListener : public engine::Component {
public:
    void UpdateTheme(bool dark) { seen.push_back(dark); }
    std::vector<bool> seen;
};

class EventsManagerTest : public ::testing::Test {
protected:
    EventsManager& events = Fresh();

    // A new run: the engine and the event hub made anew, before the test body.
    static EventsManager& Fresh() {
        engine::Engine::ResetForTests();
        EventsManager::ResetForTests();
        return EventsManager::Instance();
    }
};

TEST_F(EventsManagerTest, AddedTwiceRunsTwiceAndOneRemovalLeavesOne) {
    auto* l = engine::CreateObject("Panel")->AddComponent<ThemeListener>();
    auto cb = Callback<bool>::Bind(l, &ThemeListener::UpdateTheme);
    events.AddEventsListener("UpdateTheme", cb);
    events.AddEventsListener("UpdateTheme", Callback<bool>::Bind(l, &ThemeListener::UpdateTheme));
    events.EventTrigger("UpdateTheme", true);
    EXPECT_EQ(l->seen.size(), 2u);
    events.RemoveListener("UpdateTheme", cb);
    events.EventTrigger("UpdateTheme", false);
    EXPECT_EQ(l->seen.size(), 3u);
    events.RemoveListener("UpdateTheme", cb);
    events.EventTrigger("UpdateTheme", true);
    EXPECT_EQ(l->seen.size(), 3u);  // the entry stays, with no listener
    EXPECT_EQ(events.eventsDictionary.count("UpdateTheme"), 1u);
}

TEST_F(EventsManagerTest, UnknownNamesAndOtherArgumentTypesDoNothing) {
    events.EventTrigger("Nobody", 1);
    int calls = 0;
    events.AddEventsListener<int>("OnEscapeDown", Callback<int>::Free([&](int) { ++calls; }));
    events.EventTrigger("OnEscapeDown", true);                // a bool: another type
    events.EventTrigger("OnEscapeDown", engine::Vec2{1, 2});  // also another type
    EXPECT_EQ(calls, 0);
    events.EventTrigger("OnEscapeDown", 0);
    EXPECT_EQ(calls, 1);
}

TEST_F(EventsManagerTest, ARaiseSeesTheListenersItStartedWith) {
    std::vector<std::string> order;
    Callback<bool> second = Callback<bool>::Free([&](bool) { order.push_back("second"); });
    Callback<bool> late = Callback<bool>::Free([&](bool) { order.push_back("late"); });
    // The first handler removes the second and adds another, as a lose dialog
    // unhooks the theme while the theme is being raised.
    events.AddEventsListener("UpdateTheme", Callback<bool>::Free([&](bool) {
                                 order.push_back("first");
                                 events.RemoveListener("UpdateTheme", second);
                                 events.AddEventsListener("UpdateTheme", late);
                             }));
    events.AddEventsListener("UpdateTheme", second);
    events.EventTrigger("UpdateTheme", true);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    order.clear();
    events.EventTrigger("UpdateTheme", true);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "late"}));
}

TEST_F(EventsManagerTest, AListenerOfADestroyedPanelIsSkippedAndDropped) {
    engine::SceneObject* panel = engine::CreateObject("Panel");
    auto* l = panel->AddComponent<ThemeListener>();
    events.AddEventsListener("UpdateTheme", Callback<bool>::Bind(l, &ThemeListener::UpdateTheme));
    int others = 0;
    events.AddEventsListener("UpdateTheme", Callback<bool>::Free([&](bool) { ++others; }));
    engine::Destroy(panel);
    engine::Engine::Get().Tick(1.0f / 60);     // freed now
    events.EventTrigger("UpdateTheme", true);  // must not touch the freed listener
    EXPECT_EQ(others, 1);
    EXPECT_EQ(events.ListenerCount<bool>("UpdateTheme"), 1);
}

}  // namespace
