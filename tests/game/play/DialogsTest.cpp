// The dialogs over a board: the restart question, the loss dialog with its
// revivals (a video watched, closed early or not available), the stage-loss
// dialog, the commit question and its toggle, and the back key, which the
// loss dialogs refuse.
#include <string>

#include "engine/core/RoutineRunner.h"
#include "engine/ui/Toggle.h"
#include "game/board/GameInfoMgr.h"
#include "game/data/DataMgr.h"
#include "game/data/SettingMgr.h"
#include "game/i18n/LocalizerText.h"
#include "game/play/CheckWinPanel.h"
#include "game/play/LosePopPanel.h"
#include "tests/game/play/PlayFixture.h"

namespace play_test {
namespace {

// Puts a board into a lost, half-committed or filled state, opens the dialog that belongs to it
// and checks what its buttons do to the board, the saved run and the event log. The daily loss
// comes about through the board's own mistake count, while the endless and stage losses are shown
// by hand after their state is set. Ads come from a test SDK which has to be started before an Ad
// button is tapped. Nearly all checks follow an Advance that lets a fade end; a check straight
// after a tap means that the dialog must close at once.
class DialogsTest : public PlayTest {
protected:
    // A failed ASSERT leaves just this helper, so the calling test runs on after it. The step lets
    // the screen take in the tap before the caller looks at it.
    void Tap(const std::string& path) {
        ASSERT_TRUE(driver_.Tap("Canvas/top/" + path)) << driver_.LastError();
        driver_.Step();
    }
    // The daily board's third wrong placement, which opens the loss dialog.
    void LoseDaily() {
        Open(GameMode::Daily);
        // Setting the count to three is enough: the board opens the dialog itself, without a
        // ShowPanel call.
        Desk().WrongCount(3);
        driver_.Advance(0.5f);
        ASSERT_TRUE(IsOpen("LosePopPanel"));
    }
    // An Endless board whose last heart went.
    void LoseEndless() {
        Open(GameMode::EndLess);
        // A saved run has to exist first, or the tests could not tell that abandoning drops it.
        DataMgr::Instance().EndlessGameData = std::make_shared<Save::GameData>();
        Desk().HeartsCount(0);
        Desk().IsPlaying = false;
        UIManager::Instance().ShowPanel("LosePopPanel", Layer::Top);
        driver_.Advance(0.5f);
        ASSERT_TRUE(IsOpen("LosePopPanel"));
    }
};

TEST_F(DialogsTest, TheRestartQuestionOpensFromTheBoardAndClosesByAnyButtonOrTheBackKey) {
    Open();
    // Taken before the first restart, so that a routine left over from any of the three rounds
    // shows up in the last check.
    const int routines = engine::RoutineRunner::Get().RunningCount();
    for (const char* leave : {"No", "back", "Yes"}) {
        SCOPED_TRACE(leave);
        Press("Bottom/RePlayBtn");
        driver_.Advance(0.5f);
        ASSERT_TRUE(IsOpen("RePlayPopPanel"));
        if (std::string(leave) == "back")
            driver_.PressBack();
        else
            Tap(std::string("RePlayPopPanel/Card/") + leave);
        driver_.Advance(0.5f);
        EXPECT_FALSE(IsOpen("RePlayPopPanel"));
        EXPECT_TRUE(IsOpen("GameUI"));
    }
    // The question was opened three times, but only the round left by Yes restarts the board.
    EXPECT_EQ(EventCount("restart"), 1);
    // The restart's wait lives on beyond the question and ends once no
    // interstitial holds it.
    EXPECT_EQ(engine::RoutineRunner::Get().RunningCount(), routines);
}

TEST_F(DialogsTest, TheLossDialogsRefuseTheBackKey) {
    LoseDaily();
    driver_.PressBack();
    driver_.Advance(0.5f);
    EXPECT_TRUE(IsOpen("LosePopPanel"));
    EXPECT_TRUE(IsOpen("GameUI"));
    // Closed so that the next back key meets StageLosePanel and not this dialog.
    UIManager::Instance().HidePanel("LosePopPanel");

    UIManager::Instance().ShowPanel("StageLosePanel", Layer::Top);
    driver_.Advance(0.5f);
    driver_.PressBack();
    driver_.Advance(0.5f);
    EXPECT_TRUE(IsOpen("StageLosePanel"));
}

TEST_F(DialogsTest, ADailyLossSaysSoAndAWatchedVideoForgivesOneMistake) {
    LoseDaily();
    auto* dialog = UIManager::Instance().GetPanel<LosePopPanel>("LosePopPanel");
    EXPECT_EQ(dialog->LosePopMsg->key, "LoseMsg");
    EXPECT_EQ(dialog->ReplayOrAbandon->key, "RePlay");
    StartAds();

    Tap("LosePopPanel/Card/Ad");
    FinishAd(false);  // closed early: nothing forgiven, the dialog stays
    EXPECT_EQ(Desk().WrongCount(), 3);
    EXPECT_TRUE(IsOpen("LosePopPanel"));

    Tap("LosePopPanel/Card/Ad");
    FinishAd(true);
    driver_.Advance(0.5f);
    // One video takes the count from 3 to 2. The Ad button was tapped twice, yet a single reward
    // is logged, since the first video was closed early.
    EXPECT_EQ(Desk().WrongCount(), 2);
    EXPECT_FALSE(IsOpen("LosePopPanel"));
    EXPECT_EQ(EventCount("reward"), 1);
}

TEST_F(DialogsTest, ReplayingALostDailyBoardStartsItAgainWithNoMistakes) {
    LoseDaily();
    Tap("LosePopPanel/Card/ReplayOrAbandon");
    driver_.Advance(1.0f);
    EXPECT_FALSE(IsOpen("LosePopPanel"));
    EXPECT_EQ(Desk().WrongCount(), 0);
    EXPECT_TRUE(Desk().IsPlaying);
}

TEST_F(DialogsTest, WithoutAVideoTheLossDialogStaysAndSaysSo) {
    LoseDaily();
    StartAds();
    // The SDK is running but has no video to give, so the tap has to end in the message banner and
    // leave all three mistakes in place.
    NoFill();
    Tap("LosePopPanel/Card/Ad");
    driver_.Advance(0.5f);
    EXPECT_TRUE(IsOpen("LosePopPanel"));
    EXPECT_EQ(Desk().WrongCount(), 3);
    EXPECT_TRUE(driver_.IsActive("Canvas/system/MessagePanel/Banner"));
}

TEST_F(DialogsTest, AnEndlessRevivalGivesOneHeartAndAbandonDropsTheSavedRun) {
    LoseEndless();
    auto* dialog = UIManager::Instance().GetPanel<LosePopPanel>("LosePopPanel");
    EXPECT_EQ(dialog->LosePopMsg->key, "LoseMsgEndless");
    EXPECT_EQ(dialog->ReplayOrAbandon->key, "Abandon");
    StartAds();
    Tap("LosePopPanel/Card/Ad");
    FinishAd(true);
    driver_.Advance(0.5f);
    EXPECT_EQ(Desk().HeartsCount(), 1);
    EXPECT_FALSE(IsOpen("LosePopPanel"));

    UIManager::Instance().ShowPanel("LosePopPanel", Layer::Top);
    driver_.Advance(0.5f);
    // Cleared after the dialog has opened, so that the one "lose" sound counted below can only
    // come from abandoning the run.
    audio_->ClearRecord();
    Tap("LosePopPanel/Card/ReplayOrAbandon");
    EXPECT_FALSE(IsOpen("LosePopPanel"));  // at once, without fading
    EXPECT_EQ(DataMgr::Instance().EndlessGameData, nullptr);
    EXPECT_EQ(Played("lose"), 1);
    driver_.Advance(1.0f);
    EXPECT_TRUE(IsOpen("GameWinPanel"));  // the result of a given-up run
    // A full save while the result shows does not bring the run back.
    DataMgr::Instance().SaveData();
    EXPECT_EQ(DataMgr::Instance().EndlessGameData, nullptr);
}

TEST_F(DialogsTest, ARevivalThatComesAfterTheBoardClosedChangesNothing) {
    LoseEndless();
    StartAds();
    Tap("LosePopPanel/Card/Ad");
    // Gives the video up to 300 frames to appear and stops as soon as it does. The board has to
    // close while the video is up, because the case under test is a reward that arrives with no
    // board left to revive.
    for (int i = 0; i < 300 && !adSdk().CardUp(); ++i) Frame();
    // Closes without a fade, so one step is enough for the screen to be gone before the reward
    // comes.
    UIManager::Instance().GetPanel<GameUI>("GameUI")->NoTweenHideMe();
    driver_.Step();
    FinishAd(true);
    EXPECT_FALSE(IsOpen("GameUI"));
    EXPECT_EQ(EventCount("reward"), 0);
}

TEST_F(DialogsTest, TheStageLossShowsTheStageAndScoreAndOffersBothWaysOn) {
    Open(GameMode::EndLess);
    // Stage and score get different numbers, so that labels filled the wrong way round would fail.
    DataMgr::Instance().EndLessIdx = 7;
    DataMgr::Instance().EndlessGameData = std::make_shared<Save::GameData>();
    GameInfoMgr::Instance().Score(120);
    UIManager::Instance().ShowPanel("StageLosePanel", Layer::Top);
    driver_.Advance(0.5f);
    EXPECT_EQ(driver_.TextOf("Canvas/top/StageLosePanel/Card/Stage/Num"), "7");
    EXPECT_EQ(driver_.TextOf("Canvas/top/StageLosePanel/Card/Score/Num"), "120");
    Tap("StageLosePanel/Card/Continue");
    driver_.Advance(0.5f);
    EXPECT_FALSE(IsOpen("StageLosePanel"));
    // Continue keeps the saved run, which the second half needs in order to see Abandon drop it.
    EXPECT_NE(DataMgr::Instance().EndlessGameData, nullptr);

    UIManager::Instance().ShowPanel("StageLosePanel", Layer::Top);
    driver_.Advance(0.5f);
    Tap("StageLosePanel/Card/Abandon");
    // No time is advanced after the tap: Abandon has to close the dialog immediately, whereas
    // Continue above was given half a second.
    EXPECT_FALSE(IsOpen("StageLosePanel"));
    EXPECT_EQ(DataMgr::Instance().EndlessGameData, nullptr);
    driver_.Advance(1.0f);
    EXPECT_TRUE(IsOpen("GameWinPanel"));
    DataMgr::Instance().SaveData();
    EXPECT_EQ(DataMgr::Instance().EndlessGameData, nullptr);
}

TEST_F(DialogsTest, TheCommitQuestionAsksUnlessSwitchedOffAndNoHandsTheBoardBack) {
    Open(GameMode::EndLess);
    // With AutoCommit off, a press on Commit asks first. No tile has been placed here, so the
    // button is made visible and pressable by hand.
    GameInfoMgr::Instance().AutoCommit(false);
    Desk().CommitBtn->Object()->SetActive(true);
    Desk().CommitBtn->SetInteractable(true);
    Press("Commit");
    driver_.Advance(0.6f);
    ASSERT_TRUE(IsOpen("CheckWinPanel"));
    // The toggle shows the stored choice without changing it.
    auto* dialog = UIManager::Instance().GetPanel<CheckWinPanel>("CheckWinPanel");
    EXPECT_FALSE(dialog->GetControler<engine::Toggle>("Toggle")->isOn());
    EXPECT_FALSE(SettingMgr::Instance().GetValue("commit_prompt"));

    // Both values are set to the opposite of what No must leave behind; otherwise the checks below
    // would pass even if No did nothing.
    Desk().IsPlaying = false;
    Desk().Mask->SetActive(true);
    Tap("CheckWinPanel/Card/No");
    driver_.Advance(0.5f);
    EXPECT_FALSE(IsOpen("CheckWinPanel"));
    EXPECT_TRUE(Desk().IsPlaying);
    EXPECT_FALSE(Desk().Mask->activeSelf());
}

TEST_F(DialogsTest, TheCommitToggleShowsItsNoteForAFreshTwoSecondsEachTimeItIsSwitchedOn) {
    Open(GameMode::EndLess);
    UIManager::Instance().ShowPanel("CheckWinPanel", Layer::Top);
    driver_.Advance(0.6f);
    auto* dialog = UIManager::Instance().GetPanel<CheckWinPanel>("CheckWinPanel");
    auto note = [&] { return dialog->SkipMessage->Object()->activeSelf(); };
    Tap("CheckWinPanel/Card/Toggle");
    // Switching the toggle on stores the choice and turns AutoCommit on together, so later commits
    // skip the question.
    EXPECT_TRUE(SettingMgr::Instance().GetValue("commit_prompt"));
    EXPECT_TRUE(GameInfoMgr::Instance().AutoCommit());
    EXPECT_TRUE(note());
    // The first note would end at 2.0 s. It is switched off at about 1.0 s and on again, so after
    // 1.5 s more the clock stands near 2.5 s, past the first end, and the note must still show.
    // Another 0.7 s makes 2.2 s since the second switch, past its own end.
    driver_.Advance(1.0f);
    Tap("CheckWinPanel/Card/Toggle");
    EXPECT_FALSE(note());  // off: hidden at once
    Tap("CheckWinPanel/Card/Toggle");
    EXPECT_TRUE(note());
    driver_.Advance(1.5f);
    EXPECT_TRUE(note());  // the earlier note's end does not cut this one short
    driver_.Advance(0.7f);
    EXPECT_FALSE(note());
}

TEST_F(DialogsTest, AFilledEndlessBoardIsJudgedAtOnceOrAfterTheQuestionsYes) {
    for (bool ask : {false, true}) {
        SCOPED_TRACE(ask ? "asked first" : "judged at once");
        Open(GameMode::EndLess);
        GameInfoMgr::Instance().AutoCommit(!ask);
        // Fills every blank with its right tile, which is what makes the Commit button appear by
        // itself here.
        for (size_t b = 0; b < Desk().reback.size(); ++b) PutRight(b);
        driver_.Advance(1.0f);
        ASSERT_TRUE(Desk().CommitBtn->Object()->activeInHierarchy());
        Press("Commit");
        driver_.Advance(0.6f);
        if (ask) {
            ASSERT_TRUE(IsOpen("CheckWinPanel"));
            Tap("CheckWinPanel/Card/Yes");
        }
        // Leaves room for the whole run from the judgement to the result screen.
        driver_.Advance(8.0f);
        EXPECT_TRUE(IsOpen("GameWinPanel"));
        UIManager::Instance().HidePanel("GameWinPanel");
        // Result and board are both closed, so that the second round opens a new board instead of
        // meeting the finished one.
        UIManager::Instance().GetPanel<GameUI>("GameUI")->NoTweenHideMe();
        driver_.Step(2);
    }
}

}  // namespace
}  // namespace play_test
