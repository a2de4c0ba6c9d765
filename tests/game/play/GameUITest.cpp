// The in-game screen: its layout, its buttons, the pause, the back key, the
// hint button's faces, the coin button's reward, the theme repaint and the
// board's older button set, each through the panel manager on a shipped board.
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/base/EventsManager.h"
#include "game/board/BoardPalette.h"
#include "game/board/GameInfoMgr.h"
#include "game/data/DataMgr.h"
#include "game/data/ThemeMgr.h"
#include "game/i18n/LocalizerText.h"
#include "game/play/PlayLinks.h"
#include "game/play/TraySplit.h"
#include "platform/config/DeveloperSettings.h"
#include "tests/game/play/PlayFixture.h"

namespace play_test {
namespace {

// Checks the in-game screen on a real board, apart from this first test, which covers the
// arithmetic that splits the table between board and tray. The others open the screen, press its
// buttons or call GameUI directly, let simulated time pass, and then read the board through Desk()
// and the stored values through DataMgr and GameInfoMgr. Those managers are shared, so a value set
// by a test takes effect wherever the screen looks it up. Tests that connect to PlayLinks use the
// address of a local as key and disconnect before the variables captured by the handler go away.
TEST(TraySplit, TheTrayShareFollowsTheScreenShape) {
    // The aspect is height over width. Screens squatter than 16:9 shrink the share in proportion:
    // (4/3) / (16/9) = 0.75, and 0.33 * 0.75 = 0.2475. Taller screens are capped at the reference
    // share, and a zero aspect falls back to it.
    struct Case {
        float aspect, point;
    } cases[] = {{1920.0f / 1080, 0.33f},  // the reference phone
                 {2400.0f / 1080, 0.33f},  // taller: the same share
                 {4.0f / 3, 0.2475f},      // a squat 3:4 tablet
                 {0, 0.33f}};              // no screen yet
    for (const Case& c : cases) {
        const play::TraySplit s = play::SplitTable(0.33f, c.aspect, 1000);
        EXPECT_NEAR(s.point, c.point, 1e-4) << c.aspect;
        // For a table 1000 high and a share of 0.33, the board's lower edge lies 330 above the
        // bottom and the tray's upper edge 670 below the top, so the two meet without a gap.
        EXPECT_NEAR(s.boardBottom, 1000 * c.point, 0.1f);
        EXPECT_NEAR(s.trayTop, -(1 - c.point) * 1000, 0.1f);
    }
    const play::TraySplit guide = play::GuideSplit(800);
    EXPECT_FLOAT_EQ(guide.boardBottom, 400);
    EXPECT_FLOAT_EQ(guide.trayTop, -400);
}

// Adds shortcuts for looking at cells and their numbers, and for turning on the developer
// controls.
class GameUITest : public PlayTest {
protected:
    // Returned by value, so a test can keep the cell pointers after the screen has closed and the
    // board has let its list go.
    static std::vector<Diamond*> Cells() { return Desk().Diamonds; }
    static bool NumberShown(const Diamond* d) { return d->text->Object()->activeSelf(); }
    static engine::Selectable* Button(GameUI* ui, const std::string& path) {
        return ui->Object()->Find(path)->GetComponent<engine::Selectable>();
    }
    // Call it before Open: the tests that use it write the file first, so that the screen finds
    // the switch set when it is shown.
    void UseDeveloperControls() {
        std::ofstream(DataFolder() / platform::DeveloperSettings::kFile)
            << R"({"DeveloperButtons": true})";
    }
};

TEST_F(GameUITest, ShowingLaysOutTheBoardAndTrayOnceHoweverOftenItIsShown) {
    // Taller than the 1920 reference, so that offsets have to be scaled; at the reference height a
    // missing or doubled scaling would not show.
    Screen({1080, 2400});
    driver_.Step();
    GameUI* ui = Open();
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(Desk().IsLoaded);
    EXPECT_NEAR(ui->Point, 0.33f, 1e-4);
    const float table = Desk().Table->rect().size().y;
    EXPECT_NEAR(Desk().PlayAre->rect().offsetMin().y, table * 0.33f, 0.5f);
    const engine::Vec2 commit = ui->Object()->Find("Commit")->rect().anchoredPosition();
    // The template's 470 grows with the canvas height: a canvas 2400 high would give 470 * 2400 /
    // 1920 = 587.5.
    EXPECT_NEAR(commit.y, 470 * UIManager::Instance().Height() / 1920, 0.5f);
    EXPECT_GT(UIManager::Instance().Height(), 1920);
    // Kept from the first layout for the comparison after the second show. Scaling the already
    // scaled value again would move the edge.
    const float bottom = ui->Table->rect().offsetMin().y;

    // Shown again while open: the layout is the template's once more, not scaled twice.
    UIManager::Instance().ShowPanel<GameUI>("GameUI", Layer::Bottom);
    driver_.Advance(0.5f);
    EXPECT_EQ(ui->Object()->Find("Commit")->rect().anchoredPosition(), commit);
    EXPECT_FLOAT_EQ(ui->Table->rect().offsetMin().y, bottom);
    EXPECT_NEAR(Desk().PlayAre->rect().offsetMin().y, table * 0.33f, 0.5f);

    // The guide board shares the table half and half.
    ui->UpdateNoviceView();
    EXPECT_NEAR(Desk().PlayAre->rect().offsetMin().y, table * 0.5f, 0.5f);
}

TEST_F(GameUITest, PauseHidesTheNumbersOnTheBoardAndStopsTheClockUntilResumed) {
    GameUI* ui = Open();
    // One tile goes onto the board, so that the pause can be checked on a placed tile and on one
    // still in the tray.
    PutRight(0);
    driver_.Advance(0.5f);
    Diamond* placed = Desk().DigitalAreList[0];
    Diamond* inTray = Desk().DigitalAreList[1];
    // The parent tells the two apart: a placed tile hangs under PlayAre, a tray tile does not. The
    // pause must treat them differently.
    ASSERT_EQ(placed->Object()->Parent(), Desk().PlayAre);
    ASSERT_NE(inTray->Object()->Parent(), Desk().PlayAre);

    Press("Bottom/PauseBtn");
    EXPECT_TRUE(ui->IsPaused());
    for (Diamond* cell : Cells()) EXPECT_FALSE(NumberShown(cell));
    EXPECT_FALSE(NumberShown(placed));
    // Tray tiles keep their numbers during a pause; the cells and the placed tiles lose theirs.
    EXPECT_TRUE(NumberShown(inTray));
    const float stopped = GameInfoMgr::Instance().Timer();
    driver_.Advance(2);
    EXPECT_FLOAT_EQ(GameInfoMgr::Instance().Timer(), stopped);
    EXPECT_EQ(ui->PauseBtnLogo->sprite(), ui->PauseContinue);

    // A tap on the overlay continues.
    Press("Table/PauseBase");
    EXPECT_FALSE(ui->IsPaused());
    for (Diamond* cell : Cells()) EXPECT_TRUE(NumberShown(cell));
    EXPECT_TRUE(NumberShown(placed));
    EXPECT_EQ(ui->PauseBtnLogo->sprite(), ui->PauseSprite);
    driver_.Advance(1);
    // Compared with the time at the pause, this shows that the clock runs on again and was not
    // just left standing.
    EXPECT_GT(GameInfoMgr::Instance().Timer(), stopped);
}

TEST_F(GameUITest, ABoardChangingPressWhilePausedFirstContinues) {
    GameUI* ui = Open();
    for (const char* button : {"Bottom/SortBtn", "Bottom/UndoBtn", "Bottom/HintBtn"}) {
        SCOPED_TRACE(button);
        // SetTimeContinue switches the state: called on a running board it pauses, as the next
        // line confirms. Each round therefore starts from a paused board, the press before having
        // continued it.
        ui->SetTimeContinue();
        ASSERT_TRUE(ui->IsPaused());
        // The overlay covers the table, not the buttons below it.
        Press(button);
        EXPECT_FALSE(ui->IsPaused());
        for (Diamond* cell : Cells()) EXPECT_TRUE(NumberShown(cell));
    }
}

TEST_F(GameUITest, LeavingWhilePausedGivesThePooledCellsTheirNumbersBack) {
    GameUI* ui = Open();
    // Taken while the board is still open. The cells go back to a pool on closing, and a number
    // left hidden there would be missing from the next board that uses the cell.
    std::vector<Diamond*> cells = Cells();
    ui->SetTimeContinue();
    ui->HideMe();
    driver_.Advance(0.5f);
    EXPECT_FALSE(IsOpen("GameUI"));
    for (Diamond* cell : cells) EXPECT_TRUE(NumberShown(cell));
    EXPECT_FALSE(GameInfoMgr::Instance().GameStart());  // the left board's clock stays stopped
}

TEST_F(GameUITest, TheBackKeySavesAndOpensTheHomeTabOfTheWayOfPlay) {
    for (GameMode mode : {GameMode::Daily, GameMode::Relax}) {
        SCOPED_TRACE(equalitys::GameModeName(mode));
        StandIn("DeskTopUI");
        std::vector<bool> tabs;
        // Only the address matters: it is the key by which the connection is removed again.
        const char owner = 0;
        PlayLinks::Instance().HomeTabWanted.Connect(&owner,
                                                    [&](bool daily) { tabs.push_back(daily); });
        Open(mode);
        ASSERT_TRUE(Desk().IsPlaying);
        driver_.PressBack();
        driver_.Advance(0.5f);
        EXPECT_FALSE(IsOpen("GameUI"));
        // Comparing the whole list checks the tab and also that it was asked for exactly once:
        // {true} for Daily, {false} for Relax.
        EXPECT_EQ(tabs, std::vector<bool>{mode == GameMode::Daily});
        // The handler writes to `tabs`, which ends with this round, so it must be disconnected
        // before the next one.
        PlayLinks::Instance().HomeTabWanted.Disconnect(&owner);
        UIManager::Instance().HidePanel("DeskTopUI");
        driver_.Step();
    }
}

TEST_F(GameUITest, TheBackKeyIsIgnoredWhileTheBoardTakesNoInputOrCoinsFly) {
    GameUI* ui = Open();
    // A board that takes no input refuses the key; the flag is set back below so that the flying
    // coins are then the sole reason to refuse.
    Desk().IsPlaying = false;
    driver_.PressBack();
    driver_.Advance(0.5f);
    EXPECT_TRUE(IsOpen("GameUI"));

    Desk().IsPlaying = true;
    const char owner = 0;
    // This handler does nothing, so no coin lands by itself. The flight lasts until
    // CoinFlightLanded is called, which gives the back key a steady state to be refused in.
    PlayLinks::Instance().CoinFlightWanted.Connect(
        &owner, [](int, engine::SceneObject*, engine::SceneObject*) {});
    const int coins = DataMgr::Instance().Coins();
    ui->CointBtnClick();
    EXPECT_EQ(DataMgr::Instance().Coins(), coins + GameUI::kCoinReward);  // credited at once
    EXPECT_TRUE(ui->CoinsFlying());
    EXPECT_FALSE(Desk().HintBtn->IsInteractable());
    driver_.PressBack();
    driver_.Advance(0.5f);
    EXPECT_TRUE(IsOpen("GameUI"));
    ui->CoinFlightLanded();
    EXPECT_TRUE(Desk().HintBtn->IsInteractable());

    // A tile held in the hand keeps the board open too.
    InteractionMgr::Instance().IsDrag = true;
    driver_.PressBack();
    driver_.Advance(0.5f);
    EXPECT_TRUE(IsOpen("GameUI"));
    InteractionMgr::Instance().IsDrag = false;
    PlayLinks::Instance().CoinFlightWanted.Disconnect(&owner);
}

TEST_F(GameUITest, TheHintButtonShowsWhatAPressWouldSpend) {
    GameUI* ui = Open();
    DataMgr& data = DataMgr::Instance();
    // The order of payment is a stored hint, then 100 coins, then a video. 99 coins are one too
    // few, which pins the price at exactly 100.
    struct Case {
        int hints, coins;
        bool count, coin, ad;
    } cases[] = {
        {2, 0, true, false, false}, {0, 100, false, true, false}, {0, 99, false, false, true}};
    for (const Case& c : cases) {
        // No step or new show comes between these calls and the checks, so changing the counts
        // must itself update the button.
        data.Coins(c.coins);
        data.HintCount(c.hints);
        EXPECT_EQ(Desk().CountBase->Object()->activeSelf(), c.count) << c.hints << " " << c.coins;
        EXPECT_EQ(Desk().CoinHint->Object()->activeSelf(), c.coin);
        EXPECT_EQ(Desk().Ad->Object()->activeSelf(), c.ad);
    }
    EXPECT_EQ(driver_.TextOf("Canvas/bot/GameUI/Top/CoinBlock/CoinBase/CoinCount"), "99");
    (void)ui;
}

TEST_F(GameUITest, AHintVideoGivesAHintOnlyWhenWatched) {
    Open();
    StartAds();
    DataMgr& data = DataMgr::Instance();
    data.HintCount(0);
    // With no hints and 99 coins the press can neither spend a hint nor buy one, which leaves the
    // video.
    data.Coins(99);
    Press("Bottom/HintBtn");
    FinishAd(true);
    // The video adds one hint to the stock and does not spend it on the board, so the count stays
    // at 1.
    EXPECT_EQ(data.HintCount(), 1);
    EXPECT_EQ(data.Coins(), 99);

    data.HintCount(0);
    Press("Bottom/HintBtn");
    FinishAd(false);
    // Closing the video early gives nothing, and no coins are taken instead.
    EXPECT_EQ(data.HintCount(), 0);

    NoFill();
    Press("Bottom/HintBtn");
    driver_.Advance(0.5f);
    EXPECT_EQ(data.HintCount(), 0);
    EXPECT_TRUE(driver_.IsActive("Canvas/system/MessagePanel/Banner"));
}

TEST_F(GameUITest, TheCoinVideoCreditsItsCoinsEvenWhenTheScreenClosedMeanwhile) {
    GameUI* ui = Open();
    StartAds();
    DataMgr& data = DataMgr::Instance();
    // The start value for all three presses: the first two must each add one reward, the last one
    // none.
    const int before = data.Coins();
    Press("Top/CoinBlock/CoinBtn");
    FinishAd(true);
    EXPECT_EQ(data.Coins(), before + GameUI::kCoinReward);
    // The coins fly to the counter, which counts them up as they land.
    driver_.Advance(3.0f);
    EXPECT_FALSE(ui->CoinsFlying());
    EXPECT_EQ(ui->CoinCount->text(), std::to_string(before + GameUI::kCoinReward));

    Press("Top/CoinBlock/CoinBtn");
    // Waits for the video to be on screen, 300 frames at most, and only then closes the game
    // screen beneath it.
    for (int i = 0; i < 300 && !adSdk().CardUp(); ++i) Frame();
    ui->NoTweenHideMe();
    driver_.Step();
    ASSERT_FALSE(IsOpen("GameUI"));
    FinishAd(true);
    // The second reward arrives with no screen open, so the credit may not depend on the panel
    // still being there.
    EXPECT_EQ(data.Coins(), before + 2 * GameUI::kCoinReward);

    // Without a video the press must add nothing, so the total stays at two rewards.
    NoFill();
    Open();
    Press("Top/CoinBlock/CoinBtn");
    driver_.Advance(0.5f);
    EXPECT_EQ(data.Coins(), before + 2 * GameUI::kCoinReward);
}

TEST_F(GameUITest, SettingsPauseTheClockAndThemeOpensThePopupUnderItsButton) {
    GameUI* ui = Open();
    Press("Top/SettingBtn");
    driver_.Advance(0.5f);
    EXPECT_TRUE(IsOpen("SettingPanel"));
    EXPECT_TRUE(GameInfoMgr::Instance().TimerPause());
    ASSERT_TRUE(driver_.Tap("Canvas/bot/SettingPanel/ExitBtn")) << driver_.LastError();
    driver_.Advance(0.5f);
    // Closing the settings has to release the pause that opening them set, or the clock would
    // stand still for the rest of the board.
    EXPECT_FALSE(GameInfoMgr::Instance().TimerPause());

    Press("Top/ThemePop");
    driver_.Advance(0.5f);
    BasePanel* popup = UIManager::Instance().GetPanel("ThemePopPanel");
    ASSERT_NE(popup, nullptr);
    engine::SceneObject* frame = popup->Object()->Find("Frame");
    // The pivot is the point of the frame that sits under the button. At 0.735 nearly three
    // quarters of the popup's width lie to the left of the button's centre line, and the next
    // check compares the two positions.
    EXPECT_FLOAT_EQ(frame->rect().pivot().x, 0.735f);
    EXPECT_NEAR(frame->rect().position().x, ui->ThemePopBtn->rect().position().x, 0.5f);
}

TEST_F(GameUITest, AThemeChangeRepaintsEveryCellInItsOwnRole) {
    GameUI* ui = Open();
    // A placed tile and an open blank have different colours in the palette, so both kinds are
    // needed to see each painted by its own role.
    PutRight(0);
    driver_.Advance(0.5f);
    Diamond* placed = Desk().DigitalAreList[0];
    Diamond* blank = Desk().reback.size() > 1 ? Desk().reback[1] : nullptr;
    ASSERT_NE(blank, nullptr);
    const BoardPalette& palette = BoardPalette::Shipped();
    // The palette is asked with the shape in use, because its colours depend on theme and shape
    // together.
    const int shape = ThemeMgr::Instance().SquaresToggleIdx;
    for (bool dark : {true, false}) {
        // Flag and event go together here: the flag is what the game stores, the event is what
        // makes open screens repaint.
        DataMgr::Instance().isBlackTheme = dark;
        EventsManager::Instance().EventTrigger("UpdateTheme", dark);
        driver_.Advance(0.5f);
        const BoardColors colors = palette.Colors(dark, shape);
        EXPECT_EQ(placed->Bg->color(), colors.DigAreOrRight) << dark;
        EXPECT_EQ(blank->Bg->color(), colors.PlayAreWait) << dark;
        const engine::Color safe =
            ui->Object()->Find("SafeArea")->GetComponent<engine::Image>()->color();
        const engine::Color grey{246 / 255.0f, 246 / 255.0f, 246 / 255.0f, 1};
        EXPECT_EQ(safe, dark ? engine::Color::Hex(0x0E1014) : grey);
    }
}

TEST_F(GameUITest, AStoredCellShapeOutsideThePaletteIsClampedAndSaid) {
    Open();
    // Has to exist before SwapSprite runs, since it is the warning logged by that call that is
    // looked for.
    engine::LogCapture log;
    ThemeMgr::Instance().SquaresToggleIdx = 7;
    UIManager::Instance().GetPanel<GameUI>("GameUI")->SwapSprite();
    // Index 7 lies past the palette's end, so the last shape is used in its place and the board
    // stays paintable.
    EXPECT_EQ(Desk().Shape(), BoardPalette::Shipped().ShapeCount() - 1);
    EXPECT_TRUE(log.Contains("cell shape 7"));
}

TEST_F(GameUITest, DeveloperControlsAreHiddenAndDeadUnlessSwitchedOn) {
    GameUI* ui = Open();
    EXPECT_FALSE(ui->Object()->Find("Debug")->activeSelf());
    const int coins = DataMgr::Instance().Coins();
    // Calls the handler directly, past the hidden button: hiding is not enough, the handler has to
    // refuse as well.
    ui->OnBtnClick("AddCoins");
    EXPECT_EQ(DataMgr::Instance().Coins(), coins);

    // The screen is closed and opened again, so that it meets the newly written switch on being
    // shown.
    ui->NoTweenHideMe();
    driver_.Step();
    UseDeveloperControls();
    ui = Open();
    EXPECT_TRUE(ui->Object()->Find("Debug")->activeSelf());
    ui->OnBtnClick("AddCoins");
    EXPECT_EQ(DataMgr::Instance().Coins(), coins + 500);
    // A level number outside the table changes nothing.
    const int level = DataMgr::Instance().RelaxIdx;
    // Below the first level, negative, not a number and beyond the table: each has to leave the
    // stored level as it was.
    for (const char* typed : {"0", "-3", "x", "100000"}) {
        ui->input->SetText(typed);
        ui->OnBtnClick("ChangeTo");
        EXPECT_EQ(DataMgr::Instance().RelaxIdx, level) << typed;
    }
    ui->input->SetText("3");
    ui->OnBtnClick("ChangeTo");
    // Players count levels from 1 and RelaxIdx counts from 0, so typing 3 stores 2.
    EXPECT_EQ(DataMgr::Instance().RelaxIdx, 2);
}

TEST_F(GameUITest, TheBackButtonReportsAndLeavesLikeTheBackKey) {
    StandIn("DeskTopUI");
    std::vector<bool> tabs;
    const char owner = 0;
    PlayLinks::Instance().HomeTabWanted.Connect(&owner, [&](bool daily) { tabs.push_back(daily); });
    Open(GameMode::Relax);
    Press("Top/FallbackBtn");
    driver_.Advance(0.5f);
    EXPECT_FALSE(IsOpen("GameUI"));
    EXPECT_EQ(tabs, std::vector<bool>{false});
    EXPECT_EQ(EventCount("return"), 1);
    PlayLinks::Instance().HomeTabWanted.Disconnect(&owner);
}

TEST_F(GameUITest, TheGuideButtonsHandOverToTheFirstLevel) {
    GameUI* ui = Open();
    int finished = 0;
    const char owner = 0;
    PlayLinks::Instance().GuideFinished.Connect(&owner, [&] { ++finished; });
    // Both buttons end the guide, so the signal comes twice, but only one of them logs the
    // completion event.
    ui->OnBtnClick("Skip");
    ui->OnBtnClick("OKBtn");
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(EventCount("guide_2_1_complete"), 1);
    PlayLinks::Instance().GuideFinished.Disconnect(&owner);
}

TEST_F(GameUITest, TheEndlessRulesShowAFifthOfASecondLaterAndOnlyOnce) {
    GameUI* ui = Open(GameMode::EndLess);
    // Must be true at the start, or the call below would have nothing to show and the test would
    // prove nothing.
    ASSERT_TRUE(DataMgr::Instance().IsNeedEndLessRulePop);
    ui->ShowEndLessRulePanel();
    // The rules are due 0.2 s after the call. At 0.1 s the flag is still set; at 0.3 s the panel
    // is open and the flag cleared, which is what keeps them from showing again.
    driver_.Advance(0.1f);
    EXPECT_TRUE(DataMgr::Instance().IsNeedEndLessRulePop);
    driver_.Advance(0.2f);
    EXPECT_FALSE(DataMgr::Instance().IsNeedEndLessRulePop);
    EXPECT_TRUE(IsOpen("EndlessRulePanel"));
}

TEST_F(GameUITest, HintAndUndoChangeTheBoardAndPayOnlyForTheHint) {
    Open();
    DataMgr& data = DataMgr::Instance();
    data.HintCount(2);
    // A reference, so that each TileCell call below sees the board as it is after the latest
    // press.
    const boardmodel::PlayState& play = *Desk().Play();
    Press("Bottom/HintBtn");
    driver_.Advance(1.5f);
    EXPECT_EQ(data.HintCount(), 1);
    EXPECT_EQ(EventCount("hint"), 1);
    PutRight(1);
    driver_.Advance(0.5f);
    // TileCell gives the cell a tile lies on, zero or higher, and a negative number while the tile
    // is not on the board.
    ASSERT_GE(play.TileCell(Desk().DigitalAreList[1]->id), 0);
    Press("Bottom/UndoBtn");
    driver_.Advance(0.5f);
    EXPECT_LT(play.TileCell(Desk().DigitalAreList[1]->id), 0);  // back in the pool
    // Undo costs no hint and does not give back the one spent before.
    EXPECT_EQ(data.HintCount(), 1);
}

TEST_F(GameUITest, ARestartWhilePausedShowsTheNumbersAgain) {
    GameUI* ui = Open();
    PutRight(0);
    driver_.Advance(0.5f);
    // Pauses without a press, so that the restart begins with the numbers hidden.
    ui->SetTimeContinue();
    Press("Bottom/RePlayBtn");  // the overlay covers the table, not the buttons
    driver_.Advance(0.5f);
    ASSERT_TRUE(driver_.Tap("Canvas/top/RePlayPopPanel/Card/Yes")) << driver_.LastError();
    driver_.Advance(1.0f);
    EXPECT_FALSE(ui->IsPaused());
    // The tile placed before the restart is off the board again, so the numbers are checked on a
    // board that was really reset.
    EXPECT_LT(Desk().Play()->TileCell(Desk().DigitalAreList[0]->id), 0);
    for (Diamond* cell : Cells()) EXPECT_TRUE(NumberShown(cell));
}

TEST_F(GameUITest, TheThemePopupsChoicesRepaintTheBoardInPlay) {
    Open();
    PutRight(0);
    driver_.Advance(0.5f);
    Press("Top/ThemePop");
    driver_.Advance(0.6f);
    // An ASSERT in here leaves only the lambda; the checks after a failed choice still run.
    auto choose = [&](const std::string& group, int i) {
        ASSERT_TRUE(
            driver_.Tap("Canvas/top/ThemePopPanel/Frame/" + group + "/T" + std::to_string(i)))
            << driver_.LastError();
        driver_.Step();
    };
    choose("SquaresToggles", 0);
    EXPECT_EQ(Desk().Shape(), 0);
    const BoardColors colors = BoardPalette::Shipped().Colors(false, 0);
    EXPECT_EQ(Desk().reback[1]->Bg->color(), colors.PlayAreWait);
    EXPECT_EQ(Desk().DigitalAreList[0]->Bg->color(), colors.DigAreOrRight);

    choose("ThemeToggles", 1);
    // Only the theme changed, so the colour is looked up with the same shape 0 chosen above. A
    // popup choice must not reset the others.
    EXPECT_EQ(Desk().reback[1]->Bg->color(), BoardPalette::Shipped().Colors(true, 0).PlayAreWait);

    choose("FontToggles", 1);  // normal numbers
    EXPECT_EQ(Desk().DigitalAreList[0]->text->font(), BoardPalette::Shipped().NumberFace(false));
}

TEST_F(GameUITest, TheOldBoardButtonsUndoAndHintOnTheBoardInPlay) {
    Open();
    // The smallest tree the component can work with: it names its three buttons by child name, so
    // the names in the component and in `children` have to match.
    auto tree = nlohmann::json::parse(R"({"name": "DeskUI",
        "components": [{"type": "DeskUI", "btnNew": "New", "btnBack": "Back", "btnHint": "Hint"}],
        "children": [
          {"name": "New", "components": [{"type": "Image"}, {"type": "Button"}]},
          {"name": "Back", "components": [{"type": "Image"}, {"type": "Button"}]},
          {"name": "Hint", "components": [{"type": "Image"}, {"type": "Button"}]}]})");
    engine::SceneObject* buttons = engine::Template::Instantiate(tree, nullptr, "DeskUI");
    ASSERT_NE(buttons, nullptr);
    // Gives the new component a frame before its buttons are used.
    driver_.Step();
    DataMgr::Instance().HintCount(1);
    buttons->Find("Hint")->GetComponent<engine::Button>()->onClick().Invoke();
    driver_.Advance(1.5f);
    // The one hint is spent, so the press went through the same payment as the hint button of the
    // newer screen.
    EXPECT_EQ(DataMgr::Instance().HintCount(), 0);
    PutRight(1);
    driver_.Advance(0.5f);
    buttons->Find("Back")->GetComponent<engine::Button>()->onClick().Invoke();
    driver_.Advance(0.5f);
    EXPECT_LT(Desk().Play()->TileCell(Desk().DigitalAreList[1]->id), 0);
    buttons->Find("New")->GetComponent<engine::Button>()->onClick().Invoke();
}

TEST_F(GameUITest, ASpecialLevelsCaptionKeepsItsColourThroughThemeChanges) {
    Open();
    Desk().IsSpecial = true;
    // The gold is set by hand. A theme change that painted this caption like the normal ones would
    // replace it in at least one of the two rounds.
    engine::Text* caption = Desk().ModeSelectLt->Object()->GetComponent<engine::Text>();
    const engine::Color gold = engine::Color::Hex(0xE0A020);
    caption->SetColor(gold);
    for (bool dark : {true, false}) {
        DataMgr::Instance().isBlackTheme = dark;
        EventsManager::Instance().EventTrigger("UpdateTheme", dark);
        EXPECT_EQ(caption->color(), gold) << dark;
    }
}

TEST_F(GameUITest, TheNextLevelPastTheEndOfTheTableFollowsTheTablesOwnEnd) {
    // NextGame is called like the other developer buttons, so the switch is set before the screen
    // opens.
    UseDeveloperControls();
    GameUI* ui = Open(GameMode::Relax);
    const int length = static_cast<int>(RecipePools::Instance().RelaxTypePool().size());
    // The last valid index. One step further is `length`, which no longer has an entry of its own
    // in the table.
    DataMgr::Instance().RelaxIdx = length - 1;
    ui->OnBtnClick("NextGame");
    driver_.Advance(1.0f);
    EXPECT_EQ(DataMgr::Instance().RelaxIdx, length);
    // Index `length` would read as level length + 1 counted from 1; the shown number stops at the
    // table's length instead.
    EXPECT_EQ(ui->Test->text(), std::to_string(length));
    EXPECT_FALSE(Desk().Diamonds.empty());  // a board is built all the same
}

}  // namespace
}  // namespace play_test
