/*
 * Drives toggles, buttons and canvas groups the way a player would, through TestDriver, which
 * finds an object by its path and taps, drags or reads it. The tests build a small tree under the
 * fixture's canvas, act on it by path and compare what the listeners recorded. Several of them
 * test the driver itself: its error texts, its dump of the tree and the frames it uses up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/TestDriver.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

class ControlsTest : public UiFixture {
protected:
    // A group of three toggles in a row; `changes` records "index:on".
    ToggleGroup* MakeGroup(std::vector<Toggle*>& toggles) {
        SceneObject* g = Box("Group", canvasObject, {0, 0}, {900, 200});
        auto* group = g->AddComponent<ToggleGroup>();
        for (int i = 0; i < 3; ++i) {
            // The toggles stand 300 apart, at -300, 0 and 300, so that a tap on one does not land
            // on another.
            SceneObject* t = ImageBox("T" + std::to_string(i), g, {-300.0f + 300 * i, 0});
            auto* toggle = t->AddComponent<Toggle>();
            toggle->SetGraphic(ImageBox("Check", t, {0, 0}, {50, 50})->GetComponent<Image>());
            toggle->SetGroup(group);
            // `i` is captured by value, since the loop variable is gone by the time a toggle
            // changes.
            toggle->onValueChanged().AddListener([this, i](bool on) {
                changes.push_back(std::to_string(i) + (on ? ":on" : ":off"));
            });
            toggles.push_back(toggle);
        }
        return group;
    }
    std::vector<std::string> changes;
};

TEST_F(ControlsTest, ToggleGroupKeepsOneOn) {
    std::vector<Toggle*> t;
    ToggleGroup* group = MakeGroup(t);
    TestDriver d;

    // Setting without notice skips the listeners but still shows the check graphic.
    t[0]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(t[0]->graphic()->enabled());

    ASSERT_TRUE(d.Tap("Canvas/Group/T2")) << d.LastError();
    // The old toggle reports off before the new one reports on.
    EXPECT_EQ(changes, (std::vector<std::string>{"0:off", "2:on"}));
    EXPECT_FALSE(t[0]->isOn());
    EXPECT_FALSE(t[0]->graphic()->enabled());

    changes.clear();
    ASSERT_TRUE(d.Tap("Canvas/Group/T2"));
    EXPECT_TRUE(t[2]->isOn()) << "the one that is on stays on";
    EXPECT_TRUE(changes.empty());

    // With switching off allowed, tapping the toggle that is on leaves the group with none on.
    group->SetAllowSwitchOff(true);
    ASSERT_TRUE(d.Tap("Canvas/Group/T2"));
    EXPECT_FALSE(group->AnyTogglesOn());

    // A hidden toggle is still turned off when another comes on.
    t[1]->SetIsOnWithoutNotify(true);
    t[1]->Object()->SetActive(false);
    // The group's rule holds for silent changes too, and it reaches the inactive toggle.
    t[0]->SetIsOnWithoutNotify(true);
    EXPECT_FALSE(t[1]->isOn());
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{t[0]}));
}

TEST_F(ControlsTest, CanvasGroupsMultiplyAlphaAndStopControls) {
    SceneObject* panel = Box("Panel", canvasObject, {0, 0}, {800, 800});
    SceneObject* inner = Box("Inner", panel, {0, 0}, {600, 600});
    SceneObject* btn = ImageBox("Btn", inner, {0, 0});
    int clicks = 0;
    btn->AddComponent<Button>()->onClick().AddListener([&] { ++clicks; });
    auto* outer = panel->AddComponent<CanvasGroup>();
    auto* group = inner->AddComponent<CanvasGroup>();
    // Alphas multiply down the tree: 0.5 * 0.5 * 0.8 = 0.2. When the inner group ignores its
    // parents, the outer 0.5 drops out and 0.4 is left.
    outer->SetAlpha(0.5f);
    group->SetAlpha(0.5f);
    btn->GetComponent<Image>()->SetAlpha(0.8f);
    EXPECT_FLOAT_EQ(btn->GetComponent<Image>()->EffectiveAlpha(), 0.2f);
    group->SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(btn->GetComponent<Image>()->EffectiveAlpha(), 0.4f);
    group->SetIgnoreParentGroups(false);

    TestDriver d;
    outer->SetInteractable(false);
    // Tap reports whether the pointer reached the object, not whether a control acted on it, so it
    // succeeds here with no click.
    ASSERT_TRUE(d.Tap("Canvas/Panel/Inner/Btn")) << "a group that is not interactable still blocks";
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(btn->GetComponent<Image>()->tint(), ColorTints{}.disabled);
    EXPECT_EQ(btn->GetComponent<Image>()->color().a, 0.8f) << "the tint leaves the colour alone";

    outer->SetInteractable(true);
    ASSERT_TRUE(d.Tap("Canvas/Panel/Inner/Btn"));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(btn->GetComponent<Image>()->tint(), Color::White());

    // Now the pointer passes through the whole panel, so the tap cannot land on the button and
    // fails.
    outer->SetBlocksRaycasts(false);
    EXPECT_FALSE(d.Tap("Canvas/Panel/Inner/Btn"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, ClickListenerMayDestroyItsOwnPanel) {
    SceneObject* panel = Box("Panel", canvasObject, {0, 0}, {800, 800});
    SceneObject* btn = ImageBox("CloseBtn", panel, {0, 0});
    std::vector<std::string> calls;
    auto* button = btn->AddComponent<Button>();
    button->onClick().AddListener([&] {
        calls.push_back("close");
        // The panel holds the button whose listeners are running at this moment. Destroying it
        // must not cut the round short: the second listener, owned by the panel, still gets its
        // call.
        Destroy(panel);
    });
    button->onClick().AddListener(panel, [&] { calls.push_back("owned by the panel"); });
    TestDriver d;
    ASSERT_TRUE(d.Tap("Canvas/Panel/CloseBtn")) << d.LastError();
    EXPECT_EQ(calls, (std::vector<std::string>{"close", "owned by the panel"}));
    EXPECT_FALSE(d.IsActive("Canvas/Panel"));
}

TEST_F(ControlsTest, DriverTapsByPathAndExplainsWhatWentWrong) {
    SceneObject* btn =
        ImageBox("HintBtn", Box("Bottom", canvasObject, {0, -800}, {1080, 300}), {0, 0});
    ImageBox("Label", btn, {0, 0}, {100, 40})->AddComponent<Text>()->SetText("Hint");
    int clicks = 0;
    btn->AddComponent<Button>()->onClick().AddListener([&] { ++clicks; });
    TestDriver d;

    EXPECT_TRUE(d.Tap("Canvas/Bottom/HintBtn")) << d.LastError();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(d.TextOf("Canvas/Bottom/HintBtn/Label"), "Hint");

    EXPECT_FALSE(d.Tap("Canvas/Bottom/NoSuchBtn"));
    EXPECT_NE(d.LastError().find("NoSuchBtn"), std::string::npos);

    // The popup is a later sibling at the same place as the bottom bar, so it is drawn above the
    // button and takes the tap. The error has to name it.
    ImageBox("Popup", canvasObject, {0, -800}, {1080, 400});
    EXPECT_FALSE(d.Tap("Canvas/Bottom/HintBtn"));
    EXPECT_NE(d.LastError().find("\"Canvas/Popup\" is on top"), std::string::npos) << d.LastError();
    EXPECT_EQ(clicks, 1);

    // The dump tells the two states apart: the bar itself is off, while the button is merely
    // hidden by its parent.
    d.Find("Canvas/Bottom")->SetActive(false);
    EXPECT_FALSE(d.Tap("Canvas/Bottom/HintBtn"));
    std::string dump = TestDriver::Dump();
    EXPECT_NE(dump.find("Bottom [off]"), std::string::npos) << dump;
    EXPECT_NE(dump.find("HintBtn [hidden] {Image, Button}"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"Hint\""), std::string::npos) << dump;
}

// Notes the frames in which the back key was down.
struct BackWatcher : Component {
    std::vector<long> frames;
    void OnUpdate() override {
        // Stores the frame number and not just a count, so the test can tell which frame saw the
        // key.
        if (Input::BackDown()) frames.push_back(Time().frameCount);
    }
};

TEST_F(ControlsTest, DriverPressesBackForOneFrameAndAdvancesInWholeFrames) {
    auto* watcher = CreateObject("Watcher")->AddComponent<BackWatcher>();
    TestDriver d;
    d.Step();
    long before = Engine::Get().Time().frameCount;
    // Pressing back takes one frame of its own. The second that follows is 60 frames, so the count
    // ends at before + 1 + 60, and the key was down in the first of them alone.
    d.PressBack();
    d.Advance(1.0f);
    EXPECT_EQ(watcher->frames, (std::vector<long>{before + 1}));
    EXPECT_EQ(Engine::Get().Time().frameCount, before + 1 + 60);
}

TEST_F(ControlsTest, DriverDragsFromOneObjectToAnother) {
    SceneObject* tile = ImageBox("Tile", canvasObject, {-300, 0});
    ImageBox("Cell", canvasObject, {300, 0});
    auto* p = tile->AddComponent<PointerEvents>();
    Vec2 end;
    // Keeps the position at which the drag ended, in screen pixels, to compare with the centre of
    // the target cell.
    p->AddListener(PointerEventType::EndDrag, [&](const PointerEventData& e) { end = e.position; });
    TestDriver d;
    ASSERT_TRUE(d.Drag("Canvas/Tile", "Canvas/Cell")) << d.LastError();
    EXPECT_EQ(end, Screen({300, 0}));
}

}  // namespace
}  // namespace engine::testing
