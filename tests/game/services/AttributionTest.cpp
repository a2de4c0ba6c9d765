// Install attribution: the platform and offer-wall class that start-up
// works out from the attribution and the remote flags, the events it sends
// and the preference it keeps, the order of its service calls, and the
// total-win milestones.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineRunner.h"
#include "engine/save/Preferences.h"
#include "game/data/DataMgr.h"
#include "game/data/StatisticsMgr.h"
#include "game/services/AdjustEventHander.h"
#include "game/services/AdjustEventTracker.h"
#include "game/services/AttributionStatus.h"
#include "game/services/AttributionUtility.h"
#include "platform/config/ServiceSettings.h"
#include "tests/support/World.h"

namespace {

using platform::FetchStatus;
using Sent = std::pair<std::string, std::string>;  // event, "para_1"

// Runs the start-up component against fakes of the analytics, remote configuration and attribution
// services. A test sets the fakes first, adds the component, and then steps frames so that its
// routine can move on.
class AttributionTest : public numgrid_test::GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        analytics_ = &numgrid_test::InstallFakeAnalytics();
    }

    // Unlike the advertising tests, nothing has to be drained between frames: the fakes answer at
    // once or when a test calls Finish.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::Get().Tick(1.0f / 60);
    }
    // Puts the start-up component in the scene, as the main scene does.
    AttributionUtility* AddUtility() {
        return engine::CreateObject("AttributionUtility")->AddComponent<AttributionUtility>();
    }
    // The events start-up sends straight to the service, with their "para_1".
    std::vector<Sent> Direct() const {
        // Keeps only events whose single parameter is "para_1". This leaves out
        // adjust_attribution, which carries several parameters, so the lists compared by the tests
        // hold just the start-up events in the order sent.
        std::vector<Sent> out;
        for (const auto& e : analytics_->Events())
            if (e.parameters.size() == 1 && e.parameters[0].name == "para_1")
                out.emplace_back(e.name, e.parameters[0].value);
        return out;
    }

    numgrid_test::FakeAnalytics* analytics_ = nullptr;
};

TEST_F(AttributionTest, ThePlatformAndTheOfferwallClassFollowTheAttributionAndTheRemoteFlags) {
    struct Case {
        const char* what;
        std::optional<std::string> network;  // none: the service knows no attribution yet
        std::map<std::string, std::string> server;
        // The stored class is 1 for an offer-wall user and -1 for any other. Zero is what a
        // missing preference reads as, which is how a first run is told from a later one.
        int stored;  // "IsOfferwallUser" before the run; 0 leaves it absent
        std::string platform;
        std::vector<Sent> sent;
        int storedAfter;
        FetchStatus fetch = FetchStatus::Success;
    };
    // The platform is reported in each row. The class is reported as offerwall_attribution on a
    // first run, as offerwall_attribution_changed when it differs from the stored one, and not at
    // all when it is the same. For example, a stored 1 with the viewer flag set ends at -1 and
    // sends yes2no, while a stored -1 that stays -1 sends only the platform.
    const std::vector<Case> cases = {
        {"organic, first run",
         "Organic",
         {},
         0,
         "Organic",
         {{"attribution_platform", "Organic"}, {"offerwall_attribution", "no"}},
         -1},
        {"organic, a later run",
         "Organic",
         {},
         -1,
         "Organic",
         {{"attribution_platform", "Organic"}},
         -1},
        {"no attribution yet",
         std::nullopt,
         {},
         0,
         "Organic",
         {{"attribution_platform", "Organic"}, {"offerwall_attribution", "no"}},
         -1},
        {"a network with no name counts as organic",
         "",
         {},
         0,
         "Organic",
         {{"attribution_platform", "Organic"}, {"offerwall_attribution", "no"}},
         -1},
        {"an offer wall, named as the network spells it",
         "Tapjoy",
         {},
         0,
         "Tapjoy",
         {{"attribution_platform", "Tapjoy"}, {"offerwall_attribution", "yes"}},
         1},
        {"the offer wall overruled by the advertising-viewer flag",
         "Tapjoy",
         {{"fromIAAAD", "true"}},
         1,
         "Google Ads",
         {{"attribution_platform", "Google Ads"}, {"offerwall_attribution_changed", "yes2no"}},
         -1},
        {"the buyer flag",
         "Organic",
         {{"fromIAPAD", "true"}, {"fromIAAAD", "false"}},
         -1,
         "Google Ads",
         {{"attribution_platform", "Google Ads"}},
         -1},
        {"an offer wall after a run that was not one",
         "MISTPLAY",
         {},
         -1,
         "MISTPLAY",
         {{"attribution_platform", "MISTPLAY"}, {"offerwall_attribution_changed", "no2yes"}},
         1},
        {"another network is no offer wall",
         "unityads",
         {},
         -1,
         "unityads",
         {{"attribution_platform", "unityads"}},
         -1},
        {"a flag that is not strictly true is false",
         "Tyrads",
         {{"fromIAPAD", "yes"}, {"fromIAAAD", "True"}},
         1,
         "Tyrads",
         {{"attribution_platform", "Tyrads"}},
         1},
        {"a failed fetch leaves the flags unread",
         "playio",
         {{"fromIAPAD", "true"}},
         0,
         "playio",
         {{"attribution_platform", "playio"}, {"offerwall_attribution", "yes"}},
         1,
         FetchStatus::Failure},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one test, so the singletons and the preferences are cleared first. A
        // class kept from the row before would turn a first run into a later one and change the
        // events expected.
        DropGlobals();
        engine::Preferences::DeleteAll();
        if (c.stored != 0) engine::Preferences::SetInt(AttributionUtility::kOfferwallKey, c.stored);
        analytics_ = &numgrid_test::InstallFakeAnalytics();
        numgrid_test::FakeRemoteConfig& remote = remoteConfig();
        // Assigning a fresh value forgets the calls, values and fetch status of the row before;
        // the settings of this row must come after it.
        remote = {};
        // With immediate answers no Finish calls are needed, and the ten frames below are enough
        // for the whole sequence.
        remote.answerAtOnce = true;
        remote.server = c.server;
        remote.fetchStatus = c.fetch;
        attribution().attribution.reset();
        // No attribution at all and an attribution with an empty network name are different
        // inputs, though both end as organic, so the object is created only when the row names a
        // network, even an empty one.
        if (c.network) {
            attribution().attribution.emplace();
            attribution().attribution->network = *c.network;
        }

        AttributionUtility* utility = AddUtility();
        Frames(10);
        ASSERT_TRUE(utility->Finished());
        EXPECT_EQ(utility->Status()->getPlatform(), c.platform);
        EXPECT_EQ(Direct(), c.sent);
        EXPECT_EQ(engine::Preferences::GetInt(AttributionUtility::kOfferwallKey), c.storedAfter);
    }
}

TEST_F(AttributionTest, StartUpWaitsForEachServiceCallAndForAnalytics) {
    // Neither service answers by itself here. Each Finish completes the one remote call that is
    // pending, which lets the test look at the state between the steps.
    analytics_ = &numgrid_test::InstallFakeAnalytics(/*ready=*/false);
    numgrid_test::FakeRemoteConfig& remote = remoteConfig();
    remote.server = {{"fromIAPAD", "true"}};
    engine::LogCapture log;
    AttributionUtility* utility = AddUtility();
    Frames(3);
    // The defaults come first, before any fetch, and the sequence waits for them.
    EXPECT_EQ(remote.calls, std::vector<std::string>{"defaults"});
    // The call has been made but not completed, so the defaults are not in place yet. They appear
    // only after Finish.
    EXPECT_EQ(remote.defaults.size(), 0u);
    ASSERT_TRUE(remote.Finish());
    EXPECT_EQ(remote.defaults, AttributionStatus::RemoteDefaults());
    EXPECT_EQ(AttributionStatus::RemoteDefaults(),
              (std::map<std::string, std::string>{{"fromIAAAD", "false"}, {"fromIAPAD", "false"}}));
    EXPECT_EQ(utility->Status()->getPlatform(), "Organic");  // the defaults hold
    Frames(2);
    EXPECT_EQ(remote.calls, (std::vector<std::string>{"defaults", "fetch"}));
    // A cache age of zero makes the fetch ask the server and not accept values kept from an
    // earlier run.
    EXPECT_EQ(remote.cacheAge, std::chrono::seconds(0));
    EXPECT_TRUE(log.Has("Fetching data..."));
    ASSERT_TRUE(remote.Finish());
    Frames(2);
    EXPECT_EQ(remote.calls, (std::vector<std::string>{"defaults", "fetch", "activate"}));
    // The server's fromIAPAD is true and has been fetched, but the status reads the active values,
    // which are still the defaults. The platform changes only once the activation is finished.
    EXPECT_EQ(utility->Status()->getPlatform(), "Organic");  // fetched, not yet in effect
    ASSERT_TRUE(remote.Finish());
    Frames(2);
    EXPECT_EQ(utility->Status()->getPlatform(), "Google Ads");
    EXPECT_TRUE(log.Contains("Remote data loaded and ready for use. Last fetch time"));

    // Analytics is not ready: nothing goes out, however long it takes.
    Frames(2100);
    // The 2100 frames are 35 seconds of game time. The routine keeps waiting without giving up,
    // and two log lines over that time show that it does not write one each frame.
    EXPECT_FALSE(utility->Finished());
    EXPECT_TRUE(Direct().empty());
    EXPECT_EQ(log.Count("wait FirebaseInit"), 2);
    // The class is not stored while its event cannot be sent. If it were, a run ended here would
    // make the next start look like a later run, and the first report would be lost.
    EXPECT_EQ(engine::Preferences::GetInt(AttributionUtility::kOfferwallKey), 0);
    analytics_->Complete(platform::DependencyStatus::Available);
    Frames(2);
    EXPECT_TRUE(utility->Finished());
    EXPECT_TRUE(log.Has("platform : Google Ads, iaa: False, iap: True, offerwall: False"));
    // The preference was still absent when analytics became ready, so this counts as a first run
    // and the class goes out as offerwall_attribution and not as a change.
    EXPECT_EQ(Direct(), (std::vector<Sent>{{"attribution_platform", "Google Ads"},
                                           {"offerwall_attribution", "no"}}));
}

TEST_F(AttributionTest, AFetchThatEndsWithAnErrorIsLoggedAndTheRunGoesOn) {
    numgrid_test::FakeRemoteConfig& remote = remoteConfig();
    // The status is what the log line quotes, separately from the failure of the task itself,
    // which Finish(false) brings about below.
    remote.fetchStatus = FetchStatus::Pending;
    engine::LogCapture log;
    AttributionUtility* utility = AddUtility();
    Frames(2);
    ASSERT_TRUE(remote.Finish());  // defaults
    Frames(2);
    ASSERT_TRUE(remote.Finish(false));  // the fetch fails as a task
    Frames(3);
    EXPECT_TRUE(log.Has("FetchComplete was unsuccessful\nLastFetchStatus: Pending"));
    // A failed fetch ends the remote part, since there is nothing new to activate. The routine
    // still goes on to report the platform from what it has.
    EXPECT_EQ(remote.calls, (std::vector<std::string>{"defaults", "fetch"}));  // nothing activated
    EXPECT_TRUE(utility->Finished());
    EXPECT_EQ(Direct().front(), (Sent{"attribution_platform", "Organic"}));
}

TEST_F(AttributionTest, TheUpdateCallbackRunsOnceWhenTheValuesAreInEffect) {
    remoteConfig().answerAtOnce = true;
    // The routine runs over several frames and holds its own copy of this pointer, so the status
    // outlives the call that started it. The test keeps another copy to look at the callback
    // afterwards.
    auto status = std::make_shared<AttributionStatus>();
    int calls = 0;
    engine::StartRoutine(engine::RoutineRunner::Get().Host(), [status, &calls] {
        return status->UpdateAttributioDataAsync([&calls] { ++calls; });
    });
    Frames(10);
    EXPECT_EQ(calls, 1);
    // The callback is released after its run, so a later update cannot call it again through a
    // reference to a local that may be gone.
    EXPECT_FALSE(status->updateCallback);
}

TEST_F(AttributionTest, TheCampaignMarksBuyersAndViewers) {
    struct Case {
        std::string campaign;
        bool iap, iaa;
    };
    // With both flags at their default of false, the campaign name alone decides the answers in
    // the loop.
    remoteConfig().defaults = AttributionStatus::RemoteDefaults();
    // A buyer needs the mark with a space before it: "Spring IAP" and " IAP" match, "SpringIAP"
    // does not. The viewer answer is true for the three campaigns that have a name and false for
    // the empty one.
    for (const Case& c : {Case{"Spring IAP", true, true}, Case{"SpringIAP", false, true},
                          Case{"", false, false}, Case{" IAP", true, true}}) {
        AttributionStatus status;
        status.campaignName = c.campaign;
        EXPECT_EQ(status.isIAPUser(), c.iap) << c.campaign;
        EXPECT_EQ(status.isIAAUser(), c.iaa) << c.campaign;
    }
    remoteConfig().active = {{"fromIAPAD", "true"}, {"fromIAAAD", "true"}};
    // No campaign is set on this status, so the two flags are enough by themselves to make both
    // answers true.
    AttributionStatus flagged;
    EXPECT_TRUE(flagged.isIAPUser());
    EXPECT_TRUE(flagged.isIAAUser());
}

TEST(AttributionTextTest, FlagsAreStrictAndLowerCasingIgnoresTheLocale) {
    struct Case {
        const char* text;
        std::optional<bool> flag;
    };
    // Unreadable text gives no value, which is kept apart from a plain false. Case and surrounding
    // spaces count, so "True" and " true" are both unreadable, and the start-up cases then treat
    // such a flag as not set.
    for (Case c : {Case{"true", true}, Case{"false", false}, Case{"True", std::nullopt},
                   Case{"1", std::nullopt}, Case{"", std::nullopt}, Case{" true", std::nullopt},
                   Case{"yes", std::nullopt}})
        EXPECT_EQ(AttributionStatus::ParseFlag(c.text), c.flag) << c.text;
    EXPECT_EQ(AttributionStatus::LowerAscii("TapJoy IAP"), "tapjoy iap");
    // Only ASCII letters change: a dotted capital I stays as it is.
    EXPECT_EQ(AttributionStatus::LowerAscii("\xC4\xB0NSTALL"), "\xC4\xB0nstall");
}

TEST_F(AttributionTest, EveryReportedAttributionGoesToAnalyticsAndNoTokenIsLogged) {
    engine::LogCapture log;
    remoteConfig().answerAtOnce = true;
    attribution().attribution = platform::InstallAttribution{};
    attribution().attribution->network = "Tapjoy";
    AddUtility();
    const platform::ServiceSettings& settings = platform::ServiceSettings::Get();
    // The service is started as soon as the component is added, before the first frame, with the
    // token and environment taken from the settings.
    EXPECT_EQ(attribution().starts, 1);
    EXPECT_EQ(attribution().appToken, settings.attributionAppToken);
    EXPECT_EQ(attribution().environment, settings.attributionEnvironment);

    platform::InstallAttribution reported;
    reported.network = "Tapjoy";
    reported.campaign = "Spring IAP";
    // Calls the handler that the component registered with the service. The same report is sent
    // twice on purpose: repeats are not filtered, so two log lines and two events are expected.
    attribution().changed(reported);
    attribution().changed(reported);  // a change is reported again
    EXPECT_EQ(log.Count("attributionInit"), 2);
    int adjust = 0;
    for (const auto& e : analytics_->Events())
        if (e.name == "adjust_attribution") {
            ++adjust;
            // The parameters are checked by position, with the network second and the campaign
            // fourth, so a change in their order breaks this check.
            EXPECT_EQ(e.parameters.at(1).value, "Tapjoy");
            EXPECT_EQ(e.parameters.at(3).value, "Spring IAP");
        }
    EXPECT_EQ(adjust, 2);

    Frames(10);
    for (int total : AdjustEventHander::kMilestones) {
        AdjustEventHander::Instance().SentTotalWinMsg(total);
        AdjustEventTracker::LogWinCount(total);
    }
    // Six milestones go through two independent trackers, which makes twelve events. Both have to
    // send before the log is searched, or a token written while sending would go unnoticed.
    EXPECT_EQ(attribution().events.size(), 12u);
    std::vector<std::string_view> secrets{settings.attributionAppToken,
                                          settings.attributionEnvironment};
    for (auto t : settings.totalWinTokens) secrets.push_back(t);
    for (auto t : settings.winCountTokens) secrets.push_back(t);
    // The capture was opened before the component was added, so the search covers start-up, the
    // attribution reports and the milestone events alike.
    for (const auto& line : log.Lines())
        for (std::string_view secret : secrets)
            EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
}

// --- The total-win milestones ---

class MilestoneTest : public numgrid_test::GameWorld {
protected:
    using GameMode = equalitys::GameMode;
    using Mode = equalitys::Mode;

    // A won board of this way of play, as the win sequence reports it.
    void Win(GameMode mode) {
        // The total has to be read before the win is added. ReportWin compares it with the total
        // afterwards, and that is how it tells a win that raised the total from one that did not.
        int before = AdjustEventHander::TotalWinCount();
        StatisticsMgr::Instance().AddValue(mode, Mode::Simple, "TotalWin", 1);
        AdjustEventHander::Instance().ReportWin(before);
    }
    static std::string Token(size_t i) {
        return std::string(platform::ServiceSettings::Get().totalWinTokens[i]);
    }
};

TEST_F(MilestoneTest, EachMilestoneSendsItsOwnTokenAndNothingElseDoes) {
    struct Case {
        int total;
        int milestone;  // index of the milestone's token; -1 for none
    };
    // The totals around a milestone matter as much as the milestone itself. A total must equal it
    // exactly: 10 sends the first token, while 9 and 11 send nothing, so a total that jumps past a
    // milestone does not catch it up.
    for (Case c : {Case{0, -1}, Case{9, -1}, Case{10, 0}, Case{11, -1}, Case{20, 1}, Case{50, 2},
                   Case{119, -1}, Case{120, 3}, Case{250, 4}, Case{499, -1}, Case{500, 5},
                   Case{501, -1}, Case{-10, -1}}) {
        // All cases run in one world, and the sent events would otherwise pile up and spoil both
        // the empty check and the single-token check.
        attribution().events.clear();
        AdjustEventHander::Instance().SentTotalWinMsg(c.total);
        if (c.milestone < 0) {
            EXPECT_TRUE(attribution().events.empty()) << c.total;
        } else {
            EXPECT_EQ(attribution().Tokens(), std::vector<std::string>{Token(c.milestone)})
                << c.total;
            EXPECT_EQ(AdjustEventHander::Instance().adjustEvent->token, Token(c.milestone));
        }
    }
    // The six tokens are six different values of six lower-case letters and digits.
    std::set<std::string> distinct;
    for (size_t i = 0; i < 6; ++i) {
        std::string t = Token(i);
        distinct.insert(t);
        EXPECT_EQ(t.size(), 6u);
        for (char ch : t) EXPECT_TRUE((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9')) << t;
    }
    EXPECT_EQ(distinct.size(), 6u);
}

TEST_F(MilestoneTest, WinsThatRaiseTheTotalReachEachMilestoneOnceAndOtherWinsSendNothing) {
    // Relax, Master and daily wins count; walk the total from 0 to 500.
    const GameMode counted[] = {GameMode::Relax, GameMode::Master, GameMode::Daily};
    std::vector<int> sentAt;
    for (int i = 0; i < 500; ++i) {
        size_t before = attribution().events.size();
        // The three ways of play take turns, and each adds one, so after round i the total is i +
        // 1. Round 9 is a Relax win and reaches 10, the first milestone.
        Win(counted[i % 3]);
        if (attribution().events.size() != before)
            sentAt.push_back(AdjustEventHander::TotalWinCount());
        // A mode-selection win at the same total sends nothing, milestone or not.
        Win(GameMode::ModeSelect);
    }
    EXPECT_EQ(AdjustEventHander::TotalWinCount(), 500);
    EXPECT_EQ(sentAt, (std::vector<int>{10, 20, 50, 120, 250, 500}));
    std::vector<std::string> tokens;
    for (size_t i = 0; i < 6; ++i) tokens.push_back(Token(i));
    // The list above is filled before the mode-selection win of the same round, so it cannot show
    // a token sent by that win. Comparing all the tokens does: an extra one would make this list
    // longer than six.
    EXPECT_EQ(attribution().Tokens(), tokens);
}

TEST_F(MilestoneTest, AModeSelectWinAtTenSendsNothingWhileTheCallItselfSendsAgain) {
    // These add up to 9, so the Relax win makes 10 and sends the first token. The mode-selection
    // win leaves the total at 10, and because it did not rise, nothing is sent again.
    DataMgr::Instance().NormalTotalWins = {4, 3, 1, 1};
    Win(GameMode::Relax);
    EXPECT_EQ(attribution().Tokens(), std::vector<std::string>{Token(0)});
    Win(GameMode::ModeSelect);
    EXPECT_EQ(attribution().events.size(), 1u);
    // Called with a milestone total, the operation itself sends again: it keeps no memory.
    AdjustEventHander::Instance().SentTotalWinMsg(10);
    EXPECT_EQ(attribution().events.size(), 2u);
}

TEST_F(MilestoneTest, TheSecondTrackerUsesItsOwnTokens) {
    const auto& own = platform::ServiceSettings::Get().winCountTokens;
    EXPECT_EQ(AdjustEventTracker::winLimit, (std::set<int>{10, 20, 50, 120, 250, 500}));
    // Only 10, 250 and 500 are in the set, which gives the first, fifth and sixth tokens. 1000
    // lies beyond the last limit and sends nothing.
    for (int count : {9, 10, 11, 250, 500, 1000}) AdjustEventTracker::LogWinCount(count);
    EXPECT_EQ(
        attribution().Tokens(),
        (std::vector<std::string>{std::string(own[0]), std::string(own[4]), std::string(own[5])}));
    // The two trackers share their limits but not their tokens, so mixing up the two lists in the
    // settings would show here.
    for (size_t i = 0; i < 6; ++i) EXPECT_NE(own[i], Token(i));
}

}  // namespace
