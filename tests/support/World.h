#pragma once
// One test world for every test of the game: a fresh data folder of its own,
// a fixed clock, the asset root (the shipped assets unless the fixture names
// another), every global object of the game dropped through the one list the
// singletons keep (GlobalObjects), a fresh engine, and a fake in place of
// each platform service. Tests derive their fixture from GameWorld.
//
//   class MyTest : public numgrid_test::GameWorld {};
//   TEST_F(MyTest, ...) { device().locale = "pt_BR"; Restart(); ... }

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/WallClock.h"
#include "tests/support/Fakes.h"

namespace platform {
class TestAdSdk;
}

namespace numgrid_test {

class GameWorld : public ::testing::Test {
protected:
    // The moment the fixed clock shows when a case starts.
    static constexpr engine::LocalDateTime kNow{2026, 3, 14, 9, 30, 0};

    void SetUp() override;
    void TearDown() override;

    // The asset root for the case; empty means the shipped assets.
    virtual std::filesystem::path AssetRoot() const { return {}; }

    // Drops every global object of the game and the engine's scene, as at the
    // launch of the program; the data folder and the fakes stay.
    static void DropGlobals();

    // The user data folder of this case (empty at the start).
    const std::filesystem::path& DataFolder() const { return data_; }

    FakeDevice& device() { return *device_; }
    FakeVibrator& vibrator() { return *vibrator_; }
    FakeAnalytics& analytics() { return *analytics_; }
    FakeUrlOpener& urls() { return urls_; }
    FakeAttribution& attribution() { return *attribution_; }
    FakeRemoteConfig& remoteConfig() { return *remoteConfig_; }
    FakeReview& review() { return *review_; }
    FakeNotifications& notifications() { return *notifications_; }
    // The advertising SDK behind the game's client (test advertisements,
    // answering on its own thread; Drain() runs what it was asked).
    platform::TestAdSdk& adSdk() { return *adSdkShared(); }
    std::shared_ptr<platform::TestAdSdk> adSdkShared();

    // Puts the desktop's own analytics back, which writes "analytics.jsonl"
    // in the data folder.
    void UseDesktopAnalytics();

private:
    std::filesystem::path previousFolder_, data_;
    FakeDevice* device_ = nullptr;
    FakeVibrator* vibrator_ = nullptr;
    FakeAnalytics* analytics_ = nullptr;
    FakeUrlOpener urls_;
    FakeAttribution* attribution_ = nullptr;
    FakeRemoteConfig* remoteConfig_ = nullptr;
    FakeReview* review_ = nullptr;
    FakeNotifications* notifications_ = nullptr;
    std::shared_ptr<platform::TestAdSdk> adSdk_;
};

}  // namespace numgrid_test
