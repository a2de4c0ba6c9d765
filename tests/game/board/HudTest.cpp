// Around the board: the header block of each way of play, the board timer
// with its pause and its switch, the hint button's face, the buttons, the
// large numbers, the Endless score, and the info manager without a screen.
#include <gtest/gtest.h>

#include "engine/save/SaveFiles.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/board/BoardPalette.h"
#include "game/daily/DailyMgr.h"
#include "game/data/SettingMgr.h"
#include "game/data/StatisticsMgr.h"
#include "game/data/ThemeMgr.h"
#include "game/framework/BasePanel.h"
#include "game/i18n/AppendLocalizerText.h"
#include "game/i18n/LocalizerText.h"
#include "tests/game/board/BoardFixture.h"

namespace {

using equalitys::GameMode;

// Visibility here means an object's own active flag, without regard to its parents. The tests
// mostly rebuild the same screen in several ways of play, so a block left over from the previous
// board is noticed.
class HudTest : public BoardTest {
protected:
    // A null object counts as not shown. For a plain SceneObject pointer this overload is
    // preferred to the template, so the template handles the components.
    bool Shown(const engine::SceneObject* o) const { return o && o->activeSelf(); }
    template <typename C>
    bool Shown(const C* c) const {
        return c && c->Object()->activeSelf();
    }
    // The commit button is not in the list, because it depends on the way of play and on how full
    // the board is.
    std::vector<engine::Selectable*> Buttons() const {
        return {desk_->UndoBtn,  desk_->HintBtn,      desk_->ReplayBtn,
                desk_->SortBtn,  desk_->PauseTimeBtn, desk_->SettingBtn,
                desk_->ThemeBtn, desk_->ExitBtn,      desk_->CoinBtn};
    }
};

TEST_F(HudTest, EachWayOfPlayShowsItsOwnHeaderBlockAlone) {
    DataMgr& data = DataMgr::Instance();
    // The Relax and Expert indexes count from zero, so 16 is shown as level 17 and 41 as level 42.
    // The Endless index is shown as it stands.
    data.RelaxIdx = 16;
    data.ExpertIdx = 41;
    data.EndLessIdx = 7;
    DailyMgr::Instance().nowGameDate = {2026, 3, 14, 0, 0, 0};
    // With the time switched off the text would be hidden in all ways of play, and the check on
    // TimeText below would fail for Relax.
    GameInfoMgr::Instance().TimeLock(true);
    struct Case {
        GameMode mode;
        ZTType recipe;
        engine::SceneObject* block;
    };
    // Neighbouring rows use different blocks, so each build has to hide the block the one before
    // it showed. Endless comes first and last, which also tests the return to it.
    const Case cases[] = {
        {GameMode::EndLess, Pool("Ordinary", 2), desk_->EndLessAre},
        {GameMode::Daily, Pool("Simple", 5), desk_->DailyAre},
        {GameMode::Master, Pool("Expert", 17), desk_->ModeSelectAre},
        {GameMode::Novice, Guide(3), desk_->NoviceAre},
        {GameMode::Relax, Pool("Difficult", 4), desk_->ModeSelectAre},
        {GameMode::EndLess, Pool("Simple", 9), desk_->EndLessAre},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(equalitys::GameModeName(c.mode));
        ASSERT_TRUE(Build(c.recipe, c.mode));
        // All four blocks are looked at, so a second one left visible fails as surely as a missing
        // one.
        for (engine::SceneObject* block :
             {desk_->DailyAre, desk_->EndLessAre, desk_->ModeSelectAre, desk_->NoviceAre})
            EXPECT_EQ(Shown(block), block == c.block);
        EXPECT_EQ(Shown(desk_->Hearts), c.mode == GameMode::EndLess);
        EXPECT_EQ(Shown(desk_->NoviceHintAre), c.mode == GameMode::Novice);
        EXPECT_EQ(Shown(desk_->TimeText),
                  c.mode != GameMode::EndLess && c.mode != GameMode::Novice);
        // No board has a tile placed yet, so the commit button is hidden on Endless as well.
        EXPECT_EQ(Shown(desk_->CommitBtn), false);
        switch (c.mode) {
            case GameMode::Daily:
                EXPECT_EQ(desk_->PlayAreLt->key, "WrongCount");
                EXPECT_EQ(desk_->PlayAreLt->value_1.Text(), "0");
                EXPECT_EQ(desk_->PlayAreLt->value_2.Text(), "3");
                EXPECT_EQ(desk_->DailyDataLt->key, "March");  // the fixed clock's day
                EXPECT_EQ(desk_->DailyDataLt->followText, " 14");
                break;
            case GameMode::EndLess:
                EXPECT_EQ(desk_->Stage->text(), "7");
                break;
            case GameMode::Master:
            case GameMode::Relax:
                EXPECT_EQ(desk_->LevelLt->key, "Level{0}");
                // These are the indexes set above plus one: 16 gives 17 and 41 gives 42.
                EXPECT_EQ(desk_->LevelLt->value_1.Text(), c.mode == GameMode::Relax ? "17" : "42");
                EXPECT_EQ(desk_->ModeSelectLt->key,
                          c.mode == GameMode::Relax ? "Difficult" : "Expert");
                break;
            default:
                break;
        }
    }
}

TEST_F(HudTest, TheTimerCountsWhileRunningAndNotHeld) {
    ASSERT_TRUE(Build(Pool("Simple", 1), GameMode::Relax));
    GameInfoMgr& info = GameInfoMgr::Instance();
    EXPECT_TRUE(info.GameStart());
    EXPECT_FALSE(info.TimerPause());
    // Set back to zero so that time spent in the build does not enter the sum.
    info.Timer(0);
    driver_->Advance(61.5f);
    EXPECT_NEAR(info.Timer(), 61.5f, 0.05f);
    // 61.5 seconds is one minute and one second, with the fraction dropped and not rounded up.
    EXPECT_EQ(desk_->TimeText->text(), "01:01");

    // A pausing panel holds it; the application's resume lets it run again anyway.
    BasePanel::PauseBoardTimer();
    // Read after the pause, so the exact comparison below holds: a held timer adds nothing at all.
    const float held = info.Timer();
    driver_->Advance(1);
    EXPECT_EQ(info.Timer(), held);
    // The pair stands for the application going to the background and coming back. Its second half
    // lifts the panel's hold.
    engine::Engine::Get().SendPause(true);
    engine::Engine::Get().SendPause(false);
    driver_->Advance(1);
    EXPECT_GT(info.Timer(), held);

    // The pause button stops it through an application pause and resume.
    info.StopGame();
    // StopGame is the stronger of the two stops: the same pause and resume leaves it in force, and
    // StartGame sets the timer going again.
    const float stopped = info.Timer();
    engine::Engine::Get().SendPause(true);
    engine::Engine::Get().SendPause(false);
    driver_->Advance(1);
    EXPECT_EQ(info.Timer(), stopped);
    info.StartGame();
    driver_->Advance(1);
    EXPECT_GT(info.Timer(), stopped);

    // A new board starts from nothing.
    ASSERT_TRUE(desk_->GeneTable(Pool("Simple", 2), GameMode::Relax, false));
    // Read right after the new board is made, without a step in between, so the value is exactly
    // zero.
    EXPECT_EQ(info.Timer(), 0);
}

TEST_F(HudTest, TheTimerSwitchShowsAndHidesTheTimeExceptOnEndless) {
    ASSERT_TRUE(Build(Pool("Simple", 1), GameMode::Relax));
    SettingMgr::Instance().ChangeValue("timer", false);
    // The sense of TimeLock is that true shows the time and false hides it.
    EXPECT_FALSE(GameInfoMgr::Instance().TimeLock());
    EXPECT_FALSE(Shown(desk_->TimeText));
    SettingMgr::Instance().ChangeValue("timer", true);
    EXPECT_TRUE(Shown(desk_->TimeText));
    SettingMgr::Instance().ChangeValue("commit_prompt", true);
    EXPECT_TRUE(GameInfoMgr::Instance().AutoCommit());

    // Here the switch is off before the build, so the new board must respect it and not show its
    // time by default.
    SettingMgr::Instance().ChangeValue("timer", false);
    ASSERT_TRUE(Build(Pool("Simple", 1), GameMode::Relax));
    EXPECT_FALSE(Shown(desk_->TimeText));
    ASSERT_TRUE(Build(Pool("Simple", 1), GameMode::EndLess));
    // Turning the switch on during an Endless board must not bring up a time that this way of play
    // does not have.
    GameInfoMgr::Instance().TimeLock(true);
    EXPECT_FALSE(Shown(desk_->TimeText));
}

TEST_F(HudTest, TheHintButtonShowsOneFaceForTheHintsAndCoinsHeld) {
    ASSERT_TRUE(Build(Pool("Simple", 1), GameMode::Relax));
    DataMgr& data = DataMgr::Instance();
    struct Case {
        int hints, coins;
        bool count, coin, ad;
    };
    // A held hint wins over coins, as the row with 500 coins shows. Without hints, 100 coins are
    // enough for the coin face and 99 give the ad face. There is no rebuild between the rows, so
    // the face has to follow the two setters.
    for (Case c : {Case{2, 0, true, false, false}, Case{1, 500, true, false, false},
                   Case{0, 100, false, true, false}, Case{0, 99, false, false, true}}) {
        SCOPED_TRACE(std::to_string(c.hints) + " hints, " + std::to_string(c.coins) + " coins");
        data.Coins(c.coins);
        data.HintCount(c.hints);
        EXPECT_EQ(Shown(desk_->CountBase), c.count);
        EXPECT_EQ(Shown(desk_->CoinHint), c.coin);
        EXPECT_EQ(Shown(desk_->Ad), c.ad);
        // The number is cleared with its face, so an old count does not remain in the text.
        EXPECT_EQ(desk_->HintCount->text(), c.count ? std::to_string(c.hints) : "");
    }
    // A new board shows the face of what is held.
    data.HintCount(3);
    ASSERT_TRUE(Build(Pool("Simple", 2), GameMode::Relax));
    EXPECT_TRUE(Shown(desk_->CountBase));
    EXPECT_FALSE(Shown(desk_->CoinHint));
}

TEST_F(HudTest, ButtonsAreEnabledByEveryBuildAndHiddenTogether) {
    // Disabled first, so that the build has something to enable.
    desk_->setAllButton(false);
    for (auto* b : Buttons()) EXPECT_FALSE(b->interactable());
    ASSERT_TRUE(Build(Pool("Simple", 1), GameMode::Relax));
    for (auto* b : Buttons()) EXPECT_TRUE(b->interactable());
    // Hiding and disabling are separate: this call changes the active flag, the one above changes
    // whether a button reacts.
    desk_->SetAllBtnActive(false);
    for (auto* b : Buttons()) EXPECT_FALSE(Shown(b));
    desk_->SetAllBtnActive(true);
    for (auto* b : Buttons()) EXPECT_TRUE(Shown(b));
}

TEST_F(HudTest, TheLargeNumbersSwitchResizesEveryNumberAndIsSaved) {
    GameInfoMgr& info = GameInfoMgr::Instance();
    EXPECT_TRUE(info.LargeFont());  // nothing stored
    ASSERT_TRUE(Build(Pool("Expert", 17), GameMode::Master));
    // Large numbers have scale 0.9 and normal ones 0.8, so 0.85 between them tells which face to
    // expect. Board cells and pool tiles are both checked.
    auto sizes = [&](float want) {
        const std::string& face = BoardPalette::Shipped().NumberFace(want > 0.85f);
        for (auto* list : {&desk_->Diamonds, &desk_->DigitalAreList})
            for (Diamond* d : *list) {
                EXPECT_FLOAT_EQ(d->TextScaleParent->rect().localScale().x, want);
                EXPECT_EQ(d->text->font(), face);
            }
    };
    sizes(0.9f);
    info.LargeFont(false);
    sizes(0.8f);
    DataMgr::Instance().isInitialized = true;  // the full save runs only after the start-up load
    DataMgr::Instance().SaveData();
    // The default passed in is true, so a result of false can only have been read from the file.
    EXPECT_FALSE(engine::SaveFiles::Load<bool>("LargeFont", "Normal.json", true));
    // The managers are dropped, so the value below must come from storage and not from memory.
    DropGlobals();
    EXPECT_FALSE(GameInfoMgr::Instance().LargeFont());
}

TEST_F(HudTest, TheScoreIsRecordedAndShown) {
    ASSERT_TRUE(Build(Pool("Simple", 1), GameMode::EndLess));
    GameInfoMgr::Instance().Score(120);
    EXPECT_EQ(desk_->Score->text(), "120");
    // The running score is kept in the statistics under the board's difficulty, which is Simple
    // here.
    EXPECT_EQ(StatisticsMgr::Instance().GetValue(GameMode::EndLess, "CurrentScore",
                                                 equalitys::Mode::Simple),
              120);
    DropGlobals();
    // The statistics must be loaded again first, since the score is read back after the managers
    // were dropped.
    StatisticsMgr::Instance().LoadData(true);
    EXPECT_EQ(GameInfoMgr::Instance().Score(), 120);
}

TEST_F(HudTest, TheSwitchesMakeNoBoardManagerWithoutAScreen) {
    engine::Destroy(screen_);
    // The step lets the destruction take effect before the manager is looked up.
    driver_->Step();
    ASSERT_EQ(DeskMgr::TryGet(), nullptr);
    GameInfoMgr& info = GameInfoMgr::Instance();
    info.LargeFont(false);
    info.TimeLock(false);
    info.Score(30);
    // TryGet does not create a manager, so a null here shows that none of the three setters made
    // one along the way.
    EXPECT_EQ(DeskMgr::TryGet(), nullptr);
    EXPECT_FALSE(info.LargeFont());
    EXPECT_EQ(info.Score(), 30);
}

TEST_F(HudTest, TimeToMidnightDropsTheSeconds) {
    // 30 seconds are left, less than a minute, so both parts are 0.
    EXPECT_EQ(GameInfoMgr::GetHourMin({2026, 3, 14, 23, 59, 30}), "0H 0M");
    // From 13:20:45 to midnight is 10 hours, 39 minutes and 15 seconds, and the 15 seconds are
    // left out.
    EXPECT_EQ(GameInfoMgr::GetHourMin({2026, 3, 14, 13, 20, 45}), "10H 39M");
}

}  // namespace

namespace {

TEST_F(HudTest, ASpecialLevelShowsItsTitleThenItsBoard) {
    // The last argument asks for the title first. The header is filled at once, but the board
    // stays empty until the title has gone.
    ASSERT_TRUE(desk_->GeneTable(Pool("Expert", 17), GameMode::Master, true));
    EXPECT_EQ(desk_->ModeSelectLt->key, "Special_17");
    EXPECT_TRUE(desk_->Diamonds.empty());
    driver_->Advance(6);
    EXPECT_FALSE(desk_->Diamonds.empty());
    EXPECT_TRUE(desk_->IsSpecial);
    EXPECT_TRUE(desk_->IsPlaying);
    // The start is counted once, although the level appears in two stages.
    EXPECT_EQ(EventCount("game_start"), 1);
    EXPECT_FALSE(desk_->SpecialLevel->Object()->activeSelf());
}

}  // namespace

namespace {

TEST_F(HudTest, TheThemePopupsChoicesReachTheOpenBoard) {
    ASSERT_TRUE(Build(Pool("Expert", 17), GameMode::Master));
    ThemeMgr& theme = ThemeMgr::Instance();
    theme.SquaresToggleIdx = 2;
    // The index is stored before the event is raised, so that a listener reading either one gets
    // the same shape.
    theme.SquaresChanged.Raise(2);
    EXPECT_EQ(desk_->Shape(), 2);
    for (Diamond* d : desk_->Diamonds)
        EXPECT_EQ(d->Bg->sprite(), BoardPalette::Shipped().Pictures(2).Cell.path);
    theme.FontChanged.Raise(false);
    EXPECT_FALSE(GameInfoMgr::Instance().LargeFont());
    EXPECT_FLOAT_EQ(desk_->Diamonds[0]->TextScaleParent->rect().localScale().x, 0.8f);
    theme.DivTypeChanged.Raise(1);
    // Each comparison adds 0 or 1. The test needs a board with at least one division on it, or the
    // count would stay at 0.
    int slashes = 0;
    for (Diamond* d : desk_->Diamonds) slashes += d->text->text() == "/";
    EXPECT_GT(slashes, 0);
}

}  // namespace
