// The advertising rules over the test-advertisement SDK: pacing, the
// interstitial gate, rewards, the app-open advertisement on resume.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/save/Preferences.h"
#include "engine/save/SaveFiles.h"
#include "platform/ads/TestAdCard.h"
#include "tests/game/services/AdFixture.h"

using AdSpcae = FirebaseUtils::AdSpcae;

namespace {

// Records the application events the components see.
class AppEvents : public engine::Component {
public:
    // Pause and focus reports share one list, so a test can check the order in which the two kinds
    // arrive and not just how many there were.
    std::vector<std::string> seen;
    void OnPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
    void OnFocus(bool focused) override { seen.push_back(focused ? "focus" : "blur"); }
};

}  // namespace

class AdCtrlTest : public AdFixture {
protected:
    // Requests an interstitial; when one shows, closes it as the player would
    // and waits for the close to reach the game. Answers the request's result.
    std::string RequestInter(AdCtrl& ctrl, AdSpcae where = AdSpcae::relax_start) {
        // The return value says whether an advertisement took the request. The callback clears the
        // same flag from a later frame, so true here means that the close is still to come.
        bool waiting = ctrl.ShowInterAd(where, Callback<>::Free([&] { waiting = false; }));
        // The result is read before any frame is stepped, because the request reports its outcome
        // within the call itself.
        std::string result = LastInterResult();
        if (waiting) {
            EXPECT_TRUE(StepUntil([&] { return sdk->CardUp(); }));
            sdk->CloseAd();
            // Waiting for the callback alone is not enough. While PauseFuncBan holds, the next
            // request would be dropped without a result, and a test that asks twice in a row would
            // read the old one.
            EXPECT_TRUE(StepUntil([&] { return !waiting && !ctrl.PauseFuncBan(); }));
        }
        return result;
    }
    // Sends the application to the background and back with one frame between, so the pause is
    // processed before the resume that may bring up an app-open advertisement.
    void Resume() {
        engine::Engine::Get().SendPause(true);
        Frame();
        engine::Engine::Get().SendPause(false);
    }
};

TEST_F(AdCtrlTest, TheFirstPlayAndAppOpenClocksCountFromTheirStoredTimes) {
    using std::chrono::hours;
    AdCtrl& ads = AdCtrl::Instance();
    EXPECT_TRUE(ads.OverFourHours());  // nothing stored
    EXPECT_EQ(ads.SineFirstPlayDays(), 0);
    EXPECT_EQ(ads.openAdInterval(), 0);

    // The clock stands at 9:30, so a first game at 6:30 is three hours old, and an app-open time
    // of 9:28:30 gives 90 seconds. The first value lives in a save file and the second in the
    // preferences. Both are written after the first queries, so the answers must follow the stores
    // and not an earlier result.
    engine::SaveFiles::Save("FirstGameTime", engine::LocalDateTime{2026, 3, 14, 6, 30, 0},
                            DataMgr::kNormalFile);
    engine::Preferences::SetString(AdCtrl::kOpenAdTimeKey, "2026-03-14T09:28:30");
    EXPECT_FALSE(ads.OverFourHours());  // three hours ago
    EXPECT_EQ(ads.openAdInterval(), 90);
    engine::WallClock::Advance(hours(1) + std::chrono::seconds(1));
    EXPECT_TRUE(ads.OverFourHours());
    EXPECT_EQ(ads.SineFirstPlayDays(), 0);
    // Together with the hour and one second above, the first game is now 48 hours and one second
    // old, which counts as two days.
    engine::WallClock::Advance(hours(44));
    EXPECT_EQ(ads.SineFirstPlayDays(), 2);
}

TEST_F(AdCtrlTest, PacingOverTheRunningClock) {
    struct Step {
        float advance;
        const char* result;
    };
    struct Case {
        const char* what;
        int wins;
        std::vector<Step> steps;
    };
    // Each step waits its seconds and then asks. Three wins open the rules and two do not. In the
    // last row the request after 20 seconds is refused, and 11 more bring the wait to 31, past the
    // limit of 30, so the refused request did not restart the clock.
    const std::vector<Case> cases = {
        {"a run that starts open skips its first chance, then shows at once",
         3,
         {{0, "strategy3_limit"}, {0, "success"}}},
        {"closed rules refuse, however long the wait",
         2,
         {{0, "strategy1_limit"}, {100, "strategy1_limit"}}},
        {"the next interstitial waits 30 s after the last",
         5,
         {{0, "strategy3_limit"}, {0, "success"}, {20, "strategy2_limit"}, {11, "success"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one test, so the world is rebuilt by hand for each. Otherwise the pacing
        // clock and the skipped first chance would carry over from the case before.
        TearDown();
        SetUp();
        AdCtrl& ctrl = StartAds(c.wins);
        for (const Step& s : c.steps) {
            Advance(s.advance);
            EXPECT_EQ(RequestInter(ctrl), s.result);
        }
    }
}

TEST_F(AdCtrlTest, AWinThatOpensTheRulesLetsTheNextRequestShow) {
    AdCtrl& ctrl = StartAds(2);
    EXPECT_EQ(RequestInter(ctrl), "strategy1_limit");
    // Opening the rules during the run leads straight to a show. A run that starts open loses its
    // first request to strategy3_limit instead, as the pacing cases show.
    ctrl.SetTimerOpen();
    EXPECT_EQ(RequestInter(ctrl), "success");
}

TEST_F(AdCtrlTest, AShownInterstitialHoldsItsCallerUntilTheSdkReportsTheClose) {
    AdCtrl& ctrl = StartAds(3);
    auto* events = engine::CreateObject("Listener")->AddComponent<AppEvents>();
    // With this flag cleared the first request can show. Left alone, a run with three wins would
    // have its first request refused, as in the pacing cases.
    DataMgr::Instance().IsTestFirstGame = false;
    DataMgr::Instance().TestFlag = true;
    DataMgr::Instance().LevelFlag = 1;
    int closes = 0;
    bool waiting = ctrl.ShowInterAd(AdSpcae::daily_start, Callback<>::Free([&] {
                                        waiting = false;
                                        ++closes;
                                    }));
    ASSERT_TRUE(waiting);
    EXPECT_TRUE(ctrl.isInterShow);
    // The pacing clock restarts when the advertisement is shown, not when it is closed, so the
    // time spent watching counts towards the next wait.
    EXPECT_EQ(ctrl.secondTimer, 0);
    EXPECT_EQ(analytics->Names().back(), "try_inter_play");
    auto names = analytics->Names();
    // Only the last three names are compared, since start-up may have sent events of its own.
    // Their order matters: the attempt is reported after the show events.
    EXPECT_EQ(std::vector<std::string>(names.end() - 3, names.end()),
              (std::vector<std::string>{"inter", "exp_level_A_inter", "try_inter_play"}));

    ASSERT_TRUE(StepUntil([&] { return engine::Engine::Get().Find(platform::TestAdCard::kName); }));
    Advance(1);
    EXPECT_TRUE(waiting);
    sdk->CloseAd();  // the dismiss report comes from the SDK's own thread
    ASSERT_TRUE(StepUntil([&] { return !waiting; }));
    EXPECT_FALSE(ctrl.isInterShow);
    EXPECT_FALSE(ctrl.PauseFuncBan());
    // The advertisement takes the focus and then pauses the game, and the close undoes both in
    // reverse order.
    EXPECT_EQ(events->seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    // Another second of frames gives a second close report the chance to arrive, so the count
    // below would reveal a callback that ran twice.
    Advance(1);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(engine::Engine::Get().Find(platform::TestAdCard::kName), nullptr);
}

TEST_F(AdCtrlTest, ARefusedInterstitialLetsTheCallerGoOnAtOnce) {
    struct Case {
        const char* what;
        std::function<void(platform::TestAdScript&)> script;
    };
    const std::vector<Case> cases = {
        {"nothing loaded", [](platform::TestAdScript& s) { s.interLoaded = false; }},
        {"loaded but the show fails", [](platform::TestAdScript& s) { s.showSucceeds = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        AdCtrl& ctrl = StartAds(3);
        DataMgr::Instance().IsTestFirstGame = false;
        sdk->EditScript(c.script);
        int closes = 0;
        // False means that the callback will not run, so the caller has to go on by itself.
        // Running the callback as well would make it go on twice.
        EXPECT_FALSE(ctrl.ShowInterAd(AdSpcae::home, Callback<>::Free([&] { ++closes; })));
        EXPECT_EQ(LastInterResult(), "no_ads");
        EXPECT_TRUE(Values("inter", "where").empty());
        EXPECT_FALSE(ctrl.isInterShow);
        EXPECT_FALSE(ctrl.PauseFuncBan());
        // A failed show leaves the clock at infinity, so the 30-second wait is not spent on an
        // advertisement nobody saw.
        EXPECT_TRUE(std::isinf(ctrl.secondTimer));
        Advance(1);
        EXPECT_EQ(closes, 0);
        EXPECT_FALSE(sdk->Showing().has_value());
    }
}

TEST_F(AdCtrlTest, ARequestBeforeFocusReturnsIsDroppedSilentlyOnce) {
    AdCtrl& ctrl = StartAds(3);
    DataMgr::Instance().IsTestFirstGame = false;
    // The rewarded advertisement is left open on purpose: its ban on pause handling is what makes
    // the interstitial request below get dropped.
    ASSERT_TRUE(ctrl.ShowRewardAd(AdSpcae::hint, Callback<>::Free([] {})));
    size_t sent = analytics->Events().size();
    EXPECT_FALSE(ctrl.ShowInterAd(AdSpcae::home));
    EXPECT_EQ(analytics->Events().size(), sent);
    // The dropped request uses up the ban, so only one request is lost this way. It sends no event
    // either, which is why the last result below is empty.
    EXPECT_FALSE(ctrl.PauseFuncBan());
    EXPECT_EQ(LastInterResult(), "");
}

TEST_F(AdCtrlTest, ARewardIsGrantedOnceAndADismissedAdGrantsNothing) {
    for (bool earned : {true, false}) {
        SCOPED_TRACE(earned ? "watched to the end" : "dismissed early");
        TearDown();
        SetUp();
        AdCtrl& ctrl = StartAds(0);
        sdk->EditScript([&](platform::TestAdScript& s) { s.rewardEarned = earned; });
        int granted = 0, dismissed = 0;
        ASSERT_TRUE(ctrl.ShowRewardAd(AdSpcae::coins_get, Callback<>::Free([&] { ++granted; }),
                                      Callback<>::Free([&] { ++dismissed; })));
        // Success is reported when the show begins, before it is known whether the reward will be
        // earned, so both runs expect it.
        EXPECT_EQ(Values("try_reward_play", "result"), std::vector<std::string>{"success"});
        ASSERT_TRUE(StepUntil([&] { return sdk->CardUp(); }));
        sdk->CloseAd();
        ASSERT_TRUE(StepUntil([&] { return dismissed == 1; }));
        // A repeated report from the SDK finds nothing left to run.
        std::thread([&] {
            // The reports are raised from another thread, as the SDK does, and the thread is
            // joined before frames run on. Both callbacks must have been given up after their
            // first run for the counts to stay the same.
            if (earned) ctrl.adMgr()->configclient->rewardListener->OnFinishWithReward.Raise();
            ctrl.adMgr()->configclient->rewardListener->OnDismiss.Raise();
        }).join();
        Advance(0.5f);
        EXPECT_EQ(granted, earned ? 1 : 0);
        EXPECT_EQ(dismissed, 1);
    }
}

TEST_F(AdCtrlTest, ARewardWhosePanelIsGoneRunsNothing) {
    AdCtrl& ctrl = StartAds(0);
    engine::SceneObject* panel = engine::CreateObject("HintPanel");
    int granted = 0;
    // Bind ties the callback to the panel, so destroying the panel while the advertisement is up
    // must cancel the grant, although the video is still closed normally later.
    ASSERT_TRUE(
        ctrl.ShowRewardAd(AdSpcae::hint, Callback<>::Bind(panel, "grant", [&] { ++granted; })));
    ASSERT_TRUE(StepUntil([&] { return sdk->CardUp(); }));
    engine::Destroy(panel);
    Frame();
    sdk->CloseAd();
    Advance(0.5f);
    EXPECT_EQ(granted, 0);
}

TEST_F(AdCtrlTest, NoRewardedAdShowsTheMessageAndReportsNoAds) {
    AdCtrl& ctrl = StartAds(3);
    int messages = 0;
    ctrl.showNoAdsMessage = [&] { ++messages; };
    for (auto script : std::vector<std::function<void(platform::TestAdScript&)>>{
             [](platform::TestAdScript& s) { s.rewardLoaded = false; },
             [](platform::TestAdScript& s) {
                 // Edits to the script add up, so the failure of the first round has to be undone
                 // here. Otherwise this round would repeat the missing load and not test the
                 // failed show.
                 s.rewardLoaded = true;
                 s.showSucceeds = false;
             }}) {
        sdk->EditScript(script);
        int granted = 0;
        EXPECT_FALSE(
            ctrl.ShowRewardAd(AdSpcae::daily_revival, Callback<>::Free([&] { ++granted; })));
        // A refused show must not leave the ban behind, or the next interstitial request would be
        // dropped.
        EXPECT_FALSE(ctrl.PauseFuncBan());
        Advance(0.5f);
        EXPECT_EQ(granted, 0);
    }
    EXPECT_EQ(messages, 2);
    EXPECT_EQ(Values("try_reward_play", "result"), (std::vector<std::string>{"no_ads", "no_ads"}));
}

TEST_F(AdCtrlTest, ResumingShowsAnAppOpenAdOnlyAfterAMinute) {
    AdCtrl& ctrl = StartAds(3);
    DataMgr::Instance().IsTestFirstGame = false;
    ASSERT_EQ(RequestInter(ctrl), "success");
    // The interstitial just shown started the clock. The first resume comes at about 59 seconds
    // and shows nothing; the second, after roughly 61.5, is past the minute.
    Advance(59);
    Resume();
    Advance(0.5f);
    EXPECT_FALSE(sdk->Showing().has_value());

    Advance(2);
    Resume();
    ASSERT_TRUE(StepUntil(
        [&] { return sdk->Showing() == platform::TestAdKind::AppOpen && sdk->CardUp(); }));
    // An app-open advertisement restarts the same clock that paces interstitials, so the two kinds
    // hold each other back.
    EXPECT_LT(ctrl.secondTimer, 1);
    sdk->CloseAd();
    Advance(0.5f);
    EXPECT_FALSE(sdk->Showing().has_value());
}

TEST_F(AdCtrlTest, TheBannerFollowsTheWishOnceTheClientExists) {
    AdCtrl& ctrl = StartAds(0);
    ctrl.SetBanner(true);
    ASSERT_TRUE(StepUntil([&] { return sdk->BannerVisible(); }));
    // The wish is cleared within the call, but the banner itself goes away on the SDK's thread, so
    // its visibility has to be waited for.
    engine::Engine::Get().SendPause(true);  // a pause hides it
    EXPECT_FALSE(ctrl.bannerShow);
    EXPECT_TRUE(StepUntil([&] { return !sdk->BannerVisible(); }));
}
