// Taking the game down: a platform service's thread that is still at work
// finishes first, while the data folder and the managers its answer reaches
// are still there (a short run, a script that fails at once, ends that way).
#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <sstream>
#include <thread>

#include "game/boot/GameBoot.h"
#include "game/services/FirebaseManager.h"
#include "platform/analytics/AnalyticsService.h"
#include "tests/support/World.h"

namespace {

using Brakit::Firebase::FirebaseManager;

// An analytics service whose dependency check answers on a thread of its
// own, and only once the service is being taken down: the slowest check.
class LateCheck : public platform::AnalyticsService {
public:
    explicit LateCheck(bool& gone) : gone_(gone) {}
    ~LateCheck() override {
        going_.set_value();
        if (thread_.joinable()) thread_.join();
        gone_ = true;
    }
    void CheckDependenciesAsync(std::function<void(platform::DependencyStatus)> done) override {
        thread_ = std::thread([done = std::move(done), going = going_.get_future()] {
            going.wait();
            done(platform::DependencyStatus::Available);
        });
    }
    void LogEvent(const std::string&, const std::vector<platform::AnalyticsParameter>&) override {}
    void SetUserProperty(const std::string&, const std::string&) override {}

private:
    bool& gone_;
    std::promise<void> going_;
    std::thread thread_;
};

class GameStopTest : public numgrid_test::GameWorld {};

TEST_F(GameStopTest, TheAnalyticsCheckEndsBeforeTheGameIsDownAndTheQueuedEventsGoOut) {
    UseDesktopAnalytics();
    bool gone = false;
    platform::AnalyticsService::SetCurrent(std::make_unique<LateCheck>(gone));
    FirebaseManager::I().Init(false);
    FirebaseManager::LogEvent("guide_start", {});
    ASSERT_EQ(FirebaseManager::I().QueuedCount(), 1u);

    StopGame();
    EXPECT_TRUE(gone) << "the check's thread outlived the game";
    // Its answer came while the service went; the queue went out through the
    // desktop service, the one in place after the stop.
    EXPECT_TRUE(FirebaseManager::I().IsInitialized());
    std::ifstream in(DataFolder() / "analytics.jsonl");
    std::stringstream record;
    record << in.rdbuf();
    EXPECT_NE(record.str().find("\"event\":\"guide_start\""), std::string::npos) << record.str();
}

}  // namespace
