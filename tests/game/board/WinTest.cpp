// The end of a board: a win's records written at once (coins, statistics,
// calendar, recipe queue, attribution) and its hand-over to the result
// screen, the Endless commit right and wrong with its hearts and answers,
// the losses handing over to their dialogs, the abandon and the guide's win.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/SpriteStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/boot/GameBoot.h"
#include "game/daily/DailyMgr.h"
#include "game/data/StatisticsMgr.h"
#include "game/play/GameWinPanel.h"
#include "game/services/AdCtrl.h"
#include "game/services/AdjustEventHander.h"
#include "platform/ads/TestAdSdk.h"
#include "tests/game/board/BoardEndFixture.h"

namespace {

using equalitys::GameMode;
using equalitys::Mode;

float Stat(GameMode gameMode, const char* key, Mode mode = Mode::Simple) {
    return StatisticsMgr::Instance().GetValue(gameMode, key, mode);
}

class WinTest : public BoardEndTest {
protected:
    // Fills an Endless board with two tiles of different numbers swapped: at
    // least one equation is wrong.
    void FillWrong() {
        const auto& tiles = desk_->DigitalAreList;
        size_t other = 1;
        while (other < tiles.size() && tiles[other]->text->text() == tiles[0]->text->text())
            ++other;
        ASSERT_LT(other, tiles.size());
        Put(0, static_cast<int>(other));
        Put(other, 0);
        for (size_t b = 1; b < desk_->reback.size(); ++b)
            if (b != other) Put(b);
    }
    int Equations() const { return static_cast<int>(desk_->TableEquality.size()); }
};

TEST_F(WinTest, AWinWritesItsRecordsAtOnceAndHandsItsResultToTheResultScreen) {
    DataMgr& data = DataMgr::Instance();
    // However many pieces the template flies, the coins are one per equation.
    for (int pieces : {8, 1, 0}) {
        SCOPED_TRACE(pieces);
        desk_->CoinCount = pieces;
        ASSERT_TRUE(Build(Pool("Simple", 1), GameMode::Relax));
        data.RelaxGameData = std::make_shared<Save::GameData>();  // an earlier save of it
        const int coins = data.Coins();
        const float wins = Stat(GameMode::Relax, "TotalWin");
        const float streak = Stat(GameMode::Relax, "CurrentStreak");
        const size_t queued = RecipePools::Instance().SimpleTypesQueue().size();
        const int passes = EventCount("game_pass");
        results_.clear();
        resultPanels_.clear();
        Solve();
        ASSERT_TRUE(desk_->AlreadWin);

        // Nothing waits on the sequence: leaving now loses nothing.
        EXPECT_EQ(data.Coins(), coins + Equations());
        EXPECT_EQ(Stat(GameMode::Relax, "TotalWin"), wins + 1);
        EXPECT_EQ(Stat(GameMode::Relax, "CurrentStreak"), streak + 1);
        EXPECT_EQ(data.RelaxGameData, nullptr);
        ASSERT_EQ(RecipePools::Instance().SimpleTypesQueue().size(), queued + 1);
        EXPECT_EQ(RecipePools::Instance().SimpleTypesQueue().back().id, 1);
        EXPECT_EQ(EventCount("game_pass"), passes + 1);
        // A second completion during the win starts nothing.
        desk_->GameWin(desk_->DigitalAreList[0]);
        EXPECT_TRUE(results_.empty());

        // The ripple, the sweep, the coins' message and flight, then the result.
        driver_->Advance(10);
        ASSERT_EQ(results_.size(), 1u);
        EXPECT_EQ(resultPanels_[0], UIManager::Instance().GetPanel("GameWinPanel"));
        EXPECT_TRUE(engine::SpriteStore::Describe(results_[0].PlayAreCut).found);
        EXPECT_FALSE(results_[0].isEndlessAbandon);
        EXPECT_EQ(data.Coins(), coins + Equations());
        const std::vector<std::string> sounds = Sounds();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Win"), 1);
        UIManager::Instance().HidePanel("GameWinPanel");
        driver_->Step();
    }
}

TEST_F(WinTest, TheCounterShowsTheWinsCoinsOnlyAsTheyLandAndCountsThemUp) {
    ASSERT_TRUE(Build(Pool("Simple", 1), GameMode::Relax));
    ASSERT_NE(desk_->CoinBase, nullptr);
    auto* counter = desk_->CoinBase->Object()->Find("CoinCount")->GetComponent<engine::Text>();
    DataMgr& data = DataMgr::Instance();
    const int coins = data.Coins();
    counter->SetText(std::to_string(coins));
    Solve();
    EXPECT_EQ(data.Coins(), coins + Equations());       // the record at once
    EXPECT_EQ(counter->text(), std::to_string(coins));  // the counter waits for the coins
    int shown = coins, steps = 0;
    for (int i = 0; i < 600 && results_.empty(); ++i) {
        driver_->Step();
        const int now = std::stoi(counter->text());
        EXPECT_GE(now, shown);  // it only counts up
        steps += now != shown;
        shown = now;
    }
    EXPECT_EQ(shown, coins + Equations());
    EXPECT_GE(steps, std::min(3, Equations()));  // counted, not jumped
}

TEST_F(WinTest, TheFirstTimedWinIsANewRecord) {
    ASSERT_TRUE(Build(Pool("Simple", 1), GameMode::Relax));
    Solve();
    driver_->Advance(10);
    ASSERT_EQ(results_.size(), 1u);
    EXPECT_TRUE(results_[0].NewRecord);
}

TEST_F(WinTest, AWinOntoAMilestoneReportsItAndAModeSelectWinDoesNot) {
    DataMgr::Instance().NormalTotalWins = {9, 0, 0, 0};
    ASSERT_TRUE(Build(Pool("Simple", 1), GameMode::Relax));
    Solve();
    EXPECT_EQ(attribution().events.size(), 1u);
    EXPECT_EQ(AdjustEventHander::TotalWinCount(), 10);
    // The total sits on the milestone; a mode-select win leaves it there.
    ASSERT_TRUE(Build(Pool("Simple", 1), GameMode::ModeSelect));
    Solve();
    EXPECT_TRUE(desk_->AlreadWin);
    EXPECT_EQ(attribution().events.size(), 1u);
}

TEST_F(WinTest, ADailyWinCompletesTheBoardsOwnDayAndLeavesItNoBoard) {
    DailyMgr& daily = DailyMgr::Instance();
    daily.DailyTaskDataInit(true);
    const engine::LocalDateTime day{2026, 3, 14, 0, 0, 0};
    daily.nowGameDate = day;
    ASSERT_TRUE(Build(Pool("Simple", 1), GameMode::Daily));
    daily.GetDailyData(day)->gameData = std::make_shared<Save::GameData>();
    std::vector<engine::LocalDateTime> told;
    BoardLinks::Instance().DailyBoardWon.Connect(
        this, [&](const engine::LocalDateTime& d) { told.push_back(d); });
    // The calendar was moved on while the board was open.
    daily.nowGameDate = {2026, 3, 2, 0, 0, 0};
    Solve();
    EXPECT_EQ(daily.CheckDailyTask(day), DailyData::kCompletedOnDay);
    EXPECT_EQ(daily.CheckDailyTask({2026, 3, 2, 0, 0, 0}), DailyData::kOpen);
    EXPECT_EQ(daily.GetDailyData(day)->gameData, nullptr);
    EXPECT_EQ(told, std::vector<engine::LocalDateTime>{day});
    EXPECT_EQ(Stat(GameMode::Daily, "TotalWin"), 1);
}

TEST_F(WinTest, ARightCommitScoresEveryEquationAndWinsTheStageOnlyThen) {
    DataMgr& data = DataMgr::Instance();
    ASSERT_TRUE(Build(Pool("Simple", 1), GameMode::EndLess));
    desk_->HeartsCount(3);
    const int score = GameInfoMgr::Instance().Score();
    // A commit with an open blank is not judged.
    Put(0);
    desk_->CheckAllIE();
    EXPECT_TRUE(desk_->IsPlaying);
    EXPECT_FALSE(desk_->CommitBtn->Object()->activeSelf());
    // A full board wins only by its commit.
    Solve();
    EXPECT_FALSE(desk_->AlreadWin);
    driver_->Advance(0.3f);
    EXPECT_TRUE(desk_->CommitBtn->Object()->activeSelf());
    int doneCalls = 0;
    desk_->CheckAllIE([&] { ++doneCalls; });
    EXPECT_FALSE(desk_->IsPlaying);
    desk_->CheckAllIE([&] { ++doneCalls; });  // a second press during the check
    EXPECT_EQ(GameInfoMgr::Instance().Score(), score + 10 * Equations());
    EXPECT_EQ(Stat(GameMode::EndLess, "TotalAnswer"), Equations());
    EXPECT_EQ(Stat(GameMode::EndLess, "TotalRight"), Equations());
    driver_->Advance(0.5f * Equations() + 6);
    EXPECT_EQ(doneCalls, 1);
    EXPECT_TRUE(desk_->AlreadWin);
    EXPECT_EQ(Stat(GameMode::EndLess, "HarmlessCount"), 1);
    EXPECT_EQ(Stat(GameMode::EndLess, "TotalAnswer"), Equations());  // counted once
    EXPECT_TRUE(data.IsAddStatistics);
    ASSERT_EQ(results_.size(), 1u);
    EXPECT_FALSE(results_[0].NewRecord);
    // The run's record says the stage is won.
    ASSERT_TRUE(data.EndlessGameData);
    EXPECT_TRUE(data.EndlessGameData->AlreadyWin);
}

TEST_F(WinTest, TheCommitWaitsForItsInterstitialAndTheThirdWinOpensThePacing) {
    AdCtrl& ads = AdCtrl::Instance();
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            adSdk().Drain();
            driver_->Step(1);
        }
    };
    // Two wins leave the pacing shut; the third opens it.
    for (int win = 1; win <= 3; ++win) {
        EXPECT_FALSE(ads.GetTimerOpen()) << win;
        ASSERT_TRUE(Build(Pool("Simple", 1), GameMode::Relax));
        Solve();
    }
    EXPECT_TRUE(ads.GetTimerOpen());

    DataMgr::Instance().IsTestFirstGame = false;
    for (int i = 0; i < 300 && !ads.IsInterReady(); ++i) frames(1);
    ASSERT_TRUE(ads.IsInterReady());
    ASSERT_TRUE(Build(Pool("Simple", 1), GameMode::EndLess));
    desk_->HeartsCount(3);
    Solve();
    results_.clear();
    desk_->CheckAllIE();
    frames(60 * (Equations() + 2));
    ASSERT_TRUE(adSdk().Showing().has_value());
    EXPECT_TRUE(desk_->Mask->activeSelf());
    EXPECT_FALSE(desk_->AlreadWin);
    adSdk().CloseAd();
    frames(30);
    EXPECT_TRUE(desk_->AlreadWin);
}

TEST_F(WinTest, AWrongCommitCostsAHeartAndCountsItsAnswersOnceAndTheLastHeartLosesTheRun) {
    DataMgr& data = DataMgr::Instance();
    ASSERT_TRUE(Build(Pool("Simple", 1), GameMode::EndLess));
    desk_->HeartsCount(3);
    FillWrong();
    const int score = GameInfoMgr::Instance().Score();
    struct Step {
        int hearts;
        const char* dialog;
        bool loseSound;
    };
    for (Step s : {Step{2, "StageLosePanel", true}, Step{1, "StageLosePanel", true},
                   Step{0, "LosePopPanel", false}}) {
        SCOPED_TRACE(s.hearts);
        const int shows = Shows(s.dialog);
        Sounds();
        desk_->CheckAllIE();
        driver_->Advance(0.5f * Equations() + 1);
        EXPECT_EQ(desk_->HeartsCount(), s.hearts);
        EXPECT_EQ(Shows(s.dialog), shows + 1);
        const std::vector<std::string> sounds = Sounds();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "WrongOrLose"), s.loseSound ? 1 : 0);
        EXPECT_FALSE(desk_->AlreadWin);
        EXPECT_FALSE(desk_->Mask->activeSelf());
        // "Continue" plays the stage again with the tiles where they are.
        desk_->IsPlaying = true;
    }
    const int right = static_cast<int>(Stat(GameMode::EndLess, "TotalRight"));
    EXPECT_EQ(Stat(GameMode::EndLess, "TotalAnswer"), Equations());
    EXPECT_LT(right, Equations());
    EXPECT_EQ(GameInfoMgr::Instance().Score(), score + 3 * 10 * right);
    EXPECT_FALSE(data.IsAddStatistics);
    EXPECT_EQ(Stat(GameMode::EndLess, "TotalGame"), 1);
    EXPECT_TRUE(results_.empty());
}

TEST_F(WinTest, TheThirdWrongPlacementOfADailyBoardHandsOverToTheLossDialog) {
    DailyMgr::Instance().DailyTaskDataInit(true);
    ASSERT_TRUE(Build(Pool("Simple", 1), GameMode::Daily));
    const auto& tiles = desk_->DigitalAreList;
    size_t other = 1;
    while (tiles[other]->text->text() == tiles[0]->text->text()) ++other;
    for (int i = 0; i < 3; ++i) {
        Put(other, 0);
        InteractionMgr::Instance().ReturnTile(tiles[other]);
    }
    EXPECT_EQ(Shows("LosePopPanel"), 1);
    EXPECT_EQ(Shows("StageLosePanel"), 0);
}

TEST_F(WinTest, AnAbandonedRunShowsTheResultScreenWithItsPictureAndChangesNothing) {
    ASSERT_TRUE(Build(Pool("Simple", 1), GameMode::EndLess));
    const int coins = DataMgr::Instance().Coins();
    // The frame lies off a small window: the picture is one transparent pixel.
    desk_->Crop->rect().SetLocalPosition({5000, 5000, 0});
    desk_->CutWin();
    driver_->Advance(0.1f);
    ASSERT_EQ(results_.size(), 1u);
    EXPECT_TRUE(results_[0].isEndlessAbandon);
    EXPECT_FALSE(results_[0].NewRecord);
    const engine::SpriteStore::Info picture = engine::SpriteStore::Describe(results_[0].PlayAreCut);
    EXPECT_TRUE(picture.found);
    EXPECT_EQ(picture.size, (engine::Vec2{1, 1}));
    EXPECT_EQ(DataMgr::Instance().Coins(), coins);
}

TEST_F(WinTest, AGuideBoardsWinShowsTheSecondGuideViewWithoutCoinsOrStatistics) {
    ASSERT_TRUE(Build(Guide(1), GameMode::Novice));
    const int coins = DataMgr::Instance().Coins();
    desk_->GameWin(nullptr);
    driver_->Advance(3);
    EXPECT_EQ(EventCount("guide_1_3_complete"), 1);
    EXPECT_FALSE(desk_->Table->activeSelf());
    EXPECT_TRUE(desk_->NoviceSecondLevel->activeSelf());
    EXPECT_TRUE(desk_->NoviceHintAre->activeInHierarchy());
    EXPECT_EQ(DataMgr::Instance().Coins(), coins);
    EXPECT_TRUE(results_.empty());
}

// The shipped result screen, wired as start-up wires it, builds itself from
// the board's result.
class ShippedResultTest : public BoardTest {};

TEST_F(ShippedResultTest, AWonBoardsResultScreenIsBuiltWithItsPicture) {
    ConnectSubsystems();
    ASSERT_TRUE(Build(Pool("Simple", 1), GameMode::Relax));
    for (size_t b = 0; b < desk_->reback.size(); ++b) Put(b);
    driver_->Advance(10);
    auto* panel = UIManager::Instance().GetPanel<GameWinPanel>("GameWinPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->Built());
    EXPECT_FALSE(panel->isEndlessAbandon);
    EXPECT_TRUE(engine::SpriteStore::Describe(panel->PlayAreCut).found);
}

}  // namespace
