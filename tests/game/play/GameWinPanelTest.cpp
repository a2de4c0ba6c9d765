// The result screen as the board's win shows it, over a real in-game screen
// with a shipped board: each way of play's title, values and next board, the
// new-record banner, the one build per board, the refused back key, the
// rating dialog or the win interstitial, the home screen's tab, the day's
// task rows and their gift of three hints, and the board picture's life.
#include "game/play/GameWinPanel.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/SpriteStore.h"
#include "engine/save/SaveFiles.h"
#include "game/board/DeskMgr.h"
#include "game/board/GameInfoMgr.h"
#include "game/daily/DailyMgr.h"
#include "game/data/RecipePools.h"
#include "game/data/StatisticsMgr.h"
#include "game/framework/ScreenLinks.h"
#include "game/play/NoviceShowPanel.h"
#include "game/play/NoviceWinPanel.h"
#include "game/services/AdCtrl.h"
#include "platform/ads/TestAdSdk.h"
#include "tests/game/menus/MenuFixture.h"

namespace {

using equalitys::GameMode;
using equalitys::Mode;
using equalitys::TableType;
using TaskType = DailyTaskMgr::TaskType;

// Follows a finished board to its result screen and on to the next board, the home screen or the
// gift. OpenBoard builds a real board, ShowResult hands the panel what a win would hand it, and
// Open lets the opening animation end, after which the buttons respond. Progress is recorded as
// soon as the result is shown, while the row counts, the gift and the interstitial come later in
// simulated time, so the point at which a test looks matters. Tests with several rounds hide the
// result and the board between them, since an open panel would be met again instead of being built
// anew.
constexpr const char* kPanel = "bot/GameWinPanel";

// Adds the steps of a win to MenuTest, along with readers for the panel's texts and for the
// interstitial requests.
class GameWinPanelTest : public menus_test::MenuTest {
protected:
    void SetUp() override {
        // The base set-up runs first, then the fake analytics go in. events_ points to the
        // installed object and is how InterRequests finds out what was asked for.
        MenuTest::SetUp();
        events_ = &numgrid_test::InstallFakeAnalytics(true);
    }

    // The in-game screen with a board of `recipe` built in it.
    DeskMgr* OpenBoard(const ZTType& recipe, GameMode gameMode) {
        Show<BasePanel>("GameUI", Layer::Bottom, 0.4f);
        DeskMgr* desk = DeskMgr::TryGet();
        // EXPECT and an early return, because ASSERT cannot be used in a function that returns a
        // value. A caller may therefore get null.
        EXPECT_NE(desk, nullptr);
        if (!desk) return nullptr;
        EXPECT_TRUE(desk->GeneTable(recipe, gameMode, false));
        driver_.Advance(0.6f);
        return desk;
    }
    // The recipe follows the current level, so a test that needs the won one must take it before
    // ShowResult moves RelaxIdx on.
    static ZTType Relax() {
        return RecipePools::Instance().GetZTType(RecipePools::ZTTypeLevel::Relax);
    }

    // The board's win hands over: the picture, the abandon flag, then the record flag.
    GameWinPanel* ShowResult(bool newRecord = false, bool abandoned = false,
                             const std::string& picture = "") {
        AdCtrl::Instance().SetBanner(false);  // as the win does
        GameWinPanel* shown = nullptr;
        UIManager::Instance().ShowPanel<GameWinPanel>(GameWinPanel::kName, Layer::Bottom,
                                                      [&](GameWinPanel* p) {
                                                          // Captured by reference, so this works because the
                                                          // callback runs before ShowPanel returns. If no
                                                          // panel comes, the null is passed on to the test.
                                                          shown = p;
                                                          if (!p) return;
                                                          p->PlayAreCut = picture;
                                                          p->isEndlessAbandon = abandoned;
                                                          // Comes last, so that the picture and the abandon
                                                          // flag are already in place when it runs.
                                                          p->NewRecord(newRecord);
                                                      });
        return shown;
    }
    // Lets the opening animation (and the new-record banner's) end.
    void Open() { driver_.Advance(1.5f); }

    bool ResultOpen() const { return UIManager::Instance().IsOpen(GameWinPanel::kName); }
    std::string Shown(const std::string& below) const {
        return TextOf(std::string(kPanel) + "/" + below);
    }
    bool Active(const std::string& below) const {
        return driver_.IsActive("Canvas/" + std::string(kPanel) + "/" + below);
    }
    // The interstitial requests so far, by placement name.
    std::vector<std::string> InterRequests() {
        // Collects the `where` parameter of each try_inter_play event in the order logged. A
        // request counts here whether or not an ad was ready to show.
        std::vector<std::string> where;
        for (const auto& e : events_->Events())
            if (e.name == "try_inter_play")
                for (const auto& p : e.parameters)
                    if (p.name == "where") where.push_back(p.value);
        return where;
    }
    // Today's tasks, in display order.
    static void SetTasks(std::vector<std::pair<TaskType, DailyTaskMgr::TaskProgress>> tasks) {
        // A reference to the manager's live data, so the panel sees these tasks at its next show.
        // Keys carries the order of the rows and Tasks the numbers.
        DailyTaskMgr::TaskData& d = DailyTaskMgr::Instance().Date;
        d.Tasks.clear();
        d.Keys.clear();
        // A day already marked as completed would give no gift, so the mark is cleared too.
        d.IsTaskCompleted = false;
        for (const auto& [type, p] : tasks) {
            d.Tasks[type] = p;
            d.Keys.push_back(type);
        }
    }
    // Returns a copy: read it again after each change.
    static DailyTaskMgr::TaskProgress Task(TaskType t) {
        return DailyTaskMgr::Instance().Date.Tasks[t];
    }
    // A stand-in home screen that records the tabs it is switched to.
    std::vector<std::pair<TableType, bool>>& HomeScreen() {
        StandIn("DeskTopUI");
        BasePanel* home = UIManager::Instance().GetPanel("DeskTopUI");
        ScreenLinks::Instance().HomeTabChange.Connect(
            home, [this](TableType t, bool arrival) { tabs_.emplace_back(t, arrival); });
        return tabs_;
    }

    std::vector<std::pair<TableType, bool>> tabs_;
    numgrid_test::FakeAnalytics* events_ = nullptr;
};

TEST_F(GameWinPanelTest, EachWayOfPlayNamesItsResultAndItsNextBoard) {
    // The last field says whether the Home button is offered, which the endless results leave out.
    struct Case {
        GameMode gameMode;
        bool abandoned;
        const char* title;
        const char* next;
        const char* firstKey;
        const char* secondKey;
        bool home;
    };
    const Case cases[] = {
        {GameMode::Daily, false, "Congratulations!", "Continue", "Difficulty", "Time", true},
        {GameMode::ModeSelect, false, "Congratulations!", "New Game", "Difficulty", "Time", true},
        {GameMode::Master, false, "Congratulations!", "Level 3", "Difficulty", "Time", true},
        {GameMode::EndLess, false, "Congratulations!", "Next Stage", "Stage", "Score", false},
        {GameMode::EndLess, true, "Game Over", "Continue", "Stage", "Score", false},
    };
    DataMgr& data = DataMgr::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.gameMode));
        // The win moves the index from 1 to 2, and since levels are shown counted from 1, the
        // button reads "Level 3".
        data.ExpertIdx = 1;
        data.EndLessIdx = 4;
        GameInfoMgr::Instance().Score(70);
        OpenBoard(Relax(), c.gameMode);
        // Set once the board is built, so that building cannot overwrite it. 75 seconds are shown
        // as 01:15.
        GameInfoMgr::Instance().Timer(75);
        ShowResult(false, c.abandoned);
        Open();
        EXPECT_EQ(Shown("Ribbon/Title"), c.title);
        EXPECT_EQ(Shown("Buttons/NewOrContinue/Text"), c.next);
        EXPECT_EQ(Shown("Values/First/Key"), c.firstKey);
        EXPECT_EQ(Shown("Values/Second/Key"), c.secondKey);
        EXPECT_EQ(Active("Buttons/Home"), c.home);
        if (c.gameMode == GameMode::EndLess) {
            // The stage just played, still 4: showing the result does not move an endless run on,
            // its next button does.
            EXPECT_EQ(Shown("Values/First/Value"), "4");
            EXPECT_EQ(Shown("Values/Second/Value"), "70");
        } else {
            EXPECT_EQ(Shown("Values/First/Value"), "Easy");
            EXPECT_EQ(Shown("Values/Second/Value"), "01:15");
        }
        EXPECT_EQ(Shown("Coins/CoinCount"), std::to_string(data.Coins()));
        EXPECT_EQ(Shown("TaskBlock/Header/TimeText"), "14H 30M");  // 09:30 on the fixed clock
        UIManager::Instance().HidePanel(GameWinPanel::kName);
        UIManager::Instance().HidePanel("GameUI");
        driver_.Step(2);
    }
}

TEST_F(GameWinPanelTest, ARelaxWinAdvancesTheLevelOnceAndTheNextButtonPlaysIt) {
    DataMgr& data = DataMgr::Instance();
    data.RelaxIdx = 4;
    // Taken while RelaxIdx is still 4; after the result is shown, the same call would give the
    // next level's recipe.
    const ZTType won = Relax();
    DeskMgr* desk = OpenBoard(won, GameMode::Relax);
    // Read after the first board was built, so that only the next board can raise it.
    const float before = StatisticsMgr::Instance().GetValue(GameMode::Relax, "TotalGame", won.mode);
    GameWinPanel* panel = ShowResult(true);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(data.RelaxIdx, 5);
    // Shown again while open (the win's callback runs once more): nothing advances twice.
    ShowResult(true);
    EXPECT_EQ(data.RelaxIdx, 5);
    EXPECT_TRUE(panel->Built());
    Open();
    driver_.Advance(0.5f);  // the second show's fade-in
    EXPECT_EQ(Shown("Buttons/NewOrContinue/Text"), "Level 6");
    EXPECT_TRUE(Active("Banner"));
    EXPECT_EQ(Shown("Banner/TopText"), "New Record!");
    // The record sound counts once although the result was shown twice.
    EXPECT_EQ(Played("New_Record"), 1);

    Tap(std::string(kPanel) + "/Buttons/NewOrContinue");
    driver_.Advance(0.5f);
    EXPECT_FALSE(ResultOpen());
    ASSERT_EQ(DeskMgr::TryGet(), desk);  // the same in-game screen holds the next board
    EXPECT_EQ(desk->type.id, RecipePools::Instance().GetZTType(RecipePools::ZTTypeLevel::Relax).id);
    EXPECT_EQ(desk->GameMode, GameMode::Relax);
    // The counter is kept per difficulty and is read for the new board's one. It has grown by one
    // if that is the difficulty of the won board; otherwise the expectation is the unchanged
    // starting value.
    EXPECT_EQ(StatisticsMgr::Instance().GetValue(GameMode::Relax, "TotalGame", desk->type.mode),
              before + (desk->type.mode == won.mode ? 1 : 0));
    // One request as the opening ends and one as the button is pressed. The second show must not
    // ask again.
    EXPECT_EQ(InterRequests(), (std::vector<std::string>{"win", "relax_start"}));
}

TEST_F(GameWinPanelTest, EndlessGoesOnToTheNextStageOrStartsANewRun) {
    DataMgr& data = DataMgr::Instance();
    GameInfoMgr& info = GameInfoMgr::Instance();
    for (bool abandoned : {false, true}) {
        SCOPED_TRACE(abandoned);
        data.EndLessIdx = 6;
        info.Score(120);
        DeskMgr* desk = OpenBoard(RecipePools::Instance().GetEndlessZTType(6), GameMode::EndLess);
        // An abandoned run has no hearts left; the won one keeps two, which lets the test tell
        // carried-over hearts from fresh ones.
        desk->HeartsCount(abandoned ? 0 : 2);
        ShowResult(false, abandoned);
        Open();
        Tap(std::string(kPanel) + "/Buttons/NewOrContinue");
        driver_.Advance(0.5f);
        EXPECT_FALSE(ResultOpen());
        // A win goes from stage 6 to 7 with its 120 points and 2 hearts. An abandoned run starts
        // over at stage 1 with no points and 3 hearts.
        const int stage = abandoned ? 1 : 7;
        EXPECT_EQ(data.EndLessIdx, stage);
        EXPECT_EQ(desk->GameMode, GameMode::EndLess);
        // The next board counts as started while it is still being built as well as once it is in
        // play.
        EXPECT_TRUE(desk->IsCreate || desk->IsPlaying);
        EXPECT_EQ(info.Score(), abandoned ? 0 : 120);
        EXPECT_EQ(desk->HeartsCount(), abandoned ? 3 : 2);
        EXPECT_EQ(
            StatisticsMgr::Instance().GetValue(GameMode::EndLess, "CurrentLevel", Mode::Simple),
            stage);
        // Only the last entry is compared, because the list keeps growing over both rounds.
        EXPECT_EQ(InterRequests().back(), abandoned ? "endless_start" : "endless_nextlevel");
        UIManager::Instance().HidePanel("GameUI");
        driver_.Step(2);
    }
}

TEST_F(GameWinPanelTest, ADifficultyWinAlwaysGetsANewBoardOfTheSameDifficulty) {
    DataMgr::Instance().NormalTotalWins = {9, 9, 9, 9};  // past the first wins
    bool special = false;
    const ZTType won = RecipePools::Instance().GetModeSelectZTTypes(Mode::Difficult, special);
    DeskMgr* desk = OpenBoard(won, GameMode::ModeSelect);
    ShowResult();
    Open();
    Tap(std::string(kPanel) + "/Buttons/NewOrContinue");
    driver_.Advance(0.5f);
    EXPECT_FALSE(ResultOpen());
    EXPECT_EQ(desk->GameMode, GameMode::ModeSelect);
    // The new board must keep the difficulty of the recipe that was won, Difficult here.
    EXPECT_EQ(desk->mode, Mode::Difficult);
    EXPECT_TRUE(desk->IsPlaying || desk->IsCreate);
}

TEST_F(GameWinPanelTest, HomeAndTheDailyNextOpenTheHomeScreensTab) {
    auto& tabs = HomeScreen();
    // The second value of `tab` is the arrival flag: both Daily results expect it set, the Relax
    // one does not.
    struct Case {
        GameMode gameMode;
        bool rewardPending;
        const char* button;
        std::pair<TableType, bool> tab;
    };
    const Case cases[] = {
        {GameMode::Relax, false, "Home", {TableType::Home, false}},
        {GameMode::Daily, true, "Home", {TableType::Daily, true}},
        {GameMode::Daily, false, "NewOrContinue", {TableType::Daily, true}},
    };
    for (const Case& c : cases) {
        // tabs refers to the fixture's list, which would otherwise still hold the last round's
        // switch.
        tabs.clear();
        DailyMgr::Instance().NeedGiftAni = c.rewardPending;
        OpenBoard(Relax(), c.gameMode);
        ShowResult();
        Open();
        // Cleared once the opening has ended, so that only the button's own sound is counted.
        ClearSounds();
        Tap(std::string(kPanel) + "/Buttons/" + c.button);
        driver_.Advance(0.5f);
        EXPECT_FALSE(ResultOpen()) << c.button;
        EXPECT_FALSE(UIManager::Instance().IsOpen("GameUI")) << c.button;
        EXPECT_EQ(tabs, (std::vector<std::pair<TableType, bool>>{c.tab})) << c.button;
        EXPECT_EQ(Played("Little_Button"), std::string(c.button) == "Home" ? 1 : 0);
    }
}

TEST_F(GameWinPanelTest, HomeLeavesTheFinishedBoardForTheHomeScreen) {
    OpenBoard(Relax(), GameMode::Relax);
    ShowResult();
    Open();
    Tap(std::string(kPanel) + "/Buttons/Home");
    driver_.Advance(0.5f);
    EXPECT_FALSE(ResultOpen());
    EXPECT_FALSE(UIManager::Instance().IsOpen("GameUI"));
    EXPECT_TRUE(UIManager::Instance().IsOpen("DeskTopUI"));
}

TEST_F(GameWinPanelTest, TheButtonsWaitForTheOpeningAndTheBackKeyIsRefused) {
    OpenBoard(Relax(), GameMode::Relax);
    GameWinPanel* panel = ShowResult();
    // A single step is far short of the opening's end, so both buttons must still be dead.
    driver_.Step();
    EXPECT_FALSE(panel->HomeBtn->interactable());
    EXPECT_FALSE(panel->NewOrContinueBtn->interactable());
    // The key is tried twice, during the opening and after it, and has to be refused both times.
    driver_.PressBack();
    Open();
    driver_.PressBack();
    driver_.Advance(0.5f);
    EXPECT_TRUE(ResultOpen());
    EXPECT_TRUE(panel->HomeBtn->interactable());
    EXPECT_TRUE(panel->NewOrContinueBtn->interactable());
}

TEST_F(GameWinPanelTest, TheOpeningEndsWithTheRatingDialogOrElseTheWinInterstitial) {
    for (bool rating : {true, false}) {
        DataMgr::Instance().DialogShow = rating;
        OpenBoard(Relax(), GameMode::Relax);
        // The requests pile up over both rounds, so each round counts only what it added.
        const size_t asked = InterRequests().size();
        ShowResult();
        driver_.Advance(0.5f);
        // Half a second in, the opening is still running and the dialog must not have come up yet.
        EXPECT_FALSE(UIManager::Instance().IsOpen("RateDialog"));
        Open();
        EXPECT_EQ(UIManager::Instance().IsOpen("RateDialog"), rating);
        EXPECT_EQ(InterRequests().size() - asked, rating ? 0u : 1u);
        if (!rating) {
            EXPECT_EQ(InterRequests().back(), "win");
        }
        UIManager::Instance().HidePanel("RateDialog");
        UIManager::Instance().HidePanel(GameWinPanel::kName);
        UIManager::Instance().HidePanel("GameUI");
        driver_.Step(2);
    }
}

TEST_F(GameWinPanelTest, TheNextBoardWaitsForAShownInterstitialToClose) {
    AdCtrl& ads = AdCtrl::Instance();
    // Steps the game and drains the test SDK until an interstitial is loaded, 600 rounds at most.
    // Without a loaded ad the press below would go straight on and the wait could not be seen.
    ASSERT_TRUE([&] {
        for (int i = 0; i < 600; ++i) {
            if (ads.adMgr() && ads.adMgr()->IsReady() && ads.adMgr()->IsInterstitialLoaded())
                return true;
            adSdk().Drain();
            driver_.Step();
        }
        return false;
    }());
    DataMgr::Instance().RelaxIdx = 2;
    DeskMgr* desk = OpenBoard(Relax(), GameMode::Relax);
    // The recipe's id tells the boards apart: it must stay the same while the ad is up and differ
    // after it has closed.
    const int won = desk->type.id;
    ShowResult();
    Open();
    // Set once the opening has ended, so that the ad now allowed is the one requested by the
    // button press.
    ads.TimerOpen = true;
    ads.secondTimer = 100;
    ads.SetPauseFuncBan(false);
    Tap(std::string(kPanel) + "/Buttons/NewOrContinue");
    adSdk().Drain();
    driver_.Advance(0.5f);
    ASSERT_TRUE(adSdk().Showing().has_value());
    EXPECT_TRUE(ResultOpen());
    EXPECT_EQ(desk->type.id, won);
    GameWinPanel* panel = UIManager::Instance().GetPanel<GameWinPanel>(GameWinPanel::kName);
    panel->OnBtnClick("Home");  // one press at a time: ignored
    adSdk().CloseAd();
    // The panel closes some frames after the ad does. The loop waits for that, 60 rounds at most,
    // and the checks below fail if it does not happen.
    for (int i = 0; i < 60 && ResultOpen(); ++i) {
        adSdk().Drain();
        driver_.Step();
    }
    driver_.Advance(0.5f);
    EXPECT_FALSE(ResultOpen());
    EXPECT_TRUE(UIManager::Instance().IsOpen("GameUI"));  // Home was not handled
    EXPECT_NE(desk->type.id, won);
}

TEST_F(GameWinPanelTest, TaskRowsShowTheDayAndCountUpAfterAPause) {
    // Row 1 grows by the board's equations, row 2 only by a Medium win, and row 3 is one win
    // short, so that this board completes it.
    SetTasks({{TaskType::Over150Question, {30, 150}},
              {TaskType::Over10Mid, {0, 5}},
              {TaskType::Over25Level, {19, 20}}});
    DataMgr::Instance().RelaxIdx = 0;
    DeskMgr* desk = OpenBoard(Relax(), GameMode::Relax);
    const int equations = static_cast<int>(desk->TableEquality.size());
    // The midway check needs a whole number strictly between start and end. With two equations
    // that is 31, between 30 and 32; with one there would be none.
    ASSERT_GT(equations, 1);
    GameWinPanel* panel = ShowResult();
    EXPECT_EQ(Shown("TaskBlock/Task1/Name"), "Solve equations");
    EXPECT_EQ(Shown("TaskBlock/Task2/Name"), "Win Medium puzzles");
    EXPECT_EQ(Shown("TaskBlock/Task3/Name"), "Win puzzles");
    EXPECT_EQ(Shown("TaskBlock/Task1/Value"), "30/150");
    EXPECT_EQ(Task(TaskType::Over150Question).x, 30 + equations);  // recorded at once
    EXPECT_EQ(Task(TaskType::Over10Mid).x, desk->mode == Mode::Ordinary ? 1 : 0);
    // 19 + 1 = 20, the goal itself, which is why row 3 must show its done mark at the end.
    EXPECT_EQ(Task(TaskType::Over25Level).x, 20);

    // Looks 0.1 s before the delay is over, when the old value must still show, then 0.1 s after
    // it, in the middle of the count, and finally 0.6 s later, when the count has ended.
    driver_.Advance(GameWinPanel::kTaskDelay - 0.1f);
    EXPECT_EQ(Shown("TaskBlock/Task1/Value"), "30/150");
    driver_.Advance(0.2f);
    const int midway = panel->ShownProgress(1);
    EXPECT_GT(midway, 30);
    EXPECT_LT(midway, 30 + equations);
    driver_.Advance(0.6f);
    EXPECT_EQ(Shown("TaskBlock/Task1/Value"), std::to_string(30 + equations) + "/150");
    // The last row was met by this board: its numbers give way to the done mark.
    EXPECT_FALSE(Active("TaskBlock/Task1/Done"));
    EXPECT_TRUE(Active("TaskBlock/Task3/Done"));
    // Index 2 is the third row. Its mark must have grown to full size by now.
    EXPECT_NEAR(panel->TaskWinlogos[2]->Object()->rect().localScale().x, 1, 1e-3);
}

TEST_F(GameWinPanelTest, AnAbandonedRunAdvancesNoTaskAndPlaysNoFireworks) {
    SetTasks({{TaskType::Over150Question, {3, 150}},
              {TaskType::Over10Endless, {0, 8}},
              {TaskType::Over25Level, {0, 20}}});
    // Counts the celebration signals, standing in for the object that would play them.
    int fireworks = 0;
    engine::SceneObject* owner = engine::CreateObject("Celebration");
    ScreenLinks::Instance().WinCelebrationStart.Connect(owner,
                                                        [&](engine::SceneObject*) { ++fireworks; });
    OpenBoard(RecipePools::Instance().GetEndlessZTType(1), GameMode::EndLess);
    ShowResult(false, true);
    Open();
    EXPECT_EQ(Task(TaskType::Over150Question).x, 3);
    EXPECT_EQ(Task(TaskType::Over10Endless).x, 0);
    EXPECT_EQ(Task(TaskType::Over25Level).x, 0);
    EXPECT_EQ(fireworks, 0);
    EXPECT_EQ(Played("Brush"), 0);
    // The first result has to be gone, so that the next show builds anew for the same board, this
    // time as a win.
    UIManager::Instance().HidePanel(GameWinPanel::kName);
    driver_.Step(2);

    ShowResult();  // a won stage
    Open();
    EXPECT_EQ(fireworks, 1);
    EXPECT_EQ(Played("Brush"), 1);
    // The same board now moves the endless task from 0 to 1, so it was the abandon flag alone that
    // held it back.
    EXPECT_EQ(Task(TaskType::Over10Endless).x, 1);
}

TEST_F(GameWinPanelTest, TheLastTaskOfTheDayGivesThreeHintsOnceADay) {
    // All three tasks are one step short, so one board can complete the day. The second one counts
    // Easy wins only, hence the check of the board's difficulty below.
    SetTasks({{TaskType::Over150Question, {149, 150}},
              {TaskType::Over15Easy, {9, 10}},
              {TaskType::Over25Level, {19, 20}}});
    DataMgr& data = DataMgr::Instance();
    data.isInitialized = true;
    data.HintCount(2);
    DeskMgr* desk = OpenBoard(Relax(), GameMode::Relax);
    ASSERT_EQ(desk->mode, Mode::Simple);
    GameWinPanel* panel = ShowResult();
    // The gift is settled as soon as the result is shown, but it is handed out after the opening.
    EXPECT_TRUE(panel->GiftPending());
    EXPECT_FALSE(DailyTaskMgr::Instance().Date.IsTaskCompleted);  // not before the hints
    Open();
    EXPECT_FALSE(panel->NewOrContinueBtn->interactable());  // waits for the gift
    EXPECT_EQ(data.HintCount(), 2);
    driver_.Advance(4);
    // 2 + 3 = 5. The day is marked as completed only now, together with the hints.
    EXPECT_EQ(data.HintCount(), 5);
    EXPECT_TRUE(DailyTaskMgr::Instance().Date.IsTaskCompleted);
    EXPECT_TRUE(panel->NewOrContinueBtn->interactable());
    EXPECT_EQ(Played("Treasure_Get"), 1);

    // Kept on disk at once: a restart neither loses the gift nor gives it again.
    Restart();
    EXPECT_TRUE(DailyTaskMgr::Instance().Date.IsTaskCompleted);
    EXPECT_EQ(DataMgr::Instance().HintCount(), 5);
    OpenBoard(Relax(), GameMode::Relax);
    panel = ShowResult();
    EXPECT_FALSE(panel->GiftPending());
    driver_.Advance(5);
    EXPECT_EQ(DataMgr::Instance().HintCount(), 5);
}

TEST_F(GameWinPanelTest, TheGiftOpensTheRewardPanelFilledWithItsHints) {
    // Two tasks are already met and the third needs one more win, so this board completes the day.
    SetTasks({{TaskType::Over150Question, {150, 150}},
              {TaskType::Over15Easy, {10, 10}},
              {TaskType::Over25Level, {19, 20}}});
    const int hints = DataMgr::Instance().HintCount();
    OpenBoard(Relax(), GameMode::Relax);
    GameWinPanel* panel = ShowResult();
    driver_.Advance(5);
    BasePanel* reward = UIManager::Instance().GetPanel("TreasurePanel");
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->Object()->Parent()->name(), "top");
    EXPECT_EQ(TextOf("top/TreasurePanel/Card/Count"), "3");
    EXPECT_EQ(TextOf("top/TreasurePanel/Card/HintText"), "Daily gift");
    EXPECT_EQ(DataMgr::Instance().HintCount(), hints + 3);
    // The gift's area stays up as long as the reward panel is open.
    EXPECT_TRUE(panel->GiftAniRect->activeSelf());
    reward->HideMe();
    driver_.Advance(0.5f);
    EXPECT_FALSE(UIManager::Instance().IsOpen("TreasurePanel"));
    EXPECT_FALSE(panel->GiftAniRect->activeSelf());  // the gift's area goes with its panel
    EXPECT_TRUE(panel->NewOrContinueBtn->interactable());
}

TEST_F(GameWinPanelTest, TheBoardPictureKeepsItsShapeIsSavedAndIsFreedWithThePanel) {
    DeskMgr* desk = OpenBoard(Relax(), GameMode::Relax);
    ASSERT_NE(desk->Crop, nullptr);
    // The longer side is fitted to 594 and the other follows: 594 * 400 / 800 = 297.
    desk->Crop->rect().SetSizeDelta({400, 800});  // taller than wide
    // Registers a shipped sprite under the capture's name, so that the panel has a picture it can
    // show, save and free.
    engine::SpriteStore::Register("BoardCapture",
                                  engine::SpriteStore::Load("sprites/Common/Coin", {96, 96}));
    GameWinPanel* panel = ShowResult(false, false, "BoardCapture");
    engine::Vec2 size = panel->Table->Object()->rect().sizeDelta();
    EXPECT_NEAR(size.y, 594, 1e-3);
    EXPECT_NEAR(size.x, 297, 1e-3);
    EXPECT_EQ(panel->Table->sprite(), "BoardCapture");
    // Starts at 800 / 594, about 1.35 times its final size, so that the picture first appears as
    // large as the board was. It shrinks to 1 during the opening.
    EXPECT_NEAR(panel->Frame->Object()->rect().localScale().x, 800.0f / 594, 1e-3);
    Open();
    EXPECT_NEAR(panel->Frame->Object()->rect().localScale().x, 1, 1e-3);

    auto file = panel->SaveTextureAsPNG();
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(*file, DataFolder() / "Pictures" / "GameWinPanel.png");
    EXPECT_GT(std::filesystem::file_size(*file), 0u);

    UIManager::Instance().HidePanel(GameWinPanel::kName);
    driver_.Step(2);
    // The picture belongs to the panel once it was handed over: after the panel is gone, the store
    // no longer knows the name.
    EXPECT_FALSE(engine::SpriteStore::Describe("BoardCapture").found);
}

TEST_F(GameWinPanelTest, AFrameWithNoSizeKeepsTheTemplateSizes) {
    DeskMgr* desk = OpenBoard(Relax(), GameMode::Relax);
    desk->Crop->rect().SetSizeDelta({0, 0});
    // With both anchors at one point nothing stretches the frame with its parent, so the zero size
    // set above is its real size.
    desk->Crop->rect().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    GameWinPanel* panel = ShowResult();
    engine::Vec2 size = panel->Table->Object()->rect().sizeDelta();
    EXPECT_NEAR(size.x, 594, 1e-3);
    EXPECT_NEAR(size.y, 594, 1e-3);
    // Fitting a 0 by 0 frame would divide zero by zero, and a scale that is not a number would
    // spoil the whole picture.
    EXPECT_FALSE(std::isnan(panel->Frame->Object()->rect().localScale().x));
}

TEST_F(GameWinPanelTest, TheGuideFinishedPanelClosesTheBoardAndLeadsHome) {
    auto& tabs = HomeScreen();
    OpenBoard(Relax(), GameMode::Relax);
    NoviceWinPanel* panel = Show<NoviceWinPanel>(NoviceWinPanel::kName, Layer::Bottom, 0.1f);
    ASSERT_NE(panel, nullptr);
    // After only 0.1 s the board is already closed, while the panel itself is still fading in.
    EXPECT_FALSE(UIManager::Instance().IsOpen("GameUI"));
    driver_.Advance(0.4f);
    EXPECT_NEAR(panel->cG->alpha(), 1, 1e-3);
    Tap("bot/NoviceWinPanel/Card/HomeBtn");
    EXPECT_EQ(tabs, (std::vector<std::pair<TableType, bool>>{{TableType::Home, false}}));
    panel->HideMe();
    driver_.Advance(0.4f);
    EXPECT_FALSE(UIManager::Instance().IsOpen(NoviceWinPanel::kName));

    NoviceShowPanel* shown = Show<NoviceShowPanel>(NoviceShowPanel::kName, Layer::Top, 0.1f);
    ASSERT_NE(shown, nullptr);
    // Unlike the panel above, this one has no fade: it is fully visible after 0.1 s, and hiding it
    // sets the alpha to 0 at once.
    EXPECT_EQ(shown->cG->alpha(), 1);
    shown->HideMe();
    EXPECT_EQ(shown->cG->alpha(), 0);
}

TEST_F(GameWinPanelTest, TheOlderCalendarRewardGivesWhatTheMonthReached) {
    DailyMgr& daily = DailyMgr::Instance();
    DataMgr& data = DataMgr::Instance();
    OpenBoard(Relax(), GameMode::Daily);
    GameWinPanel* panel = ShowResult();
    Open();
    const int year = kNow.year, month = kNow.month;
    daily.animDate = kNow;
    // One call of CalendarReward and what it must give.
    struct Step {
        int days;  // days completed so far this month (0: the whole month)
        int hints;
        bool trophy;
    };
    // 5 days give nothing, 10 give two hints and 20 give three. The full month takes two calls:
    // the first brings the trophy without hints, the second five hints. The steps build on one
    // another, so their order matters.
    const Step steps[] = {
        {5, 0, false}, {10, 2, false}, {20, 3, false}, {0, 0, true}, {0, 5, true}};
    for (const Step& step : steps) {
        if (step.days > 0) {
            // Starts from day 1 in each step, so days finished earlier are completed again; the
            // amounts expected show that this earns nothing extra.
            for (int d = 1; d <= step.days; ++d) daily.Test_CompleteDaily(year, month, d, 1);
        } else {
            daily.Test_CompleteMonthly(year, month, 1);
        }
        // Measures the gain of this call alone, as the hints add up over the steps.
        const int before = data.HintCount();
        panel->CalendarReward();
        EXPECT_EQ(data.HintCount() - before, step.hints) << step.days;
        // MonthTreasure counts months from 0, the calendar from 1.
        EXPECT_EQ(daily.MonthTreasure[month - 1], step.trophy) << step.days;
    }
    daily.NeedGiftAni = true;
    engine::Sequence s = engine::Sequence::Create();
    panel->Ani(s);
    driver_.Advance(2);
    EXPECT_FALSE(daily.NeedGiftAni);
    // The only such sound in the whole test, so the CalendarReward calls above played none.
    EXPECT_EQ(Played("Treasure_Get"), 1);
}

TEST_F(GameWinPanelTest, ADayOfTwoTasksShowsTwoRowsAndMovesTheRightOne) {
    SetTasks({{TaskType::Over150Question, {0, 150}}, {TaskType::Over25Level, {3, 20}}});
    OpenBoard(Relax(), GameMode::Relax);
    GameWinPanel* panel = ShowResult();
    EXPECT_TRUE(Active("TaskBlock/Task1"));
    EXPECT_TRUE(Active("TaskBlock/Task2"));
    EXPECT_FALSE(Active("TaskBlock/Task3"));
    EXPECT_EQ(Shown("TaskBlock/Task2/Name"), "Win puzzles");
    // The delay plus the time the count needs, so the row shows its final value.
    driver_.Advance(GameWinPanel::kTaskDelay + 0.6f);
    // 3 + 1 = 4. The win has to land in the second row, although that task fills the third row in
    // the tests with three tasks.
    EXPECT_EQ(Shown("TaskBlock/Task2/Value"), "4/20");
    // Rows are counted from 1 here, and a row without a task reports -1.
    EXPECT_EQ(panel->ShownProgress(3), -1);
}

}  // namespace
