// The developer vibration test: reachable only with the developer switch,
// pulsing what its sliders say whatever the player's vibration setting, and
// closed by the back key.
#include <fstream>

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/base/EventsManager.h"
#include "game/data/DataMgr.h"
#include "game/data/SettingMgr.h"
#include "game/menus/VibrationTestPanel.h"
#include "tests/game/menus/MenuFixture.h"

namespace menus_test {
namespace {

// Opens the panel through the real UIManager, works it by taps, direct slider values and the back
// key, then reads the recorded pulses, the label texts and the image colours. Simulated time is
// advanced after an open or a close, because the manager's answer is checked only once that has
// settled. The fixture adds nothing to MenuTest.
class VibrationTestPanelTest : public MenuTest {};

TEST_F(VibrationTestPanelTest, OnlyTheDeveloperSwitchOpensIt) {
    EXPECT_FALSE(VibrationTestPanel::Open());
    driver_.Advance(0.2f);
    EXPECT_EQ(UIManager::Instance().GetPanel("VibrationTestPanel"), nullptr);

    // Open reads the switch again at each call, so writing the file after a refusal is enough.
    std::ofstream(DataFolder() / "Developer.json") << R"({"DeveloperButtons": true})";
    EXPECT_TRUE(VibrationTestPanel::Open());
    driver_.Advance(0.2f);
    EXPECT_NE(UIManager::Instance().GetPanel("VibrationTestPanel"), nullptr);
}

TEST_F(VibrationTestPanelTest, ItsButtonPulsesTheSlidersValuesAndTheBackKeyClosesIt) {
    SettingMgr::Instance().ChangeValue("vibration", false);
    auto* panel = Show<VibrationTestPanel>("VibrationTestPanel", Layer::Top);
    ASSERT_NE(panel, nullptr);
    // A fraction above one half tells rounding from cutting: label and pulse must both say 251,
    // not 250.
    panel->First->SetValue(250.6f);
    panel->Second->SetValue(0);  // held to the faintest real pulse
    EXPECT_EQ(TextOf("top/VibrationTestPanel/Card/First/Track/Value"), "251");
    Tap("top/VibrationTestPanel/Card/TestBtn");
    ASSERT_EQ(vibrator().pulses.size(), 1u);
    EXPECT_EQ(vibrator().pulses[0].ms, 251);
    EXPECT_EQ(vibrator().pulses[0].amplitude, 1);

    Tap("top/VibrationTestPanel/Card/Presets/P2");
    EXPECT_EQ(panel->Idx, 2);

    driver_.PressBack();
    driver_.Advance(0.3f);
    EXPECT_EQ(UIManager::Instance().GetPanel("VibrationTestPanel"), nullptr);
    // Still the one pulse from TestBtn: choosing a preset or closing must not vibrate.
    EXPECT_EQ(vibrator().pulses.size(), 1u);
}

TEST_F(VibrationTestPanelTest, ItFollowsTheThemeAndKeepsItsTracksVisibleInBoth) {
    DataMgr::Instance().isBlackTheme = true;
    ASSERT_NE(Show<VibrationTestPanel>("VibrationTestPanel", Layer::Top), nullptr);
    auto color = [&](const std::string& path) {
        return driver_.Find("Canvas/top/VibrationTestPanel/Card" + path)
            ->GetComponent<engine::Image>()
            ->color();
    };
    EXPECT_EQ(color(""), engine::Color::Hex(0x1A1D26));
    EXPECT_EQ(color("/Time/Track"), engine::Color::Hex(0x14161D));
    DataMgr::Instance().isBlackTheme = false;
    // The payload is true while the flag says light, and light colours are expected, so the panel
    // has to follow isBlackTheme.
    EventsManager::Instance().EventTrigger("UpdateTheme", true);
    EXPECT_EQ(color(""), engine::Color::White());
    EXPECT_EQ(color("/Time/Track"), engine::Color::Hex(0xEEF0F4));
}

}  // namespace
}  // namespace menus_test
