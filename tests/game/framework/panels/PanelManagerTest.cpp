/*
 * Exercises UIManager on the fixture's panels: which one gets the back key, how show and hide
 * animations take turns, and what remains after a hide is cut short or a template does not fit.
 * Most checks read the counters in TestPanel or look a panel up by name, where null means it is no
 * longer registered. The last two fixtures leave out the prepared canvas, since their tests decide
 * themselves when the canvas appears and how large it is.
 */
#include "engine/core/Log.h"
#include "game/framework/MessagePanel.h"
#include "tests/game/framework/panels/PanelFixture.h"
#include "tests/support/World.h"

namespace {

using Layer = UIManager::UIM_layer;

TEST_F(PanelTest, TheBackKeyReachesTheTopMostPanelThatTakesIt) {
    Show("DeskTopUI", Layer::Bottom);
    Show("GameUI", Layer::Bottom);
    driver_.Advance(1);
    // Within one layer the panel shown last is on top.
    EXPECT_EQ(UIManager::Instance().GetCurrentPanel(), Get("GameUI"));

    Show("ThemePopPanel", Layer::Top);
    Show("RulesPanel", Layer::Top);
    driver_.Advance(1);
    EXPECT_EQ(UIManager::Instance().GetCurrentPanel(), Get("RulesPanel"));
    driver_.PressBack();
    driver_.Step();
    // One frame is far less than the 0.3 s fade, so the panel is still registered and its count
    // can be read.
    EXPECT_EQ(Get("RulesPanel")->hides, 1);
    EXPECT_EQ(Get("ThemePopPanel")->hides, 0);
    EXPECT_EQ(Get("GameUI")->hides, 0);

    // A finished board's result screen cannot be left with the back key.
    driver_.Advance(1);
    Show("GameWinPanel", Layer::Bottom);
    // Called directly, without HideMe(), so that nothing in the top layer stands above the result
    // screen.
    UIManager::Instance().HidePanel("ThemePopPanel");
    driver_.Advance(1);
    // The result screen refuses the back key and also shields GameUI beneath it: the answer is
    // null, not the next panel down.
    EXPECT_EQ(UIManager::Instance().GetCurrentPanel(), nullptr);
    driver_.PressBack();
    driver_.Step();
    EXPECT_EQ(Get("GameWinPanel")->hides, 0);
}

TEST_F(PanelTest, ASecondBackKeyDuringTheHideAnimationHidesOnce) {
    TestPanel* panel = Show("ThemePopPanel", Layer::Top);
    driver_.Advance(1);
    // Turns empty when the panel is destroyed. The raw pointer may be used up to the Advance()
    // below but not after it.
    engine::Weak<TestPanel> weak(panel);
    driver_.PressBack();
    driver_.Step();
    driver_.PressBack();
    driver_.Step();
    EXPECT_EQ(panel->hides, 1);
    driver_.Advance(1);
    EXPECT_FALSE(weak);  // destroyed after its exit animation
    EXPECT_EQ(Get("ThemePopPanel"), nullptr);
}

TEST_F(PanelTest, AKilledHideAnimationCompletesTheHide) {
    TestPanel* panel = Show("ThemePopPanel", Layer::Top);
    driver_.Advance(1);
    engine::Weak<TestPanel> weak(panel);
    driver_.PressBack();
    driver_.Step();
    ASSERT_TRUE(panel->nowSeq.IsActive());
    // Killing the fade must still lead to the panel's removal, or a half-hidden panel would stay
    // registered and keep the back key.
    panel->nowSeq.Kill();
    driver_.Step();
    EXPECT_FALSE(weak);
    EXPECT_EQ(Get("ThemePopPanel"), nullptr);
    EXPECT_EQ(UIManager::Instance().GetCurrentPanel(), nullptr);

    // The next copy takes the back key as any other; shown again while its
    // hide runs, it stays when that hide is then killed.
    TestPanel* next = Show("ThemePopPanel", Layer::Top);
    driver_.Advance(1);
    driver_.PressBack();
    driver_.Step();
    EXPECT_EQ(next->hides, 1);
    // Keeps a handle on the hide, because showing the panel again gives nowSeq a new sequence.
    engine::Sequence hide = next->nowSeq;
    EXPECT_EQ(Show("ThemePopPanel", Layer::Top), next);
    // The second show has cancelled the hide, so ending its animation now must not remove the
    // panel.
    hide.Kill();
    driver_.Advance(1);
    EXPECT_EQ(Get("ThemePopPanel"), next);
    EXPECT_EQ(UIManager::Instance().GetCurrentPanel(), next);
}

TEST_F(PanelTest, ATemplateWhosePanelIsAnotherClassIsDestroyedUnregistered) {
    int calls = 0;
    // The RulesPanel template holds a TestPanel, not the MessagePanel asked for. The copy is
    // thrown away and the callback is not called, so callers cannot count on it.
    UIManager::Instance().ShowPanel<MessagePanel>("RulesPanel", Layer::Top,
                                                  [&](MessagePanel*) { ++calls; });
    // The rejected copy goes at the end of the frame, so the child count is read only after a
    // step.
    driver_.Step();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(UIManager::Instance().GetPanel("RulesPanel"), nullptr);
    EXPECT_EQ(engine::Engine::Get().Find("Canvas/top")->ChildCount(), 0);
    // Asked for as what it is, it shows.
    EXPECT_NE(Show("RulesPanel", Layer::Top), nullptr);
}

TEST_F(PanelTest, ShowingARegisteredPanelReusesIt) {
    TestPanel* first = Show("GameUI", Layer::Bottom);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Object()->Parent()->name(), "bot");
    EXPECT_EQ(first->themes, 1);
    // A repeated show returns the same object and runs ShowMe() again: two shows, two theme
    // updates, still one child in the layer.
    TestPanel* again = Show("GameUI", Layer::Bottom);
    EXPECT_EQ(again, first);
    EXPECT_EQ(first->shows, 2);
    EXPECT_EQ(first->themes, 2);
    EXPECT_EQ(engine::Engine::Get().Find("Canvas/bot")->ChildCount(), 1);
}

TEST_F(PanelTest, AnimationsPlayOneAtATimeAndAKilledOneFreesTheSlot) {
    TestPanel* a = Show("ThemePopPanel", Layer::Top);
    TestPanel* b = Show("RulesPanel", Layer::Top);
    // The handles are copied so that each animation can be followed whatever nowSeq holds later.
    engine::Sequence first = a->nowSeq;
    engine::Sequence second = b->nowSeq;
    EXPECT_TRUE(first.IsPlaying());
    EXPECT_TRUE(second.IsActive());
    EXPECT_FALSE(second.IsPlaying());  // waits, paused
    // At 0.2 s the first 0.3 s fade is still running; at 0.4 s it is done and the second has its
    // turn.
    driver_.Advance(0.2f);
    EXPECT_FALSE(second.IsPlaying());
    driver_.Advance(0.2f);  // the first completed; the second plays from the next pump
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsPlaying());
    // A panel accepts input only after its own entrance has ended, so a can be used while b is
    // still coming in.
    EXPECT_TRUE(a->cG->interactable());
    EXPECT_FALSE(b->cG->interactable());

    // Killing the playing one frees the slot and leaves its panel usable.
    second.Kill();
    // A kill has to give input back just as a normal end does, or the panel would stay dead to
    // clicks.
    EXPECT_TRUE(b->cG->interactable());
    EXPECT_FALSE(b->nowSeq.IsActive());
    TestPanel* c = Show("GameUI", Layer::Bottom);
    // Plays at once; had the killed animation kept the slot, this one would wait paused.
    EXPECT_TRUE(c->nowSeq.IsPlaying());
}

TEST_F(PanelTest, ClicksDuringTheEntranceDoNothingAndInactiveButtonsAreBound) {
    TestPanel* panel = Show("GameUI", Layer::Bottom);
    driver_.Step();
    // The tap itself succeeds, but one frame into the 0.3 s entrance the panel does not pass it on
    // as a click.
    ASSERT_TRUE(driver_.Tap("Canvas/bot/GameUI/CloseBtn")) << driver_.LastError();
    EXPECT_TRUE(panel->clicks.empty());
    driver_.Advance(0.5f);
    ASSERT_TRUE(driver_.Tap("Canvas/bot/GameUI/CloseBtn")) << driver_.LastError();
    EXPECT_EQ(panel->clicks, (std::vector<std::string>{"CloseBtn"}));

    // The footer's button of the same name was bound while inactive.
    driver_.Find("Canvas/bot/GameUI/Footer")->SetActive(true);
    driver_.Step();
    ASSERT_TRUE(driver_.Tap("Canvas/bot/GameUI/Footer/CloseBtn")) << driver_.LastError();
    // Clicks are reported by object name alone, so two buttons that share a name cannot be told
    // apart by the panel.
    EXPECT_EQ(panel->clicks, (std::vector<std::string>{"CloseBtn", "CloseBtn"}));
}

TEST_F(PanelTest, ATemplateWithoutAPanelRegistersNothing) {
    engine::LogCapture log;
    int calls = 0;
    // Two ways to get no panel: this template loads but has no panel in it, and the next one does
    // not exist. Neither calls back, and the loaded copy is destroyed again.
    UIManager::Instance().ShowPanel<BasePanel>("Headless", Layer::Top,
                                               [&](BasePanel*) { ++calls; });
    UIManager::Instance().ShowPanel<BasePanel>("NoSuchPanel", Layer::Top,
                                               [&](BasePanel*) { ++calls; });
    driver_.Step();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(UIManager::Instance().GetPanel("Headless"), nullptr);
    EXPECT_EQ(engine::Engine::Get().Find("Canvas/top")->ChildCount(), 0);
    EXPECT_TRUE(log.Contains("missing resource UI/NoSuchPanel"));
}

class UIManagerScale : public numgrid_test::GameWorld {};

TEST_F(UIManagerScale, SixteenByNineFactors) {
    struct Case {
        engine::Vec2 size;
        float width, height;
    };
    // The factors compare the screen with 16:9, where a width of 1080 goes with a height of 1920.
    // At 2400 the width factor is 2400 / 1920 = 1.25; at 1620 the height factor is 1920 / 1620 =
    // 1.185185. The other factor stays at 1.
    for (Case c : {Case{{1080, 2400}, 1.25f, 1.0f}, Case{{1080, 1620}, 1.0f, 1.185185f},
                   Case{{1080, 1920}, 1.0f, 1.0f}}) {
        // Each case needs a new manager and canvas, and the safe area has to be set before both
        // are made.
        DropGlobals();
        engine::Canvas::SetSafeArea({0, 0, c.size.x, c.size.y});
        engine::SceneObject* canvas = engine::CreateObject("Canvas");
        canvas->SetTag("MainCanvas");
        canvas->AddComponent<engine::Canvas>();
        UIManager::Instance();
        EXPECT_NEAR(UIManager::GetWidthScale(), c.width, 1e-4) << c.size.y;
        EXPECT_NEAR(UIManager::GetHeightScale(), c.height, 1e-4) << c.size.y;
        // The safe area is shared by all canvases, so it is put back before it can affect another
        // test.
        engine::Canvas::ResetSafeArea();
    }
}

}  // namespace

namespace {

class UIManagerCanvas : public numgrid_test::GameWorld {};

TEST_F(UIManagerCanvas, APanelManagerMadeBeforeTheCanvasBindsItLater) {
    RegisterGameComponents();
    engine::LogCapture log;
    UIManager& ui = UIManager::Instance();  // as a save during the splash would
    EXPECT_EQ(ui.GetPanel("GameUI"), nullptr);
    ui.ShowPanel<MessagePanel>("MessagePanel", UIManager::UIM_layer::System);
    EXPECT_TRUE(log.Contains("the main canvas is not there yet"));
    // A show without a canvas is logged and registers nothing.
    EXPECT_EQ(ui.GetPanel("MessagePanel"), nullptr);

    engine::Resources::Instantiate("Scene/MainCanvas");
    // The manager made before the canvas is used again here, so it has to look for the canvas anew
    // and not remember the first failure.
    ui.ShowPanel<MessagePanel>("MessagePanel", UIManager::UIM_layer::System);
    ASSERT_NE(ui.GetPanel<MessagePanel>("MessagePanel"), nullptr);
    EXPECT_EQ(ui.GetPanel("MessagePanel")->Object()->Parent()->name(), "system");
}

}  // namespace
