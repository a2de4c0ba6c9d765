// The desktop stand-ins of the phone's attribution, remote configuration and
// review services: what they answer from the developer's files in the data
// folder, and what they record there.
#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "platform/attribution/DesktopAttribution.h"
#include "platform/remoteconfig/DesktopRemoteConfig.h"
#include "platform/review/DesktopInAppReview.h"
#include "tests/support/World.h"

namespace {

namespace fs = std::filesystem;

class DesktopServicesTest : public numgrid_test::GameWorld {
protected:
    // Replaces the whole file, and closes it before returning, so a service called next reads the
    // full text.
    void Write(const char* name, const std::string& text) {
        std::ofstream(DataFolder() / name, std::ios::binary) << text;
    }
    // Parses a record of one JSON value per line. A missing file gives an empty list, and a line
    // that does not parse throws and so fails the test.
    std::vector<nlohmann::json> Lines(const char* name) {
        std::vector<nlohmann::json> out;
        std::ifstream in(DataFolder() / name);
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    // Runs one asynchronous call and waits for its answer on this thread.
    template <typename Call>
    static bool Await(Call call) {
        // The promise may live on this stack because get() holds the function until the answer is
        // in. The call must answer exactly once: without an answer this waits forever, and a
        // second one would throw inside the callback.
        std::promise<bool> done;
        call([&done](bool ok) { done.set_value(ok); });
        return done.get_future().get();
    }
};

TEST_F(DesktopServicesTest, RemoteValuesComeFromTheDeveloperFileOnceActivated) {
    platform::DesktopRemoteConfig config;
    EXPECT_EQ(config.Info().lastFetchStatus, platform::FetchStatus::Pending);
    EXPECT_TRUE(Await([&](auto done) {
        config.SetDefaultsAsync({{"fromIAPAD", "false"}, {"fromIAAAD", "false"}}, done);
    }));
    // No file: the fetch succeeds with nothing, so the defaults hold.
    EXPECT_TRUE(Await([&](auto done) { config.FetchAsync(std::chrono::seconds(0), done); }));
    EXPECT_EQ(config.Info().lastFetchStatus, platform::FetchStatus::Success);
    EXPECT_EQ(config.Info().fetchTime, kNow);
    EXPECT_EQ(config.Value("fromIAAAD"), "false");

    // One value of each kind, a boolean, a text and a number; all are served as text, so 3 reads
    // "3".
    Write(platform::DesktopRemoteConfig::kServerFile,
          R"({"fromIAAAD": true, "fromIAPAD": "yes", "limit": 3})");
    EXPECT_TRUE(Await([&](auto done) { config.FetchAsync(std::chrono::seconds(0), done); }));
    EXPECT_EQ(config.Value("fromIAAAD"), "false");  // fetched, not yet in effect
    EXPECT_TRUE(Await([&](auto done) { config.ActivateAsync(done); }));
    EXPECT_EQ(config.Value("fromIAAAD"), "true");
    EXPECT_EQ(config.Value("fromIAPAD"), "yes");  // served as it stands; the game judges it
    EXPECT_EQ(config.Value("limit"), "3");
    // A key in neither the file nor the defaults has no value at all, which differs from an empty
    // one.
    EXPECT_EQ(config.Value("other"), std::nullopt);

    // The call still answers true for a file cut short, so the answer only says that the fetch has
    // ended; whether it worked has to be read from Info.
    Write(platform::DesktopRemoteConfig::kServerFile, "[1, 2");
    EXPECT_TRUE(Await([&](auto done) { config.FetchAsync(std::chrono::seconds(0), done); }));
    EXPECT_EQ(config.Info().lastFetchStatus, platform::FetchStatus::Failure);
    EXPECT_EQ(config.Value("fromIAAAD"), "true");  // the last activated values stay
}

TEST_F(DesktopServicesTest, TheInstallIsOrganicUnlessTheDeveloperFileSaysOtherwise) {
    struct Case {
        const char* file;  // null: no file
        std::string network, campaign;
    };
    // A missing file and an unreadable one give the same organic install, and a key the report
    // does not check, such as costAmount, does no harm.
    for (Case c : {Case{nullptr, "Organic", ""},
                   Case{R"({"network": "Tapjoy", "campaign": "Spring IAP", "costAmount": 0.5})",
                        "Tapjoy", "Spring IAP"},
                   Case{"not json", "Organic", ""}}) {
        // Without this, a case with no file would read one left by an earlier case.
        fs::remove(DataFolder() / platform::DesktopAttribution::kAnswerFile);
        if (c.file) Write(platform::DesktopAttribution::kAnswerFile, c.file);
        platform::DesktopAttribution service;
        EXPECT_FALSE(service.Attribution());
        std::vector<platform::InstallAttribution> reports;
        service.Start("app-token", "production",
                      [&](const platform::InstallAttribution& a) { reports.push_back(a); });
        // Nothing waits between Start and this check, so the report has to arrive, once, before
        // Start returns.
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].network, c.network);
        EXPECT_EQ(reports[0].campaign, c.campaign);
        ASSERT_TRUE(service.Attribution());
        EXPECT_EQ(service.Attribution()->network, c.network);
    }
}

TEST_F(DesktopServicesTest, TrackedEventsAreRecordedByNameAndNeverByToken) {
    engine::LogCapture log;
    platform::DesktopAttribution service;
    // The token comes first and the name second; both events share a token, so only the name can
    // tell their records apart.
    service.TrackEvent({"s3cr3t", "total_win_10"});
    service.TrackEvent({"s3cr3t", "total_win_20"});
    auto lines = Lines(platform::DesktopAttribution::kRecordFile);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["event"], "total_win_20");
    EXPECT_EQ(lines[1]["time"], "2026-03-14T09:30:00");
    // Reads the record as raw text, since a search through known fields would miss a token written
    // under some other key.
    std::ifstream in(DataFolder() / platform::DesktopAttribution::kRecordFile);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(all.find("s3cr3t"), std::string::npos);
    EXPECT_FALSE(log.Contains("s3cr3t"));
    EXPECT_TRUE(log.Has("attribution event total_win_10"));
}

TEST_F(DesktopServicesTest, TheReviewRequestIsRecordedAndAnsweredAsShown) {
    platform::DesktopInAppReview review;
    // Starts with a code the service does not give, so the 0 below proves that the callback ran,
    // and ran before the request returned.
    platform::ReviewFlowAnswer answer{-1, std::nullopt};
    review.RequestReviewFlow([&](const platform::ReviewFlowAnswer& a) { answer = a; });
    EXPECT_EQ(answer.errorCode, 0);
    ASSERT_TRUE(answer.reviewInfo);
    int code = -1;
    // The launch takes the info that the request answered with, so the two must go in this order.
    review.LaunchReviewFlow(*answer.reviewInfo, [&](int c) { code = c; });
    EXPECT_EQ(code, 0);
    auto lines = Lines(platform::DesktopInAppReview::kRecordFile);
    // One line for each step, in the order they were asked for.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["review"], "request");
    EXPECT_EQ(lines[1]["review"], "launch");
}

}  // namespace
