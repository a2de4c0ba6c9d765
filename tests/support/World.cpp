/*
 * Builds the isolated world a game test runs in and takes it apart again. SetUp points
 * process-wide state (data folder, clock, asset root, current platform services) at values of the
 * test's own, then drops the game's globals so that they start over against these. The service
 * fakes are moved into their services' slots, and the fixture keeps plain pointers to steer them.
 * TearDown drops the globals while the fakes are still in place, and only then clears slots and
 * pointers.
 */
#include "tests/support/World.h"

#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/AssetPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/UserData.h"
#include "engine/save/AtomicFile.h"
#include "engine/save/SaveFiles.h"
#include "game/base/DelayManager.h"
#include "game/base/GlobalObjects.h"
#include "game/services/AdManager.h"
#include "game/services/ConfigUtilityClient.h"
#include "game/services/FirebaseManager.h"
#include "platform/ads/TestAdSdk.h"
#include "platform/device/UrlOpener.h"

namespace numgrid_test {

namespace fs = std::filesystem;

namespace {

// Puts a fresh fake in place of a platform service and answers it.
template <typename Fake, typename Service>
Fake* Install() {
    // The plain pointer is taken before the move, which leaves the unique_ptr null; it owns
    // nothing.
    auto fake = std::make_unique<Fake>();
    Fake* raw = fake.get();
    Service::SetCurrent(std::move(fake));
    return raw;
}

}  // namespace

FakeAnalytics& InstallFakeAnalytics(bool ready) {
    auto fake = std::make_unique<FakeAnalytics>();
    FakeAnalytics& ref = *fake;
    platform::AnalyticsService::SetCurrent(std::move(fake));
    // Reset after the new fake is current, so Init runs against it. With `ready` false the
    // dependency check stays unanswered until the test calls Complete.
    Brakit::Firebase::FirebaseManager::ResetForTests();
    Brakit::Firebase::FirebaseManager::I().Init(true);
    if (ready) ref.Complete(platform::DependencyStatus::Available);
    return ref;
}

void GameWorld::DropGlobals() {
    // The scene first: components leaving may still reach a manager, which
    // the list then drops with the rest.
    engine::Engine::ResetForTests();
    GlobalObjects::DropAll();
    engine::SaveFiles::ForgetCache();
    engine::Resources::ClearCache();
}

void GameWorld::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // Parameterised tests carry slashes, which would nest folders: "Sizes/MyTest.Fits/0" becomes
    // "Sizes_MyTest.Fits_0".
    std::replace(name.begin(), name.end(), '/', '_');
    // Kept for TearDown to restore; otherwise the next case's folder would be made inside this
    // one.
    previousFolder_ = engine::UserData::Folder();
    data_ = previousFolder_ / name;
    fs::remove_all(data_);
    fs::create_directories(data_);
    engine::UserData::SetFolder(data_);
    engine::WallClock::SetLocal(kNow);
    engine::AssetPaths::SetRoot(AssetRoot());

    auto device = std::make_unique<FakeDevice>();
    device_ = device.get();
    platform::DeviceBridge::SetCurrent(std::move(device));
    auto vibrator = std::make_unique<FakeVibrator>();
    vibrator_ = vibrator.get();
    platform::Vibrator::SetCurrent(std::move(vibrator));
    auto analytics = std::make_unique<FakeAnalytics>();
    analytics_ = analytics.get();
    platform::AnalyticsService::SetCurrent(std::move(analytics));
    attribution_ = Install<FakeAttribution, platform::AttributionService>();
    remoteConfig_ = Install<FakeRemoteConfig, platform::RemoteConfig>();
    review_ = Install<FakeReview, platform::InAppReview>();
    notifications_ = Install<FakeNotifications, platform::LocalNotifications>();
    // Captures the fixture, so TearDown has to clear it. `starts` is read at each launch, so a
    // test can change the answer midway.
    platform::UrlOpener::SetLauncher([this](const std::vector<std::string>& argv) {
        urls_.launched.push_back(argv);
        return urls_.starts;
    });
    // The SDK is made when the factory runs, not here. Both parts of the client share the one
    // instance that adSdk() returns.
    AdManager::SetClientFactory([this] {
        std::shared_ptr<platform::TestAdSdk> sdk = adSdkShared();
        return AdManager::Client{std::make_unique<ConfigUtility::ConfigUtilityClient>(sdk), sdk};
    });

    DropGlobals();
}

void GameWorld::TearDown() {
    DropGlobals();
    // This switch is process-wide and would carry over into the next case if left on.
    engine::AtomicFile::SetCrashBeforeRenameForTests(false);
    AdManager::SetClientFactory(nullptr);
    adSdk_.reset();
    platform::UrlOpener::SetLauncher(nullptr);
    platform::LocalNotifications::SetCurrent(nullptr);
    platform::InAppReview::SetCurrent(nullptr);
    platform::RemoteConfig::SetCurrent(nullptr);
    platform::AttributionService::SetCurrent(nullptr);
    notifications_ = nullptr;
    review_ = nullptr;
    remoteConfig_ = nullptr;
    attribution_ = nullptr;
    platform::AnalyticsService::SetCurrent(nullptr);
    platform::Vibrator::SetCurrent(nullptr);
    platform::DeviceBridge::SetCurrent(nullptr);
    analytics_ = nullptr;
    vibrator_ = nullptr;
    device_ = nullptr;
    engine::WallClock::UseSystemClock();
    engine::AssetPaths::SetRoot({});
    engine::UserData::SetFolder(previousFolder_);
    // With an error code, a folder that cannot be deleted does not throw out of TearDown.
    std::error_code ec;
    fs::remove_all(data_, ec);
}

std::shared_ptr<platform::TestAdSdk> GameWorld::adSdkShared() {
    // Made on first use: its thread is wanted only by cases that show advertisements.
    if (!adSdk_) {
        adSdk_ = std::make_shared<platform::TestAdSdk>();
        // Work from the SDK's thread is handed to DelayManager with no delay instead of being run
        // on that thread.
        adSdk_->SetGamePoster(
            [](std::function<void()> work) { DelayManager::DelayCallBack(0, work); });
    }
    return adSdk_;
}

void GameWorld::UseDesktopAnalytics() {
    // The fake leaves with its slot, so analytics() must not be used for the rest of the case.
    analytics_ = nullptr;
    platform::AnalyticsService::SetCurrent(nullptr);
}

}  // namespace numgrid_test
