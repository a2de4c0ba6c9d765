/*
 * Checks which object a pointer reaches and which events it then gets. Most tests feed presses,
 * moves and releases straight into an EventSystem through Gesture and compare the log that the
 * listeners fill; others ask RaycastTop for the hit alone. The last one goes the longer way,
 * through the headless runner's input and a custom pointer source, which are read as frames run.
 * Positions are given in canvas units and turned into pixels by Screen.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/HeadlessRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectMask.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

// Records every pointer event the object gets, by name.
void Record(PointerEvents* p, std::vector<std::string>& log, const std::string& prefix = "") {
    const std::pair<PointerEventType, const char*> kinds[] = {
        {PointerEventType::Down, "down"},   {PointerEventType::Up, "up"},
        {PointerEventType::Click, "click"}, {PointerEventType::BeginDrag, "begin"},
        {PointerEventType::Drag, "drag"},   {PointerEventType::EndDrag, "end"}};
    // The name is copied into each listener but the log is held by reference, so the log must
    // outlive the component.
    for (auto [type, name] : kinds)
        p->AddListener(type,
                       [&log, n = prefix + name](const PointerEventData&) { log.push_back(n); });
}

// A parent that takes drags only, like a scroll view.
struct DragOnly : Component, BeginDragHandler, DragHandler, EndDragHandler {
    // Must be set before the first drag arrives, as the handlers use it unchecked.
    std::vector<std::string>* log = nullptr;
    void OnBeginDrag(const PointerEventData&) override { log->push_back("view-begin"); }
    void OnDrag(const PointerEventData&) override { log->push_back("view-drag"); }
    void OnEndDrag(const PointerEventData&) override { log->push_back("view-end"); }
};

class EventSystemTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        events = CreateObject("EventSystem")->AddComponent<EventSystem>();
        // The threshold is fixed here because the paths below are chosen around 10.
        events->SetDragThreshold(10);
    }
    // Presses at `from`, moves through `path` (offsets from `from`), releases at the last point.
    void Gesture(Vec2 from, const std::vector<Vec2>& path) {
        events->PointerDown(from);
        Vec2 at = from;
        // Each offset counts from the press and not from the previous point, so {{0, 40}, {0, 0}}
        // goes out and comes back.
        for (Vec2 d : path) events->PointerMove(at = from + d);
        events->PointerUp(at);
    }
    EventSystem* events = nullptr;
    std::vector<std::string> log;
};

TEST_F(EventSystemTest, GestureDeliversEventsInOrderAndClicksOnlyWithoutDrag) {
    struct Case {
        const char* name;
        std::vector<Vec2> path;
        std::vector<std::string> expected;
    };
    // The wobble stays within 10 of the press: its offsets are 5 and about 5.8 long. In the drag,
    // 6 is too short, 12 brings both begin and the first drag, and 30 the second drag. Coming back
    // to the start does not turn a drag into a click again, and a move to the same point sends no
    // further drag. The up comes before the end.
    const Case cases[] = {
        {"tap", {}, {"down", "up", "click"}},
        {"wobble under the threshold", {{4, 3}, {-3, 5}}, {"down", "up", "click"}},
        {"drag", {{6, 0}, {12, 0}, {30, 0}}, {"down", "begin", "drag", "drag", "up", "end"}},
        {"drag back to the start",
         {{0, 40}, {0, 0}},
         {"down", "begin", "drag", "drag", "up", "end"}},
        {"pause without moving", {{20, 0}, {20, 0}}, {"down", "begin", "drag", "up", "end"}},
    };
    // One tile serves all the cases, so a gesture that left something behind would spoil the next
    // one.
    SceneObject* tile = ImageBox("Tile", canvasObject, {0, 0});
    Record(tile->AddComponent<PointerEvents>(), log);
    for (const Case& c : cases) {
        log.clear();
        Gesture(Screen({0, 0}), c.path);
        EXPECT_EQ(log, c.expected) << c.name;
    }
}

TEST_F(EventSystemTest, DragGoesToTheParentThatTakesDragsAndEndsTheButtonPress) {
    SceneObject* view = ImageBox("View", canvasObject, {0, 0}, {800, 800});
    view->AddComponent<DragOnly>()->log = &log;
    SceneObject* btn = ImageBox("Btn", view, {0, 0});
    auto* button = btn->AddComponent<Button>();
    button->onClick().AddListener([&] { log.push_back("click"); });
    events->PointerDown(Screen({0, 0}));
    EXPECT_TRUE(button->IsPressed());
    events->PointerUp(Screen({0, 0}));
    // Drops the click that this first press and release has logged.
    log.clear();

    // A button takes no drags, so the drag goes to the nearest parent that does. From then on the
    // button is no longer pressed, and the release gives no click.
    Gesture(Screen({0, 0}), {{0, 50}, {0, 80}});
    EXPECT_EQ(log, (std::vector<std::string>{"view-begin", "view-drag", "view-drag", "view-end"}));
    EXPECT_FALSE(button->IsPressed());

    log.clear();
    // A plain tap afterwards still clicks, so the drag has left nothing behind.
    Gesture(Screen({0, 0}), {});
    EXPECT_EQ(log, (std::vector<std::string>{"click"}));
}

TEST_F(EventSystemTest, ReleaseAwayFromAButtonIsNoClick) {
    SceneObject* btn = ImageBox("Btn", canvasObject, {0, 0});
    ImageBox("Other", canvasObject, {400, 0});
    int clicks = 0;
    btn->AddComponent<Button>()->onClick().AddListener([&] { ++clicks; });
    Gesture(Screen({0, 0}), {{400, 0}});
    EXPECT_EQ(clicks, 0);
    // Nothing here takes drags, so moving away does not use up the press. What counts is that the
    // release is over the button again.
    Gesture(Screen({0, 0}), {{400, 0}, {0, 0}});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, TopMostTargetUnderThePointer) {
    struct Case {
        const char* name;
        // Starts from two boxes of the same size at the same place and changes what the row is
        // about; the ray is then cast through their common centre.
        std::function<void(SceneObject* under, SceneObject* over)> setup;
        const char* expected;  // name of the hit, or "" for none
    };
    const Case cases[] = {
        {"later sibling is on top", [](SceneObject*, SceneObject*) {}, "Over"},
        {"not a raycast target",
         [](SceneObject*, SceneObject* o) { o->GetComponent<Image>()->SetRaycastTarget(false); },
         "Under"},
        {"inactive", [](SceneObject*, SceneObject* o) { o->SetActive(false); }, "Under"},
        {"image disabled",
         [](SceneObject*, SceneObject* o) { o->GetComponent<Image>()->SetEnabled(false); },
         "Under"},
        {"group lets the pointer through",
         [](SceneObject*, SceneObject* o) {
             o->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
         },
         "Under"},
        {"group not interactable still blocks",
         [](SceneObject*, SceneObject* o) {
             o->AddComponent<CanvasGroup>()->SetInteractable(false);
         },
         "Over"},
        {"transparent still blocks",
         [](SceneObject*, SceneObject* o) { o->GetComponent<Image>()->SetColor(Color::Clear()); },
         "Over"},
        {"moved to the back", [](SceneObject*, SceneObject* o) { o->SetAsFirstSibling(); },
         "Under"},
        {"child of the back one drawn above it",
         [](SceneObject* u, SceneObject* o) {
             // A child is drawn after its parent, so it lies on top although the parent was the
             // lower of the two.
             o->SetParent(u, false);
             o->rect().SetAnchoredPosition({0, 0});
         },
         "Over"},
        {"clipped by a mask",
         [](SceneObject* u, SceneObject* o) {
             // The mask covers x from 250 to 350. The box keeps its place at 0 when it moves under
             // the mask, so it still lies under the pointer but is clipped there. The other box is
             // switched off, which leaves no hit at all.
             SceneObject* mask = Box("Mask", o->Parent(), {300, 0}, {100, 100});
             mask->AddComponent<RectMask>();
             o->SetParent(mask, true);
             u->SetActive(false);
         },
         ""},
        {"scaled flat",
         [](SceneObject*, SceneObject* o) {
             // Scaled to zero the box has no area to hit, though its size is unchanged.
             o->rect().SetLocalScale({0, 0, 1});
         },
         "Under"},
        {"rotated out of the way",
         [](SceneObject*, SceneObject* o) {
             // Turned by 90 degrees the box is 20 wide and 1000 tall, and covers x from 90 to 110.
             // Without the rotation it would reach from -400 to 600 and be hit, so this fails if
             // the test ignores rotation.
             o->rect().SetSizeDelta({1000, 20});
             o->rect().SetLocalRotation(90);
             o->rect().SetAnchoredPosition({100, 0});
         },
         "Under"},
    };
    for (const Case& c : cases) {
        // Each case starts the engine afresh and builds its own canvas, so nothing from the
        // fixture's scene is used in the loop.
        Engine::ResetForTests();
        SceneObject* root = CreateObject("Canvas");
        root->AddComponent<Canvas>();
        SceneObject* under = ImageBox("Under", root, {0, 0}, {300, 300});
        SceneObject* over = ImageBox("Over", root, {0, 0}, {300, 300});
        c.setup(under, over);
        SceneObject* hit = EventSystem::RaycastTop(Screen({0, 0}));
        EXPECT_EQ(hit ? hit->name() : std::string(), c.expected) << c.name;
    }
}

TEST_F(EventSystemTest, HigherSortingOrderCanvasIsOnTop) {
    ImageBox("Low", canvasObject, {0, 0});
    SceneObject* back = CreateObject("Back");
    // This canvas is made later but sorts below the fixture's, whose box is therefore hit first.
    // Raising the order to 5 turns that round without touching the objects.
    back->AddComponent<Canvas>()->SetSortingOrder(-1);
    ImageBox("Behind", back, {0, 0});
    EXPECT_EQ(EventSystem::RaycastTop(Screen({0, 0}))->name(), "Low");
    back->GetComponent<Canvas>()->SetSortingOrder(5);
    EXPECT_EQ(EventSystem::RaycastTop(Screen({0, 0}))->name(), "Behind");
}

TEST_F(EventSystemTest, PressedObjectDestroyedMidGestureIsSkipped) {
    SceneObject* tile = ImageBox("Tile", canvasObject, {0, 0});
    auto* p = tile->AddComponent<PointerEvents>();
    // Added before the recorder, so the tile is already marked for destruction when "down" is
    // logged. The object goes with the tick, and the move and the release then find nobody to
    // tell.
    p->AddListener(PointerEventType::Down, [&](const PointerEventData&) { Destroy(tile); });
    Record(p, log);
    events->PointerDown(Screen({0, 0}));
    Engine::Get().Tick(0.016f);
    events->PointerMove(Screen({0, 40}));
    events->PointerUp(Screen({0, 40}));
    EXPECT_EQ(log, (std::vector<std::string>{"down"}));
}

TEST_F(EventSystemTest, ListenersAddedRemovedAndDisabledWhileRunning) {
    SceneObject* board = ImageBox("Board", canvasObject, {0, 0}, {800, 800});
    SceneObject* cell = ImageBox("Cell", board, {0, 0});
    Record(board->AddComponent<PointerEvents>(), log, "board-");
    // This local hides the fixture's `events`. Gesture still uses the fixture's event system,
    // while the calls below change the cell's listeners.
    auto* events = cell->AddComponent<PointerEvents>();
    int down = events->AddListener(PointerEventType::Down,
                                   [&](const PointerEventData&) { log.push_back("cell-down"); });
    events->AddListener(PointerEventType::Up,
                        [&](const PointerEventData&) { log.push_back("cell-up"); });
    // The cell takes the press, so the board behind it hears nothing, not even the click for which
    // the cell has no listener.
    Gesture(Screen({0, 0}), {});
    EXPECT_EQ(log, (std::vector<std::string>{"cell-down", "cell-up"}));

    log.clear();
    events->RemoveListener(down);
    Gesture(Screen({0, 0}), {});
    EXPECT_EQ(log, (std::vector<std::string>{"cell-up"})) << "the cell still takes the press";

    log.clear();
    // A disabled component takes no part, so the whole press goes to the parent.
    events->SetEnabled(false);
    Gesture(Screen({0, 0}), {});
    EXPECT_EQ(log, (std::vector<std::string>{"board-down", "board-up", "board-click"}));

    log.clear();
    events->SetEnabled(true);
    events->RemoveAllListeners();
    events->AddListener(PointerEventType::Click,
                        [&](const PointerEventData&) { log.push_back("cell-click"); });
    // A listener for the click alone is enough to take the press: the board gets no down or up
    // either.
    Gesture(Screen({0, 0}), {});
    EXPECT_EQ(log, (std::vector<std::string>{"cell-click"}));
}

TEST_F(EventSystemTest, PointerComesFromInputOrASourceAtFrameStart) {
    SceneObject* btn = ImageBox("Btn", canvasObject, {0, 0});
    int clicks = 0;
    btn->AddComponent<Button>()->onClick().AddListener([&] { ++clicks; });
    HeadlessRunner run;
    // A tap quicker than a frame is still a press and a release.
    run.PointerDown(Screen({0, 0}));
    // Both calls come before the step, so a single frame has to handle the press and the release
    // together.
    run.PointerUp(Screen({0, 0}));
    run.PointerDown(Screen({0, 0}), 1);  // the secondary button takes no part
    run.PointerUp(Screen({0, 0}), 1);
    run.Step();
    EXPECT_EQ(clicks, 1);

    // A second system in the scene (a template's own) does not double the tap.
    CreateObject("SecondEventSystem")->AddComponent<EventSystem>();
    // With two systems reading the same input, the count must go from 1 to 2 and not to 3.
    run.PointerDown(Screen({0, 0}));
    run.PointerUp(Screen({0, 0}));
    run.Step();
    EXPECT_EQ(clicks, 2);

    clicks = 0;
    PointerState state{Screen({0, 0}), false};
    // The source returns the current value of `state`, so changing it before a tick decides what
    // that frame sees.
    EventSystem::Current()->SetPointerSource([&] { return state; });
    // The held flag goes up once and down once. The second held frame is not a new press and the
    // second released frame is not a new release, so there is one click.
    for (bool held : {false, true, true, false, false}) {
        state.held = held;
        Engine::Get().Tick(0.016f);
    }
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::testing
