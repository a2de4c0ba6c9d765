// The desktop analytics service: one JSON line per event, in parameter order,
// and a dependency check that fails when the record cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>

#include "engine/core/UserData.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/analytics/DesktopAnalytics.h"

namespace fs = std::filesystem;
using platform::DependencyStatus;

namespace {

std::vector<nlohmann::ordered_json> Lines(const fs::path& file) {
    std::vector<nlohmann::ordered_json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        out.push_back(nlohmann::ordered_json::parse(line));
    return out;
}

DependencyStatus Check(platform::DesktopAnalytics& service) {
    std::promise<DependencyStatus> status;
    service.CheckDependenciesAsync([&](DependencyStatus s) { status.set_value(s); });
    return status.get_future().get();
}

}  // namespace

TEST(DesktopAnalyticsTest, EachEventIsOneJsonLineWithItsParametersInOrder) {
    fs::path file = engine::UserData::Folder() / "analytics-order.jsonl";
    fs::remove(file);
    platform::DesktopAnalytics service(file);
    EXPECT_EQ(Check(service), DependencyStatus::Available);
    service.LogEvent("try_inter_play", {{"result", "no_ads"}, {"where", "home"}});
    service.LogEvent("guide_start", {});
    service.SetUserProperty("arm", "S");

    auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "try_inter_play");
    EXPECT_EQ(lines[0]["params"].dump(), R"({"result":"no_ads","where":"home"})");
    EXPECT_TRUE(lines[0].contains("time"));
    EXPECT_EQ(lines[1]["params"].dump(), "{}");
    EXPECT_EQ(lines[2]["userProperty"], "arm");
    EXPECT_EQ(lines[2]["value"], "S");
}

TEST(DesktopAnalyticsTest, AnUnwritableRecordFailsTheDependencyCheck) {
    platform::DesktopAnalytics service(engine::UserData::Folder() / "no-such-folder" / "a.jsonl");
    EXPECT_EQ(Check(service), DependencyStatus::UnavailableMissing);
    service.LogEvent("guide_start", {});  // logged as a warning, never thrown
}

TEST(DesktopAnalyticsTest, TheDefaultRecordLivesInTheUserDataFolder) {
    platform::DesktopAnalytics service;
    EXPECT_EQ(service.File(), engine::UserData::Folder() / "analytics.jsonl");
}

TEST(DesktopAnalyticsTest, ReplacingTheServiceWaitsForItsCheckWhichMayAnswerThroughTheCurrentOne) {
    // The game's answer to the check logs through whichever service is current.
    // The service is in place before its check starts, as at the game's start:
    // an answer that came first would otherwise go to the service it replaces,
    // which goes while the answer uses it.
    auto owned = std::make_unique<platform::DesktopAnalytics>(engine::UserData::Folder() /
                                                              "analytics-replaced.jsonl");
    platform::DesktopAnalytics& service = *owned;
    platform::AnalyticsService::SetCurrent(std::move(owned));
    bool answered = false;
    service.CheckDependenciesAsync([&](DependencyStatus) {
        platform::AnalyticsService::Current().SetUserProperty("checked", "yes");
        answered = true;
    });
    platform::AnalyticsService::SetCurrent(nullptr);
    EXPECT_TRUE(answered) << "the check ended with the service it belonged to";
}
