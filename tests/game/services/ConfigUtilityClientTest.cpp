// The client over the advertising SDK: start-up and readiness, the blocking
// queries' limits, and the guards while the SDK's objects do not exist.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/Log.h"
#include "game/services/GoogleOpenAds.h"
#include "tests/game/services/AdFixture.h"

using ConfigUtility::ConfigUtilityClient;

namespace {
// An empty component, since `initialize` wants a host component and the tests need none of its
// behaviour.
class Host : public engine::Component {};
}  // namespace

// GoogleTest builds a new fixture object for each test, so `host` and `readyCalls` begin empty. A
// test that loops over cases inside one body has to reset `readyCalls` itself.
class ConfigUtilityClientTest : public AdFixture {
protected:
    // A client started on a fresh host; the frames it took to be ready.
    int StartClient(ConfigUtilityClient& client, int limit = 600) {
        host = engine::CreateObject("AdHost")->AddComponent<Host>();
        // The callback captures the fixture, which outlives a client declared in a test body. It
        // counts rather than sets a flag, so a second readiness report would show up as 2.
        client.initialize(host, [this] { ++readyCalls; });
        int frames = 0;
        // `readyCalls` must be 0 on entry, or no frame runs and the result is 0. The limit turns a
        // client that never becomes ready into a failed expectation instead of a hang.
        while (readyCalls == 0 && frames < limit) {
            Frame();
            ++frames;
        }
        return frames;
    }
    Host* host = nullptr;
    int readyCalls = 0;
};

// Each row brackets the moment of readiness. When mediation reports, it must come within 0.2 s,
// whether or not an update is expected. When mediation stays silent, readiness is forced: near 3 s
// with no update expected, near 6 s with one.
TEST_F(ConfigUtilityClientTest, ReadinessWaitsForSetUpAndMediationOrForcesItInTime) {
    struct Case {
        const char* what;
        bool updateExpected;
        bool mediation;
        float readyBy;  // seconds after initialize, at the latest
        float notBefore;
        int setUpEntries;  // "Enter initialAdManager" lines
    };
    const std::vector<Case> cases = {
        {"no update expected", false, true, 0.2f, 0, 1},
        {"the update arrives at once", true, true, 0.2f, 0, 1},
        {"mediation never reports", false, false, 3.1f, 2.9f, 1},
        {"mediation never reports, update expected", true, false, 6.1f, 5.9f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // GoogleTest calls these two only around the whole body, so each row renews the SDK by
        // hand. The script is edited after SetUp and before the client exists, so that start-up
        // already sees it. The closing TearDown then matches the last SetUp.
        TearDown();
        SetUp();
        sdk->EditScript([&](platform::TestAdScript& s) {
            s.configUpdateExpected = c.updateExpected;
            s.reportMediation = c.mediation;
        });
        // Left at 1 from the previous row, this would end StartClient's loop at once and report 0
        // seconds.
        readyCalls = 0;
        engine::LogCapture log;
        ConfigUtilityClient client(sdk);
        float seconds = StartClient(client) * kFrame;
        EXPECT_EQ(readyCalls, 1);
        EXPECT_LE(seconds, c.readyBy);
        EXPECT_GE(seconds, c.notBefore);
        EXPECT_TRUE(client.AdCreatingFinished());
        EXPECT_TRUE(client.MaxFinished());
        // Comparing with the row's flags checks both directions: the timeout line must appear when
        // mediation is silent and be absent when it reports. The next check does the same for the
        // update callback.
        EXPECT_EQ(log.Has("final timeout for wait initialAdManager"), !c.mediation);
        EXPECT_EQ(log.Has("call initial Admanager in callback"), c.updateExpected);
        // A second set-up attempt only logs its entry.
        Advance(4);
        // Counted only after the extra four seconds, so a late attempt is included. The last row
        // expects two entries, yet readiness must still have been reported once.
        EXPECT_EQ(log.Count("Enter initialAdManager"), c.setUpEntries);
        EXPECT_EQ(readyCalls, 1);
    }
}

// With the UI thread and mediation both silent, start-up can end only through the time limit,
// while the SDK's objects are still unmade. Calls made in that state have to return quietly.
TEST_F(ConfigUtilityClientTest, ForcedReadinessBeforeTheObjectsExistStaysSilent) {
    sdk->EditScript([](platform::TestAdScript& s) {
        s.uiThreadAnswers = false;
        s.reportMediation = false;
    });
    engine::LogCapture log;
    ConfigUtilityClient client(sdk);
    StartClient(client);
    ASSERT_EQ(readyCalls, 1);
    client.ShowBanner(0, ConfigUtility::BannerPosition::Bottom);
    client.LoadInterstitial();
    // Real time is measured because a query that really blocked would hold this thread for about
    // two seconds. Staying under 500 ms shows that it returned without waiting.
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(client.IsInterstitialLoaded(0));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));

    // The UI thread has to answer again before Drain can finish the held work. The late creation
    // is logged during that work, so the log is checked after it.
    sdk->EditScript([](platform::TestAdScript& s) { s.uiThreadAnswers = true; });
    ASSERT_TRUE(sdk->Drain());
    EXPECT_TRUE(log.Contains("made after the start-up limit"));
}

// Initialization is done by hand here because StartClient would run frames until the client is
// ready. No frame runs between `initialize` and the queries, so set-up has not happened yet.
TEST_F(ConfigUtilityClientTest, QueriesBeforeSetUpAnswerFalseWithoutWaiting) {
    ConfigUtilityClient client(sdk);
    host = engine::CreateObject("AdHost")->AddComponent<Host>();
    engine::LogCapture log;
    client.initialize(host, [] {});
    EXPECT_FALSE(client.IsInterstitialLoaded(0));
    EXPECT_FALSE(client.ShowInterstitial(0));
    EXPECT_TRUE(log.Has("initial error"));
    EXPECT_FALSE(client.IsRewardLoaded());
    EXPECT_FALSE(client.ShowRewardAd());
    EXPECT_FALSE(client.IsBannerLoaded());
    // Deliberately called after `initialize`: the preferred size belongs before it, and a late
    // call has to be logged.
    client.SetPreferedBannerSize(ConfigUtility::BannerSize::Banner_Smart);
    EXPECT_TRUE(
        log.Has("SetPreferedBannerSize should called before ConfigUtilityClient.initialize()"));
}

TEST_F(ConfigUtilityClientTest, ABlockingQueryGivesUpAfterTwoSeconds) {
    ConfigUtilityClient client(sdk);
    StartClient(client);
    // Shows that an interstitial is loaded, so the later false can come only from the silent UI
    // thread and not from a missing ad.
    ASSERT_TRUE(client.IsInterstitialLoaded(0));
    sdk->EditScript([](platform::TestAdScript& s) { s.uiThreadAnswers = false; });
    engine::LogCapture log;
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(client.IsInterstitialLoaded(0));
    // The lower bound sits 100 ms under the two-second limit to leave room for timer tolerance.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1900));
    EXPECT_TRUE(log.Contains("IsInterstitialLoaded: no answer from the UI thread within 2 s"));

    // The timed forms give up the same way, and answer on the game thread.
    std::optional<bool> answer;
    client.IsRewardLoadedCo([&](bool a) { answer = a; });
    // At most 200 ticks, so a lost callback fails the next check instead of hanging. An empty
    // optional does not equal false, so silence cannot pass for an answer.
    for (int i = 0; i < 200 && !answer; ++i) engine::Engine::Get().Tick(kFrame);
    EXPECT_EQ(answer, false);
    sdk->EditScript([](platform::TestAdScript& s) { s.uiThreadAnswers = true; });
}

// Waiting on the UI thread for work that the same thread must run could never succeed, so the
// client has to refuse such a query at once.
TEST_F(ConfigUtilityClientTest, AQueryMadeOnTheUiThreadAnswersFalseAtOnce) {
    ConfigUtilityClient client(sdk);
    StartClient(client);
    engine::LogCapture log;
    std::optional<bool> answer;
    // `answer` is written on the UI thread and read here only after Drain succeeds. If the task
    // never ran, it would stay empty and differ from false.
    sdk->RunOnUiThread([&] { answer = client.IsInterstitialLoaded(0); });
    ASSERT_TRUE(sdk->Drain(1.0));
    EXPECT_EQ(answer, false);
    EXPECT_TRUE(log.Contains("called on the UI thread"));
}

TEST_F(ConfigUtilityClientTest, TimedFormsAnswerOnTheGameThread) {
    ConfigUtilityClient client(sdk);
    StartClient(client);
    std::vector<bool> answers;
    client.IsInterstitialLoadedCo(0, [&](bool a) { answers.push_back(a); });
    client.IsRewardLoadedCo([&](bool a) { answers.push_back(a); });
    // Still empty straight after both requests: the callbacks must not run inside the calls, but
    // arrive while frames are stepped.
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(StepUntil([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
}

TEST_F(ConfigUtilityClientTest, AppOpenFormsWithoutAnObjectAnswerFalse) {
    host = engine::CreateObject("AdHost")->AddComponent<Host>();
    ConfigUtility::GoogleOpenAds open(*sdk, "unit", host);
    // Cleared by hand to reach the guards. Both callbacks must then have run by the final check
    // although no frame is stepped, and `fetchAd` merely has to return.
    open.googleOpenAds = nullptr;
    std::vector<bool> answers;
    open.showAdIfAvailable([&](bool a) { answers.push_back(a); });
    open.isAdAvailable([&](bool a) { answers.push_back(a); });
    open.fetchAd();
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
}

TEST_F(ConfigUtilityClientTest, LocalConfigurationListsBothNetworksPerKind) {
    ConfigUtilityClient client(sdk);
    const auto& ids = platform::AdUnitSettings::Get();
    // The text is compared exactly, so key order and spacing count. In each kind "max" comes
    // before "google", and only the banner entries carry "valid". The ids are read from the same
    // settings as the client's, so changing an id does not break the test.
    std::string expected =
        R"({"ad":{"banner":{"type":"priority","ad":[{"type":"max","id":")" +
        std::string(ids.maxbanner) + R"(","valid":30},{"type":"google","id":")" +
        std::string(ids.admobbanner) +
        R"(","valid":30}]},"inter":{"type":"priority","ad":[{"type":"max","id":")" +
        std::string(ids.maxinter) + R"("},{"type":"google","id":")" + std::string(ids.admobinter) +
        R"("}]},"_rewarded":{"type":"priority","ad":[{"type":"max","id":")" +
        std::string(ids.maxreward) + R"("},{"type":"google","id":")" +
        std::string(ids.admobreward) + R"("}]}}})";
    EXPECT_EQ(client.getLocalConfig(), expected);
}

TEST_F(ConfigUtilityClientTest, RemoteValuesFallBackToTheirDefaults) {
    struct Case {
        std::map<std::string, std::string> config;
        bool bannerIsGame, interIsGame;
        int bannerst, interst;
    };
    // A missing or non-numeric `game_or_day` gives 30 and 15 and ignores the other values: with
    // "day", a `bannerst` of "5" still yields 30. Once it is a number, each interval falls back to
    // 3 on its own, so "12" is taken while "x" becomes 3.
    const std::vector<Case> cases = {
        {{}, true, true, 30, 15},
        {{{"game_or_day", "3"}}, false, false, 3, 3},
        {{{"game_or_day", "1"}, {"bannerst", "12"}, {"interst", "x"}}, true, false, 12, 3},
        {{{"game_or_day", "day"}, {"bannerst", "5"}}, true, true, 30, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.config));
        TearDown();
        SetUp();
        // The values have to be in the script before StartAds, because the manager is inspected
        // straight after it starts.
        sdk->EditScript([&](platform::TestAdScript& s) { s.config = c.config; });
        AdCtrl& ctrl = StartAds(0);
        AdManager* m = ctrl.adMgr();
        EXPECT_EQ(m->bannerIsGame, c.bannerIsGame);
        EXPECT_EQ(m->interIsGame, c.interIsGame);
        EXPECT_EQ(m->bannerst, c.bannerst);
        EXPECT_EQ(m->interst, c.interst);
    }
}

TEST_F(ConfigUtilityClientTest, TheConfigurationIsLoggedOnceAtDebugLevel) {
    sdk->EditScript([](platform::TestAdScript& s) {
        s.config = {{"game_or_day", "2"}, {"interst", "7"}};
    });
    engine::LogCapture log;
    AdManager* m = StartAds(0).adMgr();
    m->RefreshConfig();  // an update that changes nothing
    // Collects the lines anew at each call and filters by prefix, so other log output does not
    // disturb the counts.
    auto said = [&log] {
        std::vector<engine::LogCapture::Line> lines;
        for (const auto& line : log.Lines())
            if (line.text.starts_with("Advertising configuration")) lines.push_back(line);
        return lines;
    };
    // An assertion rather than an expectation, since the checks below index the first line.
    // `bannerst` was not configured, so that line shows its fallback of 3.
    ASSERT_EQ(said().size(), 1u);
    EXPECT_EQ(said()[0].level, engine::LogLevel::Debug);
    EXPECT_EQ(said()[0].text,
              "Advertising configuration: game_or_day \"2\"; banner by days, bannerst 3; "
              "interstitial by games, interst 7");
    // A changed configuration is said again.
    sdk->EditScript([](platform::TestAdScript& s) { s.config["interst"] = "9"; });
    m->RefreshConfig();
    // The capture still holds the first line, so one new announcement makes two.
    EXPECT_EQ(said().size(), 2u);
}
