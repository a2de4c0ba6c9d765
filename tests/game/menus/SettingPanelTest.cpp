// The settings screen: the version, the five switches applied and kept, the
// hand-back on closing (however it closes), the language list and rules,
// and the support e-mail and privacy page through the desktop's handler.
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/OffscreenTarget.h"
#include "engine/save/SaveFiles.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/base/EventsManager.h"
#include "game/data/DataMgr.h"
#include "game/data/SettingMgr.h"
#include "game/effects/DiffusionButton.h"
#include "game/framework/VibrationSimple.h"
#include "game/menus/MenuLinks.h"
#include "game/menus/SettingPanel.h"
#include "tests/game/menus/MenuFixture.h"

namespace menus_test {
namespace {

// Drives the settings screen with taps, back presses and theme events, then reads the outcome from
// the managers, the scene and the recorded launches. Open() shows the panel on the bottom layer,
// which gives the paths their "bot/SettingPanel" start. Hand-backs are seen through counters that
// CountHandBacks() ties to two MenuLinks signals, so it has to run before the close being tested.
// Closing takes time, so the tests advance the driver before they expect a panel to be gone.
class SettingPanelTest : public MenuTest {
protected:
    SettingPanel* Open() { return Show<SettingPanel>("SettingPanel", Layer::Bottom); }
    // Counts the hand-backs the panel asks for.
    void CountHandBacks() {
        MenuLinks::Instance().HomeTabWanted.Connect(&homeOwner_, [this] { ++homeTabs_; });
        MenuLinks::Instance().BoardTimerResume.Connect(&timerOwner_, [this] { ++timerResumes_; });
    }
    // Only the addresses matter: they are the owners passed to Connect, one for each signal.
    const char homeOwner_ = 0, timerOwner_ = 0;
    int homeTabs_ = 0, timerResumes_ = 0;
};

TEST_F(SettingPanelTest, ShowsTheVersionAndEverySwitchAppliesAtOnceAndIsKept) {
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(TextOf("bot/SettingPanel/Version"), "V" + std::string(SettingPanel::AppVersion()));

    struct Row {
        const char* row;
        const char* key;
    };
    const std::vector<Row> rows = {{"Sound", "sound"},
                                   {"Music", "music"},
                                   {"Vibration", "vibration"},
                                   {"Timer", "timer"},
                                   {"Commit", "commit_prompt"}};
    for (const Row& r : rows) {
        // The start value is read, not assumed, so one tap must give its opposite whatever the
        // default of the row is.
        bool before = SettingMgr::Instance().GetValue(r.key);
        Tap(std::string("bot/SettingPanel/Switches/") + r.row + "/Switch");
        driver_.Advance(0.2f);
        EXPECT_EQ(SettingMgr::Instance().GetValue(r.key), !before) << r.key;
    }
    // Applied at once: the vibration player follows its switch.
    EXPECT_EQ(VibrationSimple::Instance().VibrationEnabled,
              SettingMgr::Instance().GetValue("vibration"));

    // The values are read again after a restart, so a switch that changed only in memory fails
    // here.
    Restart();
    for (const Row& r : rows) {
        // Each row was tapped once from its default, so the opposite of the entry in kDefaults is
        // expected. Every key in rows must exist in that table: for an unknown one find_if returns
        // end(), which must not be dereferenced.
        bool flipped =
            !std::find_if(SettingMgr::kDefaults.begin(), SettingMgr::kDefaults.end(), [&](auto& d) {
                 return d.first == r.key;
             })->second;
        EXPECT_EQ(SettingMgr::Instance().GetValue(r.key), flipped) << r.key;
    }
    ASSERT_NE(Open(), nullptr);
    // The reopened panel has to show the kept value on its toggle; the loop above proved it only
    // for the manager.
    auto* vibration = driver_.Find("Canvas/bot/SettingPanel/Switches/Vibration/Switch");
    EXPECT_FALSE(vibration->GetComponent<engine::Toggle>()->isOn());
}

// Both halves share the counters, so the later checks are running totals: homeTabs_ still at 1
// shows that closing over a board did not also ask for the home tab.
TEST_F(SettingPanelTest, ClosingHandsBackToTheBoardOrTheHomeScreenHoweverItCloses) {
    CountHandBacks();
    // Over the home screen, by its button.
    Open();
    Tap("bot/SettingPanel/ExitBtn");
    driver_.Advance(0.3f);
    EXPECT_EQ(UIManager::Instance().GetPanel("SettingPanel"), nullptr);
    EXPECT_EQ(homeTabs_, 1);
    EXPECT_EQ(timerResumes_, 0);
    EXPECT_EQ(Played("Little_Button"), 1);

    // Over a board, by the back key: the timer runs on, once, however often
    // the key is pressed.
    StandIn("GameUI");
    Open();
    driver_.PressBack();
    // The step separates the two presses, so the second one arrives on its own while the close has
    // not yet been given its 0.3 seconds.
    driver_.Step();
    driver_.PressBack();
    driver_.Advance(0.3f);
    EXPECT_EQ(UIManager::Instance().GetPanel("SettingPanel"), nullptr);
    EXPECT_EQ(timerResumes_, 1);
    EXPECT_EQ(homeTabs_, 1);
}

TEST_F(SettingPanelTest, ItsRippleRowRipplesAndStopsFollowingTheThemeAsItCloses) {
    SettingPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    driver_.Advance(0.3f);
    DiffusionButton* ripple = panel->DButton.Get();
    ASSERT_NE(ripple, nullptr);
    // Pressed near the row's left end, in each theme; NUMGRID_EFFECTS_FRAMES keeps the pictures.
    for (bool dark : {false, true}) {
        DataMgr::Instance().isBlackTheme = dark;
        // The flag is set before the event goes out, so a listener sees the same theme whether it
        // reads DataMgr or the argument.
        EventsManager::Instance().EventTrigger<bool>("UpdateTheme", dark);
        engine::Vec3 row = ripple->Object()->rect().position();
        // The press is given in screen coordinates while the rect yields a world position, hence
        // the conversion before 250 is taken off x.
        engine::Vec2 at = engine::Engine::Get().MainCamera().WorldToScreen(row);
        ripple->OnButtonPointDown({at.x - 250, at.y});
        driver_.Advance(0.5f);
        EXPECT_GT(ripple->DiffusionImg->Object()->rect().sizeDelta().x, 0);
        // Without the variable getenv returns null and no picture is written; the checks are the
        // same either way.
        if (const char* dir = std::getenv("NUMGRID_EFFECTS_FRAMES"))
            engine::RenderToPng(
                nullptr, {1080, 1920},
                std::string(dir) + (dark ? "/ripple-dark.png" : "/ripple-light.png"));
    }
    ripple->OnButtonPointUp();
    // No time is advanced after the release, so the width must fall to 0 within OnButtonPointUp()
    // itself.
    EXPECT_FLOAT_EQ(ripple->DiffusionImg->Object()->rect().sizeDelta().x, 0);

    // Counted just before the tap and compared right after it, before time advances: the listener
    // must go when the close starts, not when the panel has finally disappeared.
    int listeners = EventsManager::Instance().ListenerCount<bool>("UpdateTheme");
    Tap("bot/SettingPanel/ExitBtn");
    EXPECT_LT(EventsManager::Instance().ListenerCount<bool>("UpdateTheme"), listeners);
    driver_.Advance(0.3f);
    EXPECT_EQ(UIManager::Instance().GetPanel("SettingPanel"), nullptr);
}

TEST_F(SettingPanelTest, OpensTheLanguageListAndTheRulesOnTheTopLayer) {
    Open();
    Tap("bot/SettingPanel/Links/LanguageBtn");
    driver_.Advance(0.6f);
    EXPECT_NE(driver_.Find("Canvas/top/LanguagePanel"), nullptr);
    Tap("top/LanguagePanel/Card/ExitBtn");
    driver_.Advance(0.4f);
    EXPECT_EQ(UIManager::Instance().GetPanel("LanguagePanel"), nullptr);

    Tap("bot/SettingPanel/Links/RuleBtn");
    driver_.Advance(0.6f);
    EXPECT_NE(driver_.Find("Canvas/top/RulesPanel"), nullptr);
    EXPECT_EQ(TextOf("top/RulesPanel/Card/Title"), Localizer::GetString("HowToPlay"));
    driver_.PressBack();  // the top layer takes the back key first
    driver_.Advance(0.4f);
    EXPECT_EQ(UIManager::Instance().GetPanel("RulesPanel"), nullptr);
    // One back press may close one panel only, so the settings screen underneath has to be there
    // still.
    EXPECT_NE(UIManager::Instance().GetPanel("SettingPanel"), nullptr);
}

TEST_F(SettingPanelTest, TheSupportMailAndThePrivacyPageOpenWithTheDesktopHandler) {
    SettingPanel* panel = Open();
    Tap("bot/SettingPanel/Links/FeedBackBtn");
    Tap("bot/SettingPanel/Links/PrivacyBtn");
    // Asserted, because the checks below index the first two launches and would read past the end
    // of a shorter list.
    ASSERT_EQ(urls().launched.size(), 2u);
    EXPECT_EQ(
        urls().launched[0],
        (std::vector<std::string>{"xdg-open", "mailto:" + panel->supportAddress +
                                                  "?subject=Zeltari%20Custom%20Support&body="}));
    EXPECT_EQ(urls().launched[1], (std::vector<std::string>{"xdg-open", panel->privacyUrl}));

    // A body with "&" or "?" stays in the body: no header can be slipped in.
    ASSERT_TRUE(panel->EmailFeedBack("a&cc=x@y.example?b"));
    // In the third launch "&", "=", "@" and "?" become %26, %3D, %40 and %3F, while the dot stays
    // as it is.
    EXPECT_EQ(urls().launched[2][1], "mailto:" + panel->supportAddress +
                                         "?subject=Zeltari%20Custom%20Support&body=a%26cc%3Dx%40y."
                                         "example%3Fb");
    // Only https: pages are opened.
    panel->privacyUrl = "file:///etc/passwd";
    Tap("bot/SettingPanel/Links/PrivacyBtn");
    // Still the three launches from before: the file: address started nothing.
    EXPECT_EQ(urls().launched.size(), 3u);
}

TEST_F(SettingPanelTest, TheLightPageIsSoftGreyAndTheDarkOneFollowsTheTheme) {
    Open();
    // The same Image is checked before and after the event, so the open page must be repainted in
    // place rather than only when it is next shown.
    auto* page = driver_.Find("Canvas/bot/SettingPanel/BackGround")->GetComponent<engine::Image>();
    EXPECT_EQ(page->color(), (engine::Color{246 / 255.0f, 246 / 255.0f, 246 / 255.0f, 1}));
    DataMgr::Instance().isBlackTheme = true;
    EventsManager::Instance().EventTrigger("UpdateTheme", true);
    EXPECT_EQ(page->color(), engine::Color::Hex(0x0E1014));
}

}  // namespace
}  // namespace menus_test
