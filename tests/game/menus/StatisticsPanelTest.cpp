// The statistics tab inside its home-screen container: every row's value,
// the reset of a difficulty and of Endless behind their question, a
// cancelled reset, new values on a later visit, and the difficulty labels.
#include <string>

#include "engine/ui/PagedScrollSnap.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/data/StatisticsMgr.h"
#include "game/menus/ResetPanel.h"
#include "game/menus/StatisticsPanel.h"
#include "tests/game/menus/MenuFixture.h"

namespace menus_test {
namespace {

using equalitys::GameMode;
using equalitys::Mode;

// Seeds StatisticsMgr with known numbers, shows the panel in a container of its own and compares
// the text of single rows. The numbers are written in SetUp() before the panel is shown, so its
// first showing already has them. Value() completes these two path prefixes with a row number, and
// AnswerReset() gets them with a button name added. A reset goes through the real question on the
// top layer, after which both the screen and the manager are checked, for what was cleared and for
// what had to stay.
const std::string kSimple =
    "StatisticsTab/StatisticsPanel/Sections/Content/Modes/Pages/Content/Simple/Card/";
const std::string kEndless = "StatisticsTab/StatisticsPanel/Sections/Content/Endless/Page/Card/";

class StatisticsPanelTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        StatisticsMgr& s = StatisticsMgr::Instance();
        s.SetValue("TotalGame", GameMode::ModeSelect, Mode::Simple, 3);
        s.SetValue("TotalWin", GameMode::ModeSelect, Mode::Simple, 2);
        s.SetValue("FastTime", GameMode::ModeSelect, Mode::Simple, 75);
        s.SetValue("OverSpecialCount", GameMode::ModeSelect, Mode::Simple, 4);
        s.SetValue("TotalGame", GameMode::ModeSelect, Mode::Ordinary, 7);
        s.SetValue("TotalAnswer", GameMode::EndLess, Mode::Expert, 8);
        s.SetValue("TotalRight", GameMode::EndLess, Mode::Expert, 6);
        s.SetValue("CurrentScore", GameMode::EndLess, Mode::Expert, 120);
        // The home screen's Statistics tab container, on the bottom layer.
        area_ =
            engine::Engine::Get().CreateObject("StatisticsTab", UIManager::Instance().bot.Get());
        // Anchors in opposite corners with no extra size stretch the container over its whole
        // parent, which gives the panel a full area to lay out its cards.
        area_->rect().SetAnchors({0, 0}, {1, 1});
        area_->rect().SetSizeDelta({0, 0});
        // The panel is handed over in the callback, so tab_ stays null if the callback does not
        // run.
        UIManager::Instance().ShowPanel<StatisticsPanel>("StatisticsPanel", area_,
                                                         [this](StatisticsPanel* p) { tab_ = p; });
        driver_.Advance(0.5f);
    }
    std::string Value(const std::string& card, int row) const {
        return TextOf("bot/" + card + "R" + std::to_string(row) + "/Value");
    }
    // The first wait lets the question open before its button is tapped, the second lets it close
    // before the rows are read.
    void AnswerReset(const std::string& button, const char* answer) {
        Tap("bot/" + button);
        driver_.Advance(0.4f);
        Tap(std::string("top/ResetPanel/Card/") + answer);
        driver_.Advance(0.4f);
    }

    engine::SceneObject* area_ = nullptr;
    StatisticsPanel* tab_ = nullptr;
};

TEST_F(StatisticsPanelTest, RowsShowTheirStatistics) {
    ASSERT_NE(tab_, nullptr);
    EXPECT_EQ(tab_->Object()->Parent(), area_);
    EXPECT_EQ(Value(kSimple, 0), "3");
    EXPECT_EQ(Value(kSimple, 1), "2");
    // 2 wins in 3 games are 66.67 percent; the share is cut to 66, not rounded to 67.
    EXPECT_EQ(Value(kSimple, 2), "66%");
    // 75 seconds are one minute and 15 seconds.
    EXPECT_EQ(Value(kSimple, 5), "01:15");
    // A time without a value shows dashes, not 00:00.
    EXPECT_EQ(Value(kSimple, 6), "--:--");
    // 6 right out of 8 answers.
    EXPECT_EQ(Value(kEndless, 2), "75%");
    EXPECT_EQ(Value(kEndless, 4), "120");
}

TEST_F(StatisticsPanelTest, AResetAsksFirstAndClearsOnlyItsTable) {
    AnswerReset(kSimple + "SimpleResetBtn", "Cancel");
    EXPECT_EQ(Value(kSimple, 0), "3");
    EXPECT_EQ(UIManager::Instance().GetPanel("ResetPanel"), nullptr);

    AnswerReset(kSimple + "SimpleResetBtn", "Reset");
    EXPECT_EQ(Value(kSimple, 0), "0");
    // With no games left there is nothing to divide by, and the row must show 0% all the same.
    EXPECT_EQ(Value(kSimple, 2), "0%");
    EXPECT_EQ(Value(kSimple, 5), "--:--");
    StatisticsMgr& s = StatisticsMgr::Instance();
    // This count belongs to the same difficulty, yet the reset leaves it at 4.
    EXPECT_EQ(s.GetValue(GameMode::ModeSelect, "OverSpecialCount", Mode::Simple), 4);
    EXPECT_EQ(s.GetValue(GameMode::ModeSelect, "TotalGame", Mode::Ordinary), 7);
    EXPECT_EQ(Value(kEndless, 4), "120");

    // Endless is the second section: the player swipes there first.
    tab_->scrollRect->GoToPanel(1);
    // The Endless button can be tapped only once the scroll has brought its section into view.
    driver_.Advance(0.5f);
    AnswerReset(kEndless + "EndlessResetBtn", "Reset");
    EXPECT_EQ(Value(kEndless, 2), "0%");
    EXPECT_EQ(Value(kEndless, 4), "0");
    EXPECT_EQ(s.GetValue(GameMode::EndLess, "CurrentScore", Mode::Simple), 0);

    // Kept: the file holds the cleared tables.
    Restart();
    // Only the manager is read from here on, because tab_ and area_ date from before the restart.
    EXPECT_EQ(StatisticsMgr::Instance().GetValue(GameMode::ModeSelect, "TotalGame", Mode::Simple),
              0);
    EXPECT_EQ(StatisticsMgr::Instance().GetValue(GameMode::ModeSelect, "TotalGame", Mode::Ordinary),
              7);
}

TEST_F(StatisticsPanelTest, ALaterVisitShowsNewValuesInTheSamePanel) {
    StatisticsMgr::Instance().SetValue("TotalGame", GameMode::ModeSelect, Mode::Simple, 9);
    StatisticsPanel* again = nullptr;
    UIManager::Instance().ShowPanel<StatisticsPanel>("StatisticsPanel", area_,
                                                     [&](StatisticsPanel* p) { again = p; });
    EXPECT_EQ(again, tab_);
    // Read without advancing time, so showing the panel again must refresh its rows at once.
    EXPECT_EQ(Value(kSimple, 0), "9");
    // A second child here would mean that a new panel had been put beside the old one.
    EXPECT_EQ(area_->ChildCount(), 1);
}

TEST_F(StatisticsPanelTest, OnlyTheCentredDifficultysLabelIsLit) {
    engine::PagedScrollSnap* modes = tab_->ModeSelectScrollRect.Get();
    ASSERT_NE(modes, nullptr);
    auto labels = [&] {
        // One character for each toggle in page order, '1' where the label has the selected
        // colour. Page 2 gives "0010", and a label left lit by mistake would add another '1'.
        std::string lit;
        for (engine::Toggle* t : modes->Pagination())
            lit += StatisticsPanel::LabelOf(t)->color() == tab_->SelectColor ? '1' : '0';
        return lit;
    };
    modes->GoToPanel(2);
    driver_.Advance(0.5f);
    EXPECT_EQ(labels(), "0010");
    // Moving on from page 2 also shows that the label lit before goes dark again.
    modes->GoToPanel(1);
    driver_.Advance(0.5f);
    EXPECT_EQ(labels(), "0100");
}

TEST_F(StatisticsPanelTest, LeavingTheTabAsksWhetherToLeaveTheGame) {
    tab_->OnBtnClick("Exit");
    driver_.Advance(0.6f);
    EXPECT_NE(UIManager::Instance().GetPanel("FallBackPanel"), nullptr);
    // Leaving is only asked at this point, so the very same panel has to stay open underneath.
    EXPECT_EQ(UIManager::Instance().GetPanel<StatisticsPanel>("StatisticsPanel"), tab_);
}

}  // namespace
}  // namespace menus_test
