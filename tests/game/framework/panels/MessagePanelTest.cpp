/*
 * Tests the message banner and the sprite toggles on the game's real canvas template. The banner
 * is followed through time by its sequence, its height, its opacity and its active state. The
 * toggle test builds its objects by hand, watches the callback for reports, and then puts two
 * toggles in a group to see that checking one clears the other.
 */
#include <gtest/gtest.h>

#include "engine/core/AssetPaths.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TestDriver.h"
#include "game/base/EventsManager.h"
#include "game/boot/GameComponents.h"
#include "game/framework/GameToggle.h"
#include "game/framework/MessagePanel.h"
#include "game/framework/UIManager.h"
#include "game/i18n/LocalizerText.h"
#include "tests/support/World.h"

namespace {

class MessagePanelTest : public numgrid_test::GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        // The component types are registered before the canvas template that is built from them,
        // and the canvas must stand before ShowPanel(), which needs a layer to put the panel in.
        RegisterGameComponents();
        engine::Resources::Instantiate("Scene/MainCanvas");
        UIManager::Instance().ShowPanel<MessagePanel>("MessagePanel", UIManager::UIM_layer::System,
                                                      [this](MessagePanel* p) { panel_ = p; });
        driver_.Step();
    }
    MessagePanel* panel_ = nullptr;
    engine::TestDriver driver_;
};

TEST_F(MessagePanelTest, TheBannerShowsOnceAtATimeAndSlidesThrough) {
    ASSERT_NE(panel_, nullptr);
    EXPECT_EQ(UIManager::Instance().GetPanel<MessagePanel>("MessagePanel"), panel_);
    engine::SceneObject* banner = driver_.Find("Canvas/system/MessagePanel/Banner");
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->activeSelf());

    // The banner starts 100 above its resting place, reaches 0 by 0.5 s and has left at -100 by
    // 1.6 s.
    engine::Sequence seq = panel_->ShowBannerMsgOnce(MessagePanel::Message::noAds, 1);
    ASSERT_TRUE(seq.IsActive());
    EXPECT_TRUE(banner->activeSelf());
    EXPECT_EQ(banner->GetComponentInChildren<LocalizerText>()->key, "msg_noAds");
    EXPECT_NEAR(banner->rect().localPosition().y, 100, 1e-3);

    driver_.Advance(0.5f);  // in, and holding
    EXPECT_NEAR(banner->rect().localPosition().y, 0, 1e-3);
    EXPECT_NEAR(panel_->bannerMsgCg->alpha(), 1, 1e-3);
    // While a banner is up, a second request starts nothing and returns an inactive sequence, so
    // callers must not assume they got a running one.
    EXPECT_FALSE(panel_->ShowBannerMsgOnce(MessagePanel::Message::noAds, 1).IsActive());

    driver_.Advance(1.1f);  // 1.6 s: out and gone
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(banner->activeSelf());
    EXPECT_NEAR(banner->rect().localPosition().y, -100, 1e-3);
    // Once the banner has gone the same message is accepted again: "once" means one at a time, not
    // once per session.
    EXPECT_TRUE(panel_->ShowBannerMsgOnce(MessagePanel::Message::noAds, 1).IsActive());
}

TEST_F(MessagePanelTest, SpriteTogglesRepaintAndReportOnlyChanges) {
    engine::SceneObject* obj = engine::CreateObject("English", driver_.Find("Canvas/top"));
    obj->AddComponent<engine::Image>();
    obj->AddComponent<engine::Button>();
    GameToggle* toggle = obj->AddComponent<GameToggle>();
    toggle->checkSprite = "sprites/on";
    toggle->uncheckSprite = "sprites/off";
    std::vector<std::pair<bool, bool>> reported;
    // The callback writes to the local list by reference, so the list has to outlive the later
    // group changes too.
    toggle->onToggle = [&](bool on, bool user) { reported.push_back({on, user}); };

    // The first call goes from off to on and is reported with user as false; the second finds it
    // already on.
    toggle->SetCheck(true, false);
    toggle->SetCheck(true, false);  // repaints, reports nothing
    EXPECT_EQ(obj->GetComponent<engine::Image>()->sprite(), "sprites/on");
    EXPECT_EQ(reported, (std::vector<std::pair<bool, bool>>{{true, false}}));

    GameToggle* other = engine::CreateObject("French")->AddComponent<GameToggle>();
    GameToggleGroup* group = engine::CreateObject("Group")->AddComponent<GameToggleGroup>();
    group->AddToggle(toggle);
    group->AddToggle(other);
    // Adding a toggle twice lists it once, hence the size of 2 at the end.
    group->AddToggle(other);
    other->SetCheck(true, true);
    // The first toggle was on until now; choosing the other one through the group switches it off.
    group->SetCheckToggle(other, true);
    EXPECT_FALSE(toggle->check);
    EXPECT_TRUE(other->check);
    EXPECT_EQ(group->GetToggles().size(), 2u);
}

}  // namespace
