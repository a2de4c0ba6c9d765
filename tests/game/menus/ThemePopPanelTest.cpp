// The theme popup: the stored choices switched on when it opens, every
// choice taking effect at once (the theme on every open screen, the rest
// through the theme signals an open board follows) and kept after a
// restart, a damaged stored index, and closing by a press outside.
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/base/EventsManager.h"
#include "game/data/DataMgr.h"
#include "game/data/ThemeMgr.h"
#include "game/menus/ThemePopPanel.h"
#include "tests/game/menus/MenuFixture.h"

namespace menus_test {
namespace {

using Group = ThemePopPanel::Group;

// Records the theme event and three ThemeMgr signals in lists, which tell both what was announced
// and how often. The recorders are connected in SetUp(), before any popup opens, so a test can
// also prove that nothing was raised. Choose() taps a toggle by group and index, and States()
// reads back which toggles of a group are on. Stored indexes are written straight into ThemeMgr
// before Open(), since the popup reads them as it opens. The placement test needs no screen and
// calls only a static function.
class ThemePopPanelTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        EventsManager::Instance().AddEventsListener(
            "UpdateTheme",
            Callback<bool>::Bind(&owner_, "count", [this](bool dark) { themes_.push_back(dark); }));
        // The theme is announced as a named event, the other three choices as signals of ThemeMgr,
        // hence the two ways of listening.
        ThemeMgr& theme = ThemeMgr::Instance();
        theme.SquaresChanged.Connect(&owner_, [this](int i) { squares_.push_back(i); });
        theme.FontChanged.Connect(&owner_, [this](bool large) { fonts_.push_back(large); });
        theme.DivTypeChanged.Connect(&owner_, [this](int i) { divs_.push_back(i); });
    }
    ThemePopPanel* Open() { return Show<ThemePopPanel>("ThemePopPanel", Layer::Top); }
    void Choose(const char* group, int i) {
        Tap("top/ThemePopPanel/Frame/" + std::string(group) + "/T" + std::to_string(i));
        // One step lets the tapped choice take effect before the next tap or check.
        driver_.Step();
    }
    static std::vector<bool> States(ThemePopPanel* p, Group g) {
        std::vector<bool> on;
        for (engine::Toggle* t : p->TogglesOf(g)) on.push_back(t->isOn());
        return on;
    }

    const char owner_ = 0;
    std::vector<bool> themes_, fonts_;
    std::vector<int> squares_, divs_;
};

TEST_F(ThemePopPanelTest, OpeningShowsTheStoredChoicesWithoutRaisingAnything) {
    // Written directly, so no signal is expected from here. Font and Squares are left alone and
    // show their defaults below, index 0 and index 1.
    ThemeMgr::Instance().ThemeToggleIdx = 1;
    ThemeMgr::Instance().DivTypeTogglesIdx = 2;
    ThemePopPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(States(panel, Group::Theme), (std::vector<bool>{false, true}));
    EXPECT_EQ(States(panel, Group::Font), (std::vector<bool>{true, false}));
    EXPECT_EQ(States(panel, Group::Squares), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(States(panel, Group::DivType), (std::vector<bool>{false, false, true}));
    // Switching a toggle on to show a stored choice must not count as choosing it.
    EXPECT_TRUE(themes_.empty());
    EXPECT_TRUE(squares_.empty() && fonts_.empty() && divs_.empty());
}

TEST_F(ThemePopPanelTest, EachChoiceTakesEffectAtOnceAndIsKeptAfterARestart) {
    // Opened first, so that a screen is already there to be repainted when the theme changes.
    Show<BasePanel>("SettingPanel", Layer::Bottom);
    Open();
    // Drops the sounds made so far, so the four counted below are one for each choice.
    ClearSounds();
    Choose("ThemeToggles", 1);
    EXPECT_EQ(themes_, std::vector<bool>{true});
    EXPECT_TRUE(DataMgr::Instance().isBlackTheme);
    // The settings screen below repainted itself dark.
    auto* page = driver_.Find("Canvas/bot/SettingPanel/BackGround")->GetComponent<engine::Image>();
    EXPECT_EQ(page->color(), engine::Color::Hex(0x0E1014));

    Choose("FontToggles", 1);
    Choose("SquaresToggles", 2);
    Choose("DivTypeToggles", 1);
    // The signal carries whether the font is large, not the index: toggle 1 announces false.
    EXPECT_EQ(fonts_, std::vector<bool>{false});
    EXPECT_EQ(squares_, std::vector<int>{2});
    EXPECT_EQ(divs_, std::vector<int>{1});
    EXPECT_EQ(Played("Little_Button"), 4);
    ThemeMgr& theme = ThemeMgr::Instance();
    EXPECT_EQ((std::vector<int>{theme.ThemeToggleIdx, theme.FontToggleIdx, theme.SquaresToggleIdx,
                                theme.DivTypeTogglesIdx}),
              (std::vector<int>{1, 1, 2, 1}));

    Restart();  // the program closes: its quit save writes the choices
    // Fetched anew, so nothing rests on the earlier reference outliving the restart.
    ThemeMgr& again = ThemeMgr::Instance();
    EXPECT_EQ((std::vector<int>{again.ThemeToggleIdx, again.FontToggleIdx, again.SquaresToggleIdx,
                                again.DivTypeTogglesIdx}),
              (std::vector<int>{1, 1, 2, 1}));
    // The popup has not been opened since the restart, so the dark flag must follow from the
    // stored choice alone.
    EXPECT_TRUE(DataMgr::Instance().isBlackTheme);
}

TEST_F(ThemePopPanelTest, AStoredIndexOutsideItsGroupFallsBackToTheDefault) {
    // One index past the last of three toggles and one below the first, so both ends of the range
    // are tried.
    ThemeMgr::Instance().DivTypeTogglesIdx = 5;
    ThemeMgr::Instance().SquaresToggleIdx = -1;
    // Has to exist before Open(), because the message is logged while the popup opens.
    engine::LogCapture log;
    ThemePopPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(States(panel, Group::DivType), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(States(panel, Group::Squares), (std::vector<bool>{false, true, false}));
    // The stored values are put right too, not only the toggles, and each group has its own
    // default: 0 here, 1 for Squares.
    EXPECT_EQ(ThemeMgr::Instance().DivTypeTogglesIdx, 0);
    EXPECT_EQ(ThemeMgr::Instance().SquaresToggleIdx, 1);
    EXPECT_TRUE(log.Contains("DivTypeTogglesIdx 5 has no toggle"));
}

TEST_F(ThemePopPanelTest, APressOutsideTheFrameClosesItWithTheShrink) {
    ThemePopPanel* panel = Open();
    // The last argument becomes the pivot's x, the point across the frame that is placed beside
    // the button.
    panel->ChangeBackGroundPos(0, 0, 0, 0.735f);
    EXPECT_FLOAT_EQ(panel->BackGround->rect().pivot().x, 0.735f);
    driver_.PointerDown({40, 40});
    driver_.PointerUp({40, 40});
    // After 0.4 seconds the popup must still exist and after 0.6 it must be gone, which places the
    // end of the shrink between the two.
    driver_.Advance(0.4f);
    EXPECT_NE(UIManager::Instance().GetPanel("ThemePopPanel"), nullptr);  // still shrinking
    driver_.Advance(0.2f);
    EXPECT_EQ(UIManager::Instance().GetPanel("ThemePopPanel"), nullptr);
    EXPECT_TRUE(themes_.empty());
}

TEST(ThemePopPanelPlacement, TheFrameStaysOnTheScreenBesideItsButton) {
    struct Case {
        // The pivot's x that is asked for, and the x it gets once the frame has been fitted in.
        float at, expected;
    };
    // A 660-wide frame, its pivot at 0.735, on a 1080-wide screen from -540.
    for (Case c : {Case{0, 0},                      // room on both sides
                   Case{-350, -540 + 24 + 485.1f},  // a left-hand button: moved right
                   Case{500, 540 - 24 - 174.9f}})   // a right-hand button: moved left
        EXPECT_NEAR(ThemePopPanel::KeptInside(c.at, 660, 0.735f, -540, 1080, 24), c.expected, 0.01f)
            << c.at;
    // Too wide for the screen: centred.
    EXPECT_NEAR(ThemePopPanel::KeptInside(-300, 1200, 0.5f, -540, 1080, 24), 0, 0.01f);
}

}  // namespace
}  // namespace menus_test
