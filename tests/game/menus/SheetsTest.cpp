// The mode sheet and the Endless sheet: dragged down past their distance
// they go, short of it they settle back, never above their rest; a tap on
// the mask closes them. The Endless sheet's stage, its continue (the saved
// board, or the next stage of a run whose stage was won), and the new run
// that replaces a saved one after its question and interstitial.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "game/board/GameInfoMgr.h"
#include "game/data/RecipePools.h"
#include "game/data/StatisticsMgr.h"
#include "game/menus/EndlessNewGamePanel.h"
#include "game/menus/ModeSelectPanel.h"
#include "game/menus/SheetDrag.h"
#include "tests/game/menus/HomeFixture.h"

namespace menus_test {
namespace {

using equalitys::GameMode;
using equalitys::Mode;

// Checks the drag rule as plain arithmetic on a SheetDrag, then the real sheets through the home
// screen. SaveRun() puts an Endless run straight into DataMgr and must come before the sheet is
// opened. AdsWillShow() or AdsNoFill() must likewise precede the tap that leads to the
// interstitial; after AdsWillShow(), CloseAd() lets the waiting action go on. Results are read
// from the board, the recipe queue and restored_. Tests that need several starting states call
// TearDown() and SetUp() in between, so no panel or saved run carries over.
TEST(SheetDragTest, FollowsTheFingerDownOnlyAndDismissesPastItsDistance) {
    struct Case {
        const char* what;
        float distance;
        std::vector<float> moves;  // pointer y after the start at 1000
        // Measured from the start and negative downwards: a pointer going from 1000 to 601 gives
        // 601 - 1000 = -399.
        float offset;              // the sheet's offset after the last move
        bool dismisses;
    };
    // In the last case the offset stays 0 while the pointer climbs to 1300, and the reference
    // climbs with it. From there 1250 gives -50 and 850 gives -450, which is past 400; measured
    // from 1000 it would be only -150.
    const std::vector<Case> cases = {
        {"399 down settles back", 400, {800, 601}, -399, false},
        {"401 down goes", 400, {800, 599}, -401, true},
        {"the Endless sheet goes past 300", 300, {699}, -301, true},
        {"and stays at 299", 300, {701}, -299, false},
        {"upward never lifts the sheet", 400, {1100, 1300}, 0, false},
        {"up, then down: followed from where it turned", 400, {1200, 1300, 1250, 850}, -450, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SheetDrag drag;
        drag.dismissDistance = c.distance;
        drag.Begin({540, 1000});
        float offset = 0;
        // Only the last result is kept. Each Move() returns the whole offset and not a step, so
        // the values must not be added up.
        for (float y : c.moves) offset = drag.Move({540, y});
        EXPECT_FLOAT_EQ(offset, c.offset);
        EXPECT_EQ(drag.Dismisses(), c.dismisses);
    }
}

class SheetsTest : public HomeTest {
protected:
    // A saved Endless run at `stage`, its board's stage won or not.
    void SaveRun(int stage, bool won, int hearts = 2) {
        // These five fields are set and the others keep their defaults. Two hearts, unless a test
        // asks otherwise, can be told from the three of a new run.
        auto saved = std::make_shared<Save::GameData>();
        saved->ZTtype = RecipePools::Instance().GetPoolType(Mode::Simple);
        saved->GameMode = GameMode::EndLess;
        saved->Path = saved->ZTtype.name;
        saved->AlreadyWin = won;
        saved->Hearts = hearts;
        DataMgr::Instance().EndlessGameData = saved;
        // The stage is held in DataMgr and not in the saved data, so a run is complete only when
        // both are set.
        DataMgr::Instance().EndLessIdx = stage;
        // Kept so that a test can ask later whether this recipe was restored or went back into the
        // queue.
        savedRecipe_ = saved->ZTtype.id;
    }
    EndlessNewGamePanel* OpenEndlessSheet() {
        TapHome("HomeArea/PlayBtnAre/EndlessMode");
        Settle();
        return UIManager::Instance().GetPanel<EndlessNewGamePanel>("EndlessNewGamePanel");
    }
    // Searches the queue of Mode::Simple alone, the mode SaveRun() takes its recipe from.
    bool Queued(int recipe) {
        for (const ZTType& t : RecipePools::Instance().QueueOf(Mode::Simple))
            if (t.id == recipe) return true;
        return false;
    }
    int savedRecipe_ = -1;
};

TEST_F(SheetsTest, EachSheetGoesWhenDraggedFarEnoughAndSettlesBackOtherwise) {
    struct Case {
        const char* what;
        const char* open;  // home button that opens the sheet
        const char* sheet;
        float drag;  // pixels down
        bool closes;
    };
    // The drags stay well clear of the limits: 250 and 600 around 400, 150 and 500 around 300. The
    // exact edges are covered by the SheetDrag cases.
    const std::vector<Case> cases = {
        {"the mode sheet settles back after 250", "HomeArea/PlayBtnAre/Play", "ModeSelectPanel",
         250, false},
        {"the mode sheet goes after 600", "HomeArea/PlayBtnAre/Play", "ModeSelectPanel", 600, true},
        {"the Endless sheet settles back after 150", "HomeArea/PlayBtnAre/EndlessMode",
         "EndlessNewGamePanel", 150, false},
        {"the Endless sheet goes after 500", "HomeArea/PlayBtnAre/EndlessMode",
         "EndlessNewGamePanel", 500, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture has already been set up when the first case starts, so it is torn down first
        // to keep the calls paired.
        TearDown();
        SetUp();
        SaveRun(3, false);
        TapHome(c.open);
        Settle();
        // Fetched as the common base, which lets one loop drag either sheet by its backGround.
        auto* panel = UIManager::Instance().GetPanel<BottomSheetPanel>(c.sheet);
        ASSERT_NE(panel, nullptr);
        engine::SceneObject* sheet = panel->backGround.Get();
        // A copy taken before the drag, since the position itself changes with it.
        const engine::Vec3 rest = sheet->rect().localPosition();
        // The table counts pixels down but y grows upwards, so the sign is turned.
        ASSERT_TRUE(driver_.DragBy(sheet, {0, -c.drag}, 10)) << driver_.LastError();
        Settle();
        EXPECT_EQ(Open(c.sheet), !c.closes);
        // The position is read only if the sheet stayed; after a close the object may be gone with
        // its panel.
        if (!c.closes) {
            EXPECT_FLOAT_EQ(sheet->rect().localPosition().y, rest.y);
        }
    }
    // The drags alone would not notice a changed limit: with 350 instead of 400, 250 would still
    // settle back and 600 would still close. So the constants are checked directly.
    EXPECT_EQ(ModeSelectPanel::kDismissDistance, 400);
    EXPECT_EQ(EndlessNewGamePanel::kDismissDistance, 300);
}

TEST_F(SheetsTest, ATapOnTheMaskClosesTheSheetAndAnyOtherButtonThanADifficultyStartsNothing) {
    TapHome("HomeArea/PlayBtnAre/Play");
    Settle();
    auto* sheet = UIManager::Instance().GetPanel<ModeSelectPanel>("ModeSelectPanel");
    ASSERT_NE(sheet, nullptr);
    // Called directly with a name that is no difficulty: no board may open and the sheet must
    // stay.
    sheet->OnBtnClick("Handle");
    Settle();
    EXPECT_FALSE(Open("GameUI"));
    EXPECT_TRUE(Open("ModeSelectPanel"));
    Tap("top/ModeSelectPanel/Mask");
    Settle();
    EXPECT_FALSE(Open("ModeSelectPanel"));
}

TEST_F(SheetsTest, TheEndlessSheetShowsTheStageTheRunGoesOnWith) {
    struct Case {
        int stage;
        bool won;
        const char* shown;
    };
    // A won stage is shown as the next one, 4 as "Level 5"; an unfinished one shows its own
    // number, and a stage of 0 shows as 1.
    for (const Case& c :
         std::vector<Case>{{4, false, "Level 4"}, {4, true, "Level 5"}, {0, false, "Level 1"}}) {
        SCOPED_TRACE(c.shown);
        TearDown();
        SetUp();
        SaveRun(c.stage, c.won);
        ASSERT_NE(OpenEndlessSheet(), nullptr);
        EXPECT_EQ(TextOf("top/EndlessNewGamePanel/Sheet/StageNum"), c.shown);
    }
}

TEST_F(SheetsTest, ContinueGoesOnWithTheSavedRunBehindItsInterstitial) {
    // A stage that was not won yet: its board is restored with the saved hearts.
    SaveRun(4, false, 2);
    // Set apart from the saved run, so that the check for 70 below shows that continuing did not
    // reset the score.
    GameInfoMgr::Instance().Score(70);
    AdsWillShow();
    ASSERT_NE(OpenEndlessSheet(), nullptr);
    Tap("top/EndlessNewGamePanel/Sheet/Continue");
    // Long enough for the tap to work, with the advertisement still open: the board must not
    // appear before CloseAd().
    Settle(0.2f);
    EXPECT_FALSE(Open("GameUI"));
    CloseAd();
    Settle();
    ASSERT_NE(Board(), nullptr);
    // Asserted before restored_[0] is read, and it also rules out a second restore.
    ASSERT_EQ(restored_.size(), 1u);
    EXPECT_EQ(restored_[0].recipe, savedRecipe_);
    EXPECT_EQ(Board()->HeartsCount(), 2);
    EXPECT_EQ(GameInfoMgr::Instance().Score(), 70);
    EXPECT_FALSE(Open("EndlessNewGamePanel"));

    // A stage won before the run was left: the next stage is built, counted.
    TearDown();
    SetUp();
    // One heart differs from both the helper's default of 2 and a new run's 3, so the count on the
    // board can only come from this save.
    SaveRun(4, true, 1);
    ASSERT_NE(OpenEndlessSheet(), nullptr);
    Tap("top/EndlessNewGamePanel/Sheet/Continue");
    Settle();
    ASSERT_NE(Board(), nullptr);
    // Nothing restored means the board was newly built, although a saved one existed.
    EXPECT_TRUE(restored_.empty());
    EXPECT_EQ(Board()->GameMode, GameMode::EndLess);
    // Showing "Level 5" on the sheet is not enough; continuing must move the stored stage from 4
    // to 5.
    EXPECT_EQ(DataMgr::Instance().EndLessIdx, 5);
    EXPECT_EQ(Board()->HeartsCount(), 1);
    EXPECT_EQ(StatisticsMgr::Instance().GetValue(GameMode::EndLess, "TotalGame", Mode::Simple), 1);
}

TEST_F(SheetsTest, ContinueRunsToItsEndThoughTheSheetIsGoneBeforeTheAdvertisementCloses) {
    SaveRun(2, false);
    AdsWillShow();
    ASSERT_NE(OpenEndlessSheet(), nullptr);
    Tap("top/EndlessNewGamePanel/Sheet/Continue");
    Settle(0.2f);
    // Hidden while the advertisement is open. What runs after CloseAd() must therefore not depend
    // on the sheet still existing.
    UIManager::Instance().GetPanel("EndlessNewGamePanel")->HideMe();
    Settle();
    EXPECT_FALSE(Open("EndlessNewGamePanel"));
    CloseAd();
    Settle();
    ASSERT_NE(Board(), nullptr);
    EXPECT_EQ(restored_.size(), 1u);
}

TEST_F(SheetsTest, ANewRunAsksFirstThenReplacesTheSavedRunAfterItsInterstitial) {
    SaveRun(6, false);
    ASSERT_NE(OpenEndlessSheet(), nullptr);
    // Cancelled: the question goes, the sheet stays, the run is kept.
    Tap("top/EndlessNewGamePanel/Sheet/Play");
    Settle();
    ASSERT_TRUE(Open("ArchiveMissingPopPanel"));
    EXPECT_FALSE(DataMgr::Instance().IsNeedArchiveMissing);
    Tap("top/ArchiveMissingPopPanel/Card/CancelBtn");
    Settle();
    EXPECT_FALSE(Open("ArchiveMissingPopPanel"));
    EXPECT_TRUE(Open("EndlessNewGamePanel"));
    EXPECT_NE(DataMgr::Instance().EndlessGameData, nullptr);

    AdsWillShow();
    Tap("top/EndlessNewGamePanel/Sheet/Play");
    Settle();
    Tap("top/ArchiveMissingPopPanel/Card/ConfirmBtn");
    Settle(0.2f);
    EXPECT_NE(DataMgr::Instance().EndlessGameData, nullptr) << "nothing happens before the close";
    CloseAd();
    Settle();
    EXPECT_EQ(DataMgr::Instance().EndlessGameData, nullptr);
    // The stage was not won, so its recipe has to return to the queue to be played another time.
    EXPECT_TRUE(Queued(savedRecipe_));
    ASSERT_NE(Board(), nullptr);
    EXPECT_EQ(Board()->GameMode, GameMode::EndLess);
    // Three hearts and stage 1, against the saved 2 and 6, show that nothing of the old run was
    // carried into the new one.
    EXPECT_EQ(Board()->HeartsCount(), 3);
    EXPECT_EQ(DataMgr::Instance().EndLessIdx, 1);
    EXPECT_FALSE(Open("EndlessNewGamePanel"));
    EXPECT_FALSE(Open("EndlessRulePanel")) << "no rules on this way in";
}

TEST_F(SheetsTest, AReplacedRunWhoseStageWasWonDoesNotReturnItsRecipeTwice) {
    SaveRun(3, true);
    // With no advertisement to show, the new run has to start without any CloseAd().
    AdsNoFill();
    ASSERT_NE(OpenEndlessSheet(), nullptr);
    Tap("top/EndlessNewGamePanel/Sheet/Play");
    Settle();
    Tap("top/ArchiveMissingPopPanel/Card/ConfirmBtn");
    Settle();
    ASSERT_NE(Board(), nullptr);
    // Unlike the unfinished run in the test above, a won one must not put its recipe back into the
    // queue.
    EXPECT_FALSE(Queued(savedRecipe_));
}

}  // namespace
}  // namespace menus_test
