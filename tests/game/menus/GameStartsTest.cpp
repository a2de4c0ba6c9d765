// Every start of the home screen hands over to the in-game screen: the
// board of the right way of play from the right recipe or saved board, the
// game counted where it is counted, and the interstitial gate shown and
// closed, refused, or nothing to show. A start without a recipe opens no
// board, and a second tap while a start waits starts nothing more.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/board/GameInfoMgr.h"
#include "game/daily/DailyMgr.h"
#include "game/data/RecipePools.h"
#include "game/data/StatisticsMgr.h"
#include "tests/game/menus/HomeFixture.h"

namespace menus_test {
namespace {

using equalitys::GameMode;
using equalitys::Mode;

// A saved board of a real recipe of `mode`'s pool.
std::shared_ptr<Save::GameData> SavedBoard(GameMode gameMode, Mode mode = Mode::Simple) {
    auto saved = std::make_shared<Save::GameData>();
    // The recipe comes from the pool so that its id is a real one; the tests compare that id with
    // the one restored.
    saved->ZTtype = RecipePools::Instance().GetPoolType(mode);
    saved->GameMode = gameMode;
    saved->Path = saved->ZTtype.name;
    // Two hearts differ from the three of a new Endless run.
    saved->Hearts = 2;
    return saved;
}

// Mind the argument order: GetValue takes the way of play before the key, while SetValue, used
// below, takes the key first.
float Stat(GameMode gameMode, Mode mode, const char* key) {
    return StatisticsMgr::Instance().GetValue(gameMode, key, mode);
}

class GameStartsTest : public HomeTest {};

TEST_F(GameStartsTest, EachStartOpensItsBoardOfItsRecipeAndCountsItsGame) {
    // Each case runs in the order before, restoredRecipe, tap, sheetTap, check, all on a home
    // screen set up anew.
    struct Case {
        const char* what;
        std::function<void()> before;
        const char* tap;
        // Then a tap on the sheet that opened, when there is one.
        const char* sheetTap;
        // The way of play the board must carry; EndLess also tells the loop to expect no
        // advertisement.
        GameMode way;
        // The saved board restored (its recipe id), or -1 for a fresh board.
        std::function<int()> restoredRecipe;
        std::function<void(DeskMgr&)> check;
    };
    const std::vector<Case> cases = {
        {"the daily card draws an Easy recipe and counts a daily game", [] {},
         "HomeArea/DailyCard/Daily", nullptr, GameMode::Daily, [] { return -1; },
         [](DeskMgr& desk) {
             // The Easy difficulty is Mode::Simple in the code.
             EXPECT_EQ(desk.type.mode, Mode::Simple);
             EXPECT_EQ(Stat(GameMode::Daily, Mode::Simple, "TotalGame"), 1);
             EXPECT_EQ(DailyMgr::Instance().nowGameDate.day, kNow.day);
         }},
        {"the daily card restores today's saved board and counts nothing",
         [] {
             // The board goes into the record of today's date, which is where the daily card looks
             // for a game to go on with.
             DailyMgr::Instance().GetDailyData(engine::WallClock::LocalNow())->gameData =
                 SavedBoard(GameMode::Daily);
         },
         "HomeArea/DailyCard/Daily", nullptr, GameMode::Daily,
         [] {
             return DailyMgr::Instance()
                 .GetDailyData(engine::WallClock::LocalNow())
                 ->gameData->ZTtype.id;
         },
         [](DeskMgr&) { EXPECT_EQ(Stat(GameMode::Daily, Mode::Simple, "TotalGame"), 0); }},
        {"Relax starts its next level and counts it", [] { DataMgr::Instance().RelaxIdx = 2; },
         "HomeArea/PlayBtnAre/ReLaxLevel", nullptr, GameMode::Relax, [] { return -1; },
         [](DeskMgr& desk) {
             // RelaxIdx counts from 0, so 2 stands for the third recipe of the pool.
             EXPECT_EQ(desk.type.id, RecipePools::Instance().RelaxTypePool()[2].id);
             EXPECT_EQ(Stat(GameMode::Relax, desk.type.mode, "TotalGame"), 1);
         }},
        {"a saved Relax board whose difficulty has games is restored uncounted",
         [] {
             DataMgr::Instance().RelaxGameData = SavedBoard(GameMode::Relax, Mode::Ordinary);
             // Three games are already on record for this difficulty, so a restore that counted
             // again would show up as 4.
             StatisticsMgr::Instance().SetValue("TotalGame", GameMode::Relax, Mode::Ordinary, 3);
         },
         "HomeArea/PlayBtnAre/ReLaxLevel", nullptr, GameMode::Relax,
         [] { return DataMgr::Instance().RelaxGameData->ZTtype.id; },
         [](DeskMgr&) { EXPECT_EQ(Stat(GameMode::Relax, Mode::Ordinary, "TotalGame"), 3); }},
        {"a saved Relax board whose difficulty has no game yet counts one",
         [] { DataMgr::Instance().RelaxGameData = SavedBoard(GameMode::Relax, Mode::Ordinary); },
         "HomeArea/PlayBtnAre/ReLaxLevel", nullptr, GameMode::Relax,
         [] { return DataMgr::Instance().RelaxGameData->ZTtype.id; },
         [](DeskMgr&) { EXPECT_EQ(Stat(GameMode::Relax, Mode::Ordinary, "TotalGame"), 1); }},
        {"Master starts its next level", [] { DataMgr::Instance().ExpertIdx = 4; },
         "HomeArea/PlayBtnAre/ExpertLevel", nullptr, GameMode::Master, [] { return -1; },
         [](DeskMgr& desk) {
             // Master takes its position from ExpertIdx and its recipe from its own pool, here the
             // fifth entry.
             EXPECT_EQ(desk.type.id, RecipePools::Instance().MasterTypePool()[4].id);
             EXPECT_EQ(Stat(GameMode::Master, desk.type.mode, "TotalGame"), 1);
         }},
        {"a new Endless run: stage 1, three hearts, no score, a game counted",
         [] {
             // A score and a stage left from an earlier run are planted here, so the check fails
             // if the new run does not reset them to 0 and 1.
             GameInfoMgr::Instance().Score(40);
             DataMgr::Instance().EndLessIdx = 7;
         },
         "HomeArea/PlayBtnAre/EndlessMode", nullptr, GameMode::EndLess, [] { return -1; },
         [](DeskMgr& desk) {
             EXPECT_EQ(desk.HeartsCount(), 3);
             EXPECT_EQ(DataMgr::Instance().EndLessIdx, 1);
             EXPECT_EQ(GameInfoMgr::Instance().Score(), 0);
             EXPECT_EQ(desk.type.mode, Mode::Simple);
             EXPECT_EQ(Stat(GameMode::EndLess, Mode::Simple, "TotalGame"), 1);
             EXPECT_EQ(Stat(GameMode::EndLess, Mode::Simple, "CurrentLevel"), 1);
         }},
        {"a difficulty of the mode sheet draws from its pool and counts its game", [] {},
         "HomeArea/PlayBtnAre/Play", "top/ModeSelectPanel/Sheet/OrdinaryBtn", GameMode::ModeSelect,
         [] { return -1; },
         [](DeskMgr& desk) {
             EXPECT_EQ(desk.type.mode, Mode::Ordinary);
             EXPECT_EQ(Stat(GameMode::ModeSelect, Mode::Ordinary, "TotalGame"), 1);
             // The sheet must be gone once the game is open, or it would stay on the layer above
             // the board.
             EXPECT_FALSE(Open("ModeSelectPanel"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework calls SetUp once per test, not per case. Resetting by hand gives each case
        // empty statistics, no saved boards and a new home screen; the last case is torn down by
        // the framework.
        TearDown();
        SetUp();
        // The advertisement is arranged after SetUp, which would otherwise replace it, and before
        // the tap that asks for it.
        AdsWillShow();
        c.before();
        // The id is read after before() has placed the saved board and before the tap, since
        // starting the game may change what is saved.
        const int restoredRecipe = c.restoredRecipe();
        TapHome(c.tap);
        Settle(0.2f);
        if (c.sheetTap) {
            // The sheet gets time to slide in before its button is tapped, and time to close after
            // it.
            Settle(0.4f);
            Tap(c.sheetTap);
            Settle(0.4f);
        }
        // A new Endless run is the one start in the table that skips the interstitial, so its
        // board is expected without closing anything.
        if (c.way != GameMode::EndLess) {
            // Behind its interstitial: nothing opens until it has closed.
            EXPECT_FALSE(Open("GameUI"));
            CloseAd();
        } else {
            EXPECT_FALSE(adSdk().Showing().has_value()) << "a new run shows no advertisement";
        }
        DeskMgr* desk = Board();
        ASSERT_NE(desk, nullptr);
        if (restoredRecipe >= 0) {
            // Exactly one restore with the right recipe and way of play is wanted. A fresh start
            // must leave the list empty and is judged by the board's own GameMode instead.
            ASSERT_EQ(restored_.size(), 1u);
            EXPECT_EQ(restored_[0].recipe, restoredRecipe);
            EXPECT_EQ(restored_[0].gameMode, c.way);
        } else {
            EXPECT_TRUE(restored_.empty());
            EXPECT_EQ(desk->GameMode, c.way);
        }
        c.check(*desk);
    }
}

TEST_F(GameStartsTest, TheGateGoesOnAtOnceWhenNothingShowsAndRefusesASecondStartMeanwhile) {
    AdsNoFill();
    TapHome("HomeArea/PlayBtnAre/ReLaxLevel");
    Settle(0.1f);
    // With nothing to show, the board is there without CloseAd; the gate must not wait for a close
    // that will not come.
    ASSERT_NE(Board(), nullptr);
    EXPECT_EQ(Board()->GameMode, GameMode::Relax);

    TearDown();
    SetUp();
    AdsWillShow();
    TapHome("HomeArea/PlayBtnAre/ReLaxLevel");
    Settle(0.2f);
    // Busy holds from the tap until the advertisement closes, and it is what turns the second
    // start away.
    ASSERT_TRUE(GameStarts::Instance().Busy());
    // A second start while the first waits: refused, and the first goes on alone.
    GameStarts::Instance().Master();
    CloseAd();
    ASSERT_NE(Board(), nullptr);
    EXPECT_EQ(Board()->GameMode, GameMode::Relax);
    EXPECT_FALSE(GameStarts::Instance().Busy());
    // Relax and Master share their tables: one game counted, the first.
    float games = 0;
    for (Mode m : {Mode::Simple, Mode::Ordinary, Mode::Difficult, Mode::Expert})
        games += Stat(GameMode::Relax, m, "TotalGame");
    // The recipe decides which difficulty is counted, so the sum over all four is taken. A refused
    // Master start that had still counted would make it 2.
    EXPECT_EQ(games, 1);
}

TEST_F(GameStartsTest, ASavedBoardThatCannotBeRestoredStartsItsLevelAfresh) {
    AdsNoFill();
    // Returning false stands for a saved board that cannot be put back; the start then has to deal
    // a new board itself.
    GameStarts::Instance().RestoreBoard = [](const Save::GameData&, GameMode) { return false; };
    DataMgr::Instance().RelaxGameData = SavedBoard(GameMode::Relax, Mode::Difficult);
    TapHome("HomeArea/PlayBtnAre/ReLaxLevel");
    Settle(0.2f);
    ASSERT_NE(Board(), nullptr);
    EXPECT_EQ(Board()->GameMode, GameMode::Relax);
    // The fresh board uses the recipe named in the saved data, so the player gets the same level
    // and not another one.
    EXPECT_EQ(Board()->type.id, DataMgr::Instance().RelaxGameData->ZTtype.id);
}

TEST_F(GameStartsTest, AStartWithoutARecipeOpensNoBoard) {
    AdsNoFill();
    RecipePools& recipes = RecipePools::Instance();
    // An empty pool leaves the Relax start nothing to draw.
    recipes.RelaxTypePool().clear();
    TapHome("HomeArea/PlayBtnAre/ReLaxLevel");
    Settle(0.2f);
    EXPECT_FALSE(Open("GameUI"));
    // The failed start has to release the gate too; if Busy stayed set, later starts would be
    // refused.
    EXPECT_FALSE(GameStarts::Instance().Busy());
    EXPECT_TRUE(Open("DeskTopUI"));
}

TEST_F(GameStartsTest, TheDailyCardOfAWonDayOpensTheCalendarAndStartsNothing) {
    AdsWillShow();
    // Completing today first is what changes the meaning of the tap: the card now leads to the
    // Daily tab, with no advertisement and no board.
    DailyMgr::Instance().DailyTaskComplete(engine::WallClock::LocalNow(), 2);
    TapHome("HomeArea/DailyCard/Daily");
    Settle(0.2f);
    EXPECT_FALSE(adSdk().Showing().has_value());
    EXPECT_FALSE(Open("GameUI"));
    EXPECT_EQ(home_->TableType, equalitys::TableType::Daily);
}

TEST_F(GameStartsTest, TheDailyCardPlaysTheNewDayAfterTheGameRanPastTheEndOfTheMonth) {
    engine::WallClock::SetLocal({2026, 3, 31, 23, 59, 50});
    // The card is drawn while it is still March 31, so it holds the old date when the clock moves
    // on.
    home_->TableTypeChange(equalitys::TableType::Home, false);
    AdsNoFill();
    engine::WallClock::SetLocal({2026, 4, 1, 0, 0, 10});
    TapHome("HomeArea/DailyCard/Daily");
    Settle(0.2f);
    ASSERT_NE(Board(), nullptr);
    EXPECT_EQ(Board()->GameMode, GameMode::Daily);
    const engine::LocalDateTime day = DailyMgr::Instance().nowGameDate;
    // Both the month and the day must roll over; a start that kept the card's date would play
    // March 31.
    EXPECT_EQ(day.month, 4);
    EXPECT_EQ(day.day, 1);
}

TEST_F(GameStartsTest, ANewEndlessRunShowsTheRulesOnceWhileTheyAreDue) {
    DataMgr::Instance().IsNeedEndLessRulePop = true;
    TapHome("HomeArea/PlayBtnAre/EndlessMode");
    Settle(0.6f);
    EXPECT_TRUE(Open("EndlessRulePanel"));
    // The flag is cleared as soon as the rules are shown, not when OK is tapped, which is what
    // keeps them to a single showing.
    EXPECT_FALSE(DataMgr::Instance().IsNeedEndLessRulePop);
    Tap("top/EndlessRulePanel/Card/OkBtn");
    Settle(0.5f);
    EXPECT_FALSE(Open("EndlessRulePanel"));
}

}  // namespace
}  // namespace menus_test
