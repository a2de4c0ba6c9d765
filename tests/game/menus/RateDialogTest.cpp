// The rating dialog, driven through the panel manager as the result screen
// shows it: the star introduction, the choices and where each leads, the
// review flow that outlives the dialog, the feedback e-mail, and the theme.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/save/SaveFiles.h"
#include "engine/ui/TestDriver.h"
#include "game/base/EventsManager.h"
#include "game/base/InputManager.h"
#include "game/boot/GameComponents.h"
#include "game/data/DataMgr.h"
#include "game/framework/UIManager.h"
#include "game/i18n/Localizer.h"
#include "game/menus/EmotionAnime.h"
#include "game/menus/RateDialog.h"
#include "game/services/ReviewService.h"
#include "platform/config/ServiceSettings.h"
#include "tests/support/World.h"

namespace {

// The dialog is shown through the panel manager and driven by taps at object paths, while
// recorders stand in for the review service and for the programs that open addresses. A case waits
// out the star introduction, taps a choice, and then reads the effects in the player record, the
// recorders and the callbacks. Time moves only when the driver steps, so the waits are exact and
// their order matters: a tap made during the introduction is ignored, and a closed dialog is gone
// only after its closing time has run.
constexpr const char* kPath = "Canvas/mid/RateDialog";

// With an empty `below` the path ends in a slash and is used to find the background itself.
std::string Part(const std::string& below) {
    return std::string(kPath) + "/BackGround/" + below;
}

class RateDialogTest : public numgrid_test::GameWorld {
protected:
    // Only the canvas, the event system and the texts are brought up here, without the full
    // start-up of the game, so a case sets the fields of the player record it depends on.
    void SetUp() override {
        GameWorld::SetUp();
        RegisterGameComponents();
        engine::Resources::Instantiate("Scene/MainCanvas");
        engine::Resources::Instantiate("Scene/EventSystem");
        InputManager::Instance().allowCheck = true;
        Localizer::Instance();
        driver_.Step(2);  // the language file loads
    }

    // Shows the dialog as the result screen does, then runs its first tick.
    RateDialog* Show() {
        // The trigger is set by whoever shows the dialog. Setting it here lets the cases see the
        // dialog clear it.
        DataMgr::Instance().DialogShow = true;
        RateDialog* shown = nullptr;
        UIManager::Instance().ShowPanel<RateDialog>(RateDialog::kName, UIManager::UIM_layer::Mid,
                                                    [&](RateDialog* d) { shown = d; });
        driver_.Step();
        return shown;
    }
    // Shows the dialog and lets the star introduction end.
    RateDialog* ShowAndWait() {
        RateDialog* dialog = Show();
        // Two seconds are enough for the introduction, which ends about 1.85 s after showing.
        driver_.Advance(2);
        return dialog;
    }
    bool Gone() { return UIManager::Instance().GetPanel(RateDialog::kName) == nullptr; }
    // Index 0 of the result is Star1, so three stars read as true, true, true, false, false.
    std::vector<bool> LitStars() {
        std::vector<bool> lit;
        for (int i = 1; i <= 5; ++i)
            lit.push_back(driver_.IsActive(Part("Stars/Star" + std::to_string(i) + "/Lit")));
        return lit;
    }
    std::string StorePage() { return ReviewService::StorePageAddress(); }
    std::vector<std::string> Opened() {
        std::vector<std::string> out;
        // The address is the last argument of a command, after the program's name, as in
        // "xdg-open" followed by "mailto:...".
        for (const auto& argv : urls().launched) out.push_back(argv.back());
        return out;
    }

    engine::TestDriver driver_;
};

TEST_F(RateDialogTest, TheStarsPopInAndTheChoiceOpensAboutOnePointEightFiveSecondsLater) {
    // The capture starts before the dialog is shown, so it also holds what is logged while the
    // template is being built.
    engine::LogCapture log;
    RateDialog* dialog = Show();
    ASSERT_NE(dialog, nullptr);
    for (const auto& line : log.Lines())  // the template is whole: every part is found
        EXPECT_LT(line.level, engine::LogLevel::Warning) << line.text;
    EXPECT_EQ(dialog->Object()->Parent()->name(), "mid");
    EXPECT_EQ(dialog->starCount, 0);
    EXPECT_EQ(driver_.TextOf(Part("Buttons/CancelBtn/Text")), "Not Now");
    EXPECT_FALSE(driver_.IsActive(Part("Buttons/FeedBackBtn")));
    EXPECT_FALSE(driver_.IsActive(Part("Buttons/DivideImage")));
    EXPECT_TRUE(dialog->emotionAnime->IsPlaying());

    driver_.Advance(0.5f);  // faded in, and the stars are popping
    EXPECT_NEAR(dialog->cG->alpha(), 1, 1e-3);
    EXPECT_NEAR(dialog->backGround->rect().localScale().x, 1, 1e-3);
    EXPECT_EQ(LitStars(), std::vector<bool>(5, true));
    EXPECT_FALSE(dialog->cancelBtn->interactable());
    // The tap itself succeeds, since the star is on screen, but the dialog must not take it as a
    // choice while the stars are popping.
    ASSERT_TRUE(driver_.Tap(Part("Stars/Star3"))) << driver_.LastError();
    EXPECT_EQ(dialog->starCount, 0);  // not yet

    // Show has already run one frame, so this stops one frame short of 1.8 s, with the
    // introduction still running. The next 0.1 s ends one frame short of 1.9 s, about 1.88 s at 60
    // frames a second, which is past the end.
    driver_.Advance(1.8f - 0.5f - 2 * driver_.frameSeconds());
    EXPECT_TRUE(dialog->IntroRunning());
    driver_.Advance(0.1f);
    EXPECT_FALSE(dialog->IntroRunning());
    EXPECT_TRUE(dialog->starsCanvasGroup->interactable());
    EXPECT_TRUE(dialog->cancelBtn->interactable());
    // The introduction lights all five stars only for show, so they must be dark again before the
    // player chooses.
    EXPECT_EQ(LitStars(), std::vector<bool>(5, false));
    for (int i = 1; i <= 5; ++i) {
        const auto* lit = driver_.Find(Part("Stars/Star" + std::to_string(i) + "/Lit"));
        // The pop changes the scale, and a star left at another size would show at the player's
        // first tap.
        EXPECT_NEAR(lit->rect().localScale().x, 1, 1e-3);
    }
}

TEST_F(RateDialogTest, FewerStarsOfferFeedbackAndFiveStartTheReviewAndCloseForGood) {
    DataMgr::Instance().isInitialized = true;  // the player's data is loaded, as in the game
    RateDialog* dialog = ShowAndWait();
    ASSERT_TRUE(driver_.Tap(Part("Stars/Star3"))) << driver_.LastError();
    EXPECT_EQ(dialog->starCount, 3);
    EXPECT_EQ(LitStars(), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(driver_.TextOf(Part("Buttons/CancelBtn/Text")), "Confirm");
    EXPECT_TRUE(driver_.IsActive(Part("Buttons/FeedBackBtn")));
    EXPECT_TRUE(driver_.IsActive(Part("Buttons/DivideImage")));
    ASSERT_TRUE(driver_.Tap(Part("Stars/Star1")));  // the player may pick again
    // Going from three stars to one has to darken Star2 and Star3 again, not just light the tapped
    // one.
    EXPECT_EQ(LitStars(), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(review().requests, 0);

    // Five stars act at once, with no tap on Confirm. The flags are read before any further frame
    // runs, so they must be cleared within the tap itself.
    ASSERT_TRUE(driver_.Tap(Part("Stars/Star5")));
    DataMgr& data = DataMgr::Instance();
    EXPECT_FALSE(data.NeedModeShow);
    EXPECT_FALSE(data.NeedSpecialShow);
    EXPECT_FALSE(data.DialogShow);
    // Written at once, so the dialog stays away even if the game dies before the next save.
    engine::SaveFiles::ForgetCache();
    // With the cache forgotten, the value comes from the file. The default is true, so a key that
    // was never written fails as well.
    EXPECT_FALSE(engine::SaveFiles::Load("NeedModeShow", DataMgr::kNormalFile, true));
    EXPECT_FALSE(engine::SaveFiles::Load("NeedSpecialShow", DataMgr::kNormalFile, true));
    driver_.Advance(0.4f);
    EXPECT_TRUE(Gone());
    EXPECT_EQ(review().requests, 1);
    EXPECT_EQ(review().launched, std::vector<std::string>{"review-info"});
    EXPECT_TRUE(Opened().empty());  // the review was shown: no store page
}

TEST_F(RateDialogTest, NotNowRunsTheCallersActionsClosesAndClearsOnlyTheTrigger) {
    RateDialog* dialog = ShowAndWait();
    std::vector<std::string> order;
    engine::SceneObject* owner = engine::CreateObject("ResultScreen");
    auto record = [&](const char* what) {
        // Each callback adds its own label to one shared list, which shows both which of them ran
        // and in what order.
        return Callback<>::Bind(owner, what, [&order, what] { order.push_back(what); });
    };
    // The callbacks go in as cancel, feedback, close and review.
    dialog->SetCallback(record("cancel"), record("feedback"), record("close"), record("review"),
                        false);
    driver_.PressBack();  // the middle layer never takes the back key
    driver_.Advance(0.5f);
    EXPECT_FALSE(Gone());

    ASSERT_TRUE(driver_.Tap(Part("Buttons/CancelBtn"))) << driver_.LastError();
    // The choice's own callback runs before the closing one, and the feedback and review callbacks
    // stay untouched.
    EXPECT_EQ(order, (std::vector<std::string>{"cancel", "close"}));
    EXPECT_FALSE(DataMgr::Instance().DialogShow);
    driver_.Advance(0.4f);
    EXPECT_TRUE(Gone());
    // Unlike five stars, this choice leaves the flag set, so the dialog can be shown again later.
    EXPECT_TRUE(DataMgr::Instance().NeedModeShow);
    EXPECT_EQ(review().requests, 0);

    // The next threshold may set the trigger again, and the dialog comes again.
    RateDialog* again = ShowAndWait();
    ASSERT_NE(again, nullptr);
    // The label is back to its first wording, so the new dialog starts with no choice made.
    EXPECT_EQ(driver_.TextOf(Part("Buttons/CancelBtn/Text")), "Not Now");
}

TEST_F(RateDialogTest, FeedbackClosesAndOpensTheSupportMailEvenWithoutAMailProgram) {
    RateDialog* dialog = ShowAndWait();
    int feedbacks = 0;
    // Three of the four callbacks are left empty, and the dialog has to close without them.
    dialog->SetCallback({}, Callback<>::Free([&] { ++feedbacks; }), {}, {}, false);
    ASSERT_TRUE(driver_.Tap(Part("Stars/Star2")));
    ASSERT_TRUE(driver_.Tap(Part("Buttons/FeedBackBtn"))) << driver_.LastError();
    EXPECT_EQ(feedbacks, 1);
    ASSERT_EQ(urls().launched.size(), 1u);
    // The whole command is compared: the spaces of the subject are written as %20 and the body is
    // left empty for the player to fill in.
    EXPECT_EQ(
        urls().launched[0],
        (std::vector<std::string>{
            "xdg-open", "mailto:" + std::string(platform::ServiceSettings::Get().supportAddress) +
                            "?subject=Zeltari%20Custom%20Support&body="}));
    driver_.Advance(0.4f);
    EXPECT_TRUE(Gone());

    engine::LogCapture log;
    // From here on no program can be started. The dialog must log this and still close, so that
    // the player is not left in front of it.
    urls().starts = false;
    ShowAndWait();
    ASSERT_TRUE(driver_.Tap(Part("Stars/Star4")));
    ASSERT_TRUE(driver_.Tap(Part("Buttons/FeedBackBtn")));
    EXPECT_TRUE(log.Contains("no mail program could be started"));
    driver_.Advance(0.4f);
    EXPECT_TRUE(Gone());
}

TEST_F(RateDialogTest, TheReviewRunsToItsEndAfterTheDialogIsGone) {
    RateDialog* dialog = ShowAndWait();
    engine::SceneObject* owner = engine::CreateObject("ResultScreen");
    int successes = 0;
    dialog->SetCallback({}, {}, {}, Callback<>::Bind(owner, "review", [&] { ++successes; }), false);
    // Set before the tap, because five stars send the request at once and it would otherwise be
    // answered before the dialog is gone.
    review().hold = true;
    ASSERT_TRUE(driver_.Tap(Part("Stars/Star5")));
    driver_.Advance(1);
    ASSERT_TRUE(Gone());
    // The flow has two answers to wait for, and each Release gives one. After the first the review
    // is launched but no success is counted; the callback runs only after the second.
    review().Release();  // the store answers the request
    driver_.Step(2);
    EXPECT_EQ(review().launched.size(), 1u);
    EXPECT_EQ(successes, 0);
    review().Release();  // and the launch
    driver_.Step(2);
    EXPECT_EQ(successes, 1);
    EXPECT_TRUE(Opened().empty());
}

TEST_F(RateDialogTest, AReviewThatCannotBeShownOpensTheStorePage) {
    struct Case {
        const char* what;
        platform::ReviewFlowAnswer answer;
        int launchCode;
        bool storePage;
        bool shown;  // counts as a review whatever succeedInOtherWay says
    };
    // The answer holds a code, where 0 means success, and the information needed for the launch. A
    // code of 0 without that information still counts as a failure and leads to the store page.
    const Case cases[] = {
        {"shown", {0, "info"}, 0, false, true},
        {"the request fails", {3, std::nullopt}, 0, true, false},
        {"the request gives nothing to launch", {0, std::nullopt}, 0, true, false},
        {"the launch fails", {0, "info"}, 5, true, false},
    };
    for (const Case& c : cases) {
        for (bool otherWay : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (otherWay ? ", store counts" : ""));
            // The recorder keeps its entries between rounds, so an address opened in an earlier
            // one would otherwise be counted again.
            urls().launched.clear();
            review().answer = c.answer;
            review().launchCode = c.launchCode;
            int successes = 0;
            // The service is started directly, without a dialog, since it does not depend on one.
            ReviewService::Start(Callback<>::Free([&] { ++successes; }), otherWay);
            driver_.Step(3);
            EXPECT_EQ(Opened(), c.storePage ? std::vector<std::string>{StorePage()}
                                            : std::vector<std::string>{});
            // A failed launch opens the store page: with otherWay false it counts 0 successes,
            // with otherWay true it counts 1. A review that was shown counts 1 both times.
            EXPECT_EQ(successes, c.shown || (c.storePage && otherWay) ? 1 : 0);
        }
    }
    EXPECT_EQ(StorePage(), "https://play.google.com/store/apps/details?id=" +
                               std::string(platform::ServiceSettings::Get().applicationId));
}

TEST_F(RateDialogTest, TheThemeComesFromThePlayerRecordAndTheFaceStopsWithTheDialog) {
    // Set before showing, so the dark colours below must come from the dialog's own start, without
    // an event.
    DataMgr::Instance().isBlackTheme = true;
    RateDialog* dialog = Show();
    auto* body = driver_.Find(Part(""))->GetComponent<engine::Image>();
    EXPECT_EQ(body->color(), engine::Color::Hex(0x1A1D26));
    EXPECT_EQ(driver_.Find(Part("Title"))->GetComponent<engine::Text>()->color(),
              engine::Color::Hex(0xE8ECF4));
    auto* emptyStar = driver_.Find(Part("Stars/Star3"))->GetComponent<engine::Image>();
    EXPECT_EQ(emptyStar->sprite(), "sprites/Rate/StarEmpty_Dark");
    // In both rounds the argument says the opposite of the record: false while the record is dark,
    // true once it is light. Colours that followed the argument would fail.
    EventsManager::Instance().EventTrigger("UpdateTheme", false);  // the argument is not used
    EXPECT_EQ(body->color(), engine::Color::Hex(0x1A1D26));
    // The record has to change before the event is sent, because the dialog reads it when the
    // event arrives.
    DataMgr::Instance().isBlackTheme = false;
    EventsManager::Instance().EventTrigger("UpdateTheme", true);
    EXPECT_EQ(body->color(), engine::Color::White());
    EXPECT_EQ(emptyStar->sprite(), "sprites/Rate/StarEmpty");

    // Closed in the middle of the introduction: everything it started stops.
    driver_.Advance(0.5f);
    EmotionAnime* face = dialog->emotionAnime.Get();
    ASSERT_TRUE(face->IsPlaying());
    dialog->CloseDialog();
    // Checked before any further frame: the listener is removed as soon as closing starts, so a
    // theme event during the closing time does not reach a dialog on its way out.
    EXPECT_EQ(EventsManager::Instance().ListenerCount<bool>("UpdateTheme"), 0);
    driver_.Advance(0.4f);
    EXPECT_TRUE(Gone());
    EXPECT_FALSE(DataMgr::Instance().DialogShow);
}

}  // namespace
