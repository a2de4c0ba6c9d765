// The analytics vocabulary: each operation's event name and parameters, the
// queue before the service is ready, and the debug log.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/Log.h"
#include "game/services/FirebaseManager.h"
#include "game/services/FirebaseUtils.h"
#include "tests/support/World.h"

using Brakit::Firebase::FirebaseManager;
using equalitys::GameMode;
using equalitys::Mode;
using Params = std::vector<std::pair<std::string, std::string>>;

namespace {

using numgrid_test::FakeAnalytics;
using numgrid_test::InstallFakeAnalytics;

// Turns the sent parameters into plain pairs that compare with `==`. Order is kept, so a test also
// fails when the right parameters go out in the wrong order.
Params ParamsOf(const FakeAnalytics::Sent& s) {
    Params p;
    for (const auto& a : s.parameters) p.emplace_back(a.name, a.value);
    return p;
}

// One row of the table. `send` is a closure because the operations take different arguments;
// `name` and `params` are exactly what the service must receive from it.
struct EventCase {
    const char* what;
    std::function<void()> send;
    std::string name;
    Params params;
};

}  // namespace

// For tests that need events to go straight through: the fake is installed with its dependency
// check already passed, so nothing is left waiting in the queue.
class FirebaseUtilsTest : public numgrid_test::GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        fake = &InstallFakeAnalytics();
    }
    // Empties the service slot so that later tests cannot send to this fake. `fake` must not be
    // used afterwards.
    void TearDown() override { platform::AnalyticsService::SetCurrent(nullptr); }
    // Not owned: InstallFakeAnalytics moves the object into the service slot and returns only a
    // reference.
    FakeAnalytics* fake = nullptr;
};

// The rows fix how arguments become text. Starting or passing a game adds the level for Relax and
// Master, but drops it for Daily, EndLess and ModeSelect. ModeSelect sends the difficulty as its
// mode, so Difficult gives "difficult". Puzzle events carry their number in the name instead: 50
// gives "puzzle_enter_50".
TEST_F(FirebaseUtilsTest, EachOperationSendsItsNameAndParameters) {
    using F = FirebaseUtils;
    // Every field has a different value, so two swapped parameters would be noticed. The cost 1.5
    // is exact in binary and has to appear as plain "1.5".
    AttributionRecord full{"device-1234", "net",  "grp", "camp", "cre", "click",
                           "tname",       "ttok", "cpi", 1.5,    "USD", "fbref"};
    // Several codes share a result. For TryInter, 0 is a success and 2 the pacing limit, while 4
    // and the unlisted 7 both give "no_ads". For the experiment level, 0 gives S, and both 1 and 2
    // give A.
    const std::vector<EventCase> cases = {
        {"guide start", [] { F::GuideStart(); }, "guide_start", {}},
        {"guide step", [] { F::GuideComplete(1, 2); }, "guide_1_2_complete", {}},
        {"guide skip", [] { F::GuideSkip(2, 1); }, "guide_2_1_skip", {}},
        {"daily start",
         [] { F::GameStartEvent(GameMode::Daily, Mode::Expert, 4); },
         "game_start",
         {{"mode", "daily"}}},
        {"relax start",
         [] { F::GameStartEvent(GameMode::Relax, Mode::Simple, 3); },
         "game_start",
         {{"mode", "relax"}, {"level", "3"}}},
        {"mode select",
         [] { F::GameStartEvent(GameMode::ModeSelect, Mode::Difficult, 9); },
         "game_start",
         {{"mode", "difficult"}}},
        {"endless pass",
         [] { F::GamePassEvent(GameMode::EndLess, Mode::Simple, 2); },
         "game_pass",
         {{"mode", "endLess"}}},
        {"master pass",
         [] { F::GamePassEvent(GameMode::Master, Mode::Simple, 7); },
         "game_pass",
         {{"mode", "master"}, {"level", "7"}}},
        {"puzzle enter",
         [] { F::PuzzleEnter(50, GameMode::Relax, Mode::Simple); },
         "puzzle_enter_50",
         {{"mode", "relax"}}},
        {"puzzle half",
         [] { F::PuzzleHalf(1, GameMode::Master, Mode::Simple); },
         "puzzle_half_1",
         {{"mode", "master"}}},
        {"puzzle done",
         [] { F::PuzzleDone(12, GameMode::Relax, Mode::Simple); },
         "puzzle_done_12",
         {{"mode", "relax"}}},
        {"hint",
         [] {
             // Hint, restart and return send the level whatever the mode, unlike the start event.
             F::HintOrRestartButtomEvent(F::PlayButtomMode::hint, GameMode::Novice, Mode::Simple,
                                         12);
         },
         "hint",
         {{"mode", "novice"}, {"level", "12"}}},
        {"restart",
         [] {
             // ModeSelect with level 5 sends both "ordinary" and "5"; a start event in the same
             // mode would leave the level out.
             F::HintOrRestartButtomEvent(F::PlayButtomMode::restart, GameMode::ModeSelect,
                                         Mode::Ordinary, 5);
         },
         "restart",
         {{"mode", "ordinary"}, {"level", "5"}}},
        {"cancel",
         [] {
             // Takes no level, so the mode is the only parameter.
             F::SortOrCancelButtomEvent(F::PlayButtomMode::cancel, GameMode::Daily, Mode::Simple);
         },
         "cancel",
         {{"mode", "daily"}}},
        {"return",
         [] { F::GameReturnEvent(GameMode::ModeSelect, Mode::Expert, 12); },
         "return",
         {{"mode", "expert"}, {"level", "12"}}},
        {"timer off", [] { F::SettingButtomEvent("timer", false); }, "timer", {{"state", "off"}}},
        {"language",
         [] { F::SettingButtomEvent("language", true); },
         "language",
         {{"state", "on"}}},
        {"inter",
         [] { F::AdEvent(F::AdMode::inter, F::AdSpcae::endless_finish); },
         "inter",
         {{"where", "endless_finish"}}},
        {"reward",
         [] { F::AdEvent(F::AdMode::reward, F::AdSpcae::coins_get); },
         "reward",
         {{"where", "coins_get"}}},
        {"inter success",
         [] { F::TryInter(0, F::AdSpcae::restart); },
         "try_inter_play",
         {{"result", "success"}, {"where", "restart"}}},
        {"inter pacing",
         [] { F::TryInter(2, F::AdSpcae::daily_start); },
         "try_inter_play",
         {{"result", "strategy2_limit"}, {"where", "daily_start"}}},
        {"inter none",
         [] { F::TryInter(4, F::AdSpcae::win); },
         "try_inter_play",
         {{"result", "no_ads"}, {"where", "win"}}},
        {"inter odd code",
         [] { F::TryInter(7, F::AdSpcae::home); },
         "try_inter_play",
         {{"result", "no_ads"}, {"where", "home"}}},
        {"reward none", [] { F::TryReward(false); }, "try_reward_play", {{"result", "no_ads"}}},
        {"exp S", [] { F::SendExpLevel(0); }, "exp_level_S", {}},
        {"exp A inter", [] { F::SendExpLevelInter(1); }, "exp_level_A_inter", {}},
        {"exp S reward", [] { F::SendExpLevelReward(0); }, "exp_level_S_reward", {}},
        {"exp A game", [] { F::SendExpLevelEnd(2); }, "exp_level_A_game", {}},
        {"attribution",
         [full] { F::AdjustMsg(full); },
         "adjust_attribution",
         {{"Parm_1", "device-1234"},
          {"Parm_2", "net"},
          {"Parm_3", "grp"},
          {"Parm_4", "camp"},
          {"Parm_5", "cre"},
          {"Parm_6", "click"},
          {"Parm_7", "tname"},
          {"Parm_8", "ttok"},
          {"Parm_9", "cpi"},
          {"Parm_10", "1.5"},
          {"Parm_11", "USD"},
          {"Parm_12", "fbref"}}},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The fake keeps the events of earlier rows, so each row measures growth from here rather
        // than an absolute count.
        size_t before = fake->Events().size();
        c.send();
        auto events = fake->Events();
        // Exactly one event per call. This must stop the test on failure, because `back()` would
        // otherwise be the previous row's event, or nothing at all in the first row.
        ASSERT_EQ(events.size(), before + 1);
        EXPECT_EQ(events.back().name, c.name);
        EXPECT_EQ(ParamsOf(events.back()), c.params);
    }
}

// A record with no cost must send an empty tenth value, neither "0" nor a gap. Leaving it out
// would shift the later parameters and break the count of 12.
TEST_F(FirebaseUtilsTest, AbsentCostStillSendsEveryParameter) {
    FirebaseUtils::AdjustMsg(AttributionRecord{});
    auto events = fake->Events();
    ASSERT_EQ(events.size(), 1u);
    // Has to hold before index 9, the tenth parameter, is read below.
    ASSERT_EQ(events[0].parameters.size(), 12u);
    EXPECT_EQ(events[0].parameters[9].name, "Parm_10");
    EXPECT_EQ(events[0].parameters[9].value, "");
}

// The log shows the event name and then one "name:value" line per parameter, even for empty
// values. Only the last four characters of the device id stay readable: "abcdef123456" has twelve,
// so eight become stars and "3456" remains.
TEST_F(FirebaseUtilsTest, DebugLogListsParametersAndMasksTheDeviceId) {
    engine::LogCapture log;
    FirebaseUtils::GuideStart();
    AttributionRecord a;
    a.adid = "abcdef123456";
    a.trackerToken = "tok";
    FirebaseUtils::AdjustMsg(a);
    EXPECT_TRUE(log.Has("guide_start\n"));
    EXPECT_TRUE(log.Contains("adjust_attribution\nParm_1:********3456\nParm_2:\n"));
    // Searches the whole capture, so the start of the id may not leak through another line either.
    EXPECT_FALSE(log.Contains("abcdef"));
    // The service itself gets the id whole.
    EXPECT_EQ(fake->Events().back().parameters[0].value, "abcdef123456");
}

// Installs no fake of its own, because each test needs one whose check is still pending. Each test
// therefore also empties the service slot at its end.
class FirebaseQueueTest : public numgrid_test::GameWorld {};

TEST_F(FirebaseQueueTest, EventsWaitForReadinessAndGoOutOnceInOrder) {
    FakeAnalytics& fake = InstallFakeAnalytics(/*ready=*/false);
    engine::LogCapture log;
    FirebaseUtils::GuideStart();
    FirebaseUtils::TryReward(true);
    // User properties share the queue with events, which is why this one counts towards the three
    // and must come out last.
    Brakit::Firebase::FirebaseManager::SetUserProperty("arm", "S");
    EXPECT_TRUE(fake.Events().empty());
    EXPECT_EQ(FirebaseManager::I().QueuedCount(), 3u);
    EXPECT_FALSE(log.Contains("guide_start"));  // logged when sent, not when queued

    // Complete runs the stored callback on this thread, so the queue has been flushed when it
    // returns and the results can be read without waiting.
    fake.Complete(platform::DependencyStatus::Available);
    EXPECT_EQ(fake.Names(),
              (std::vector<std::string>{"guide_start", "try_reward_play", "property:arm"}));
    EXPECT_TRUE(log.Has("guide_start\n"));
    EXPECT_EQ(FirebaseManager::I().QueuedCount(), 0u);

    // Sent after readiness, so it must reach the service directly instead of staying in the queue.
    FirebaseUtils::GuideSkip(1, 1);
    EXPECT_EQ(fake.Names().back(), "guide_1_1_skip");
    platform::AnalyticsService::SetCurrent(nullptr);
}

// Sends from a second thread while this one flushes the queue. Whatever the timing, all 2200
// events must arrive once, with the 200 queued ones first.
TEST_F(FirebaseQueueTest, ASecondThreadLoggingDuringTheFlushLosesAndDoublesNothing) {
    FakeAnalytics& fake = InstallFakeAnalytics(/*ready=*/false);
    constexpr int kQueued = 200;
    constexpr int kConcurrent = 2000;
    for (int i = 0; i < kQueued; ++i) FirebaseUtils::PuzzleEnter(i, GameMode::Relax, Mode::Simple);

    // Holds the second thread back until the flush is about to begin, so that the two are likely
    // to overlap. Otherwise it could finish its sends while everything was still being queued.
    std::atomic<bool> go{false};
    std::thread other([&] {
        while (!go) std::this_thread::yield();
        for (int i = 0; i < kConcurrent; ++i)
            FirebaseUtils::PuzzleDone(i, GameMode::Relax, Mode::Simple);
    });
    go = true;
    fake.Complete(platform::DependencyStatus::Available);
    // Joined before the names are read, since the second thread may still be sending after the
    // flush has ended.
    other.join();

    std::vector<std::string> names = fake.Names();
    // Guards the indexing below and catches both faults at once: a lost event makes the total
    // smaller, a doubled one makes it larger.
    ASSERT_EQ(names.size(), static_cast<size_t>(kQueued + kConcurrent));
    for (int i = 0; i < kQueued; ++i) EXPECT_EQ(names[i], "puzzle_enter_" + std::to_string(i));
    // Counts the second thread's events from 0. Position 200 must hold "puzzle_done_0", so a
    // concurrent event may neither overtake the queue nor swap with its neighbour.
    int next = 0;
    for (size_t i = kQueued; i < names.size(); ++i)
        ASSERT_EQ(names[i], "puzzle_done_" + std::to_string(next++));
    platform::AnalyticsService::SetCurrent(nullptr);
}

// A failed check must not flush or discard anything. One event is queued before the failure and
// one after it, which makes the two expected at the end.
TEST_F(FirebaseQueueTest, AFailedCheckLogsTheStatusAndKeepsEverythingQueued) {
    FakeAnalytics& fake = InstallFakeAnalytics(/*ready=*/false);
    engine::LogCapture log;
    FirebaseUtils::GuideStart();
    fake.Complete(platform::DependencyStatus::UnavailableMissing);
    FirebaseUtils::GuideStart();
    // The status has to be logged by name, so that the log tells why nothing is being sent.
    EXPECT_TRUE(log.Contains("UnavailableMissing"));
    EXPECT_TRUE(fake.Events().empty());
    EXPECT_FALSE(FirebaseManager::I().IsInitialized());
    EXPECT_EQ(FirebaseManager::I().QueuedCount(), 2u);
    platform::AnalyticsService::SetCurrent(nullptr);
}
