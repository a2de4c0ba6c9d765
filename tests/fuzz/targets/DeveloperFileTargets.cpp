// The files a developer may write into the data folder for the desktop's
// stand-ins: "Developer.json", "Attribution.json", "RemoteConfig.json", and
// "notifications.json", which the notification stand-in also writes itself.
// Hand-written files go wrong; none may stop the game.

#include <condition_variable>
#include <mutex>

#include "platform/attribution/DesktopAttribution.h"
#include "platform/config/DeveloperSettings.h"
#include "platform/notifications/DesktopNotifications.h"
#include "platform/remoteconfig/DesktopRemoteConfig.h"
#include "tests/fuzz/targets/FuzzTargets.h"
#include "tests/fuzz/targets/FuzzWorld.h"
#include "tests/fuzz/targets/Seeds.h"

namespace numgrid_fuzz {

namespace {

// FreshRun() empties the data folder, so it has to come before the write; the other way round it
// would delete the input.
void WriteInput(const char* file, Bytes input) {
    FuzzWorld& world = FuzzWorld::Get();
    world.FreshRun();
    world.WriteData(file, {reinterpret_cast<const char*>(input.data()), input.size()});
}

void RunSettings(Bytes input) {
    WriteInput(platform::DeveloperSettings::kFile, input);
    platform::DeveloperSettings::Load();
}

void RunAttribution(Bytes input) {
    WriteInput(platform::DesktopAttribution::kAnswerFile, input);
    platform::DesktopAttribution::ReadAnswer();
}

// Waits for the answers of the service's own thread.
class Waiter {
public:
    // The answer is counted as expected when its callback is made, before the service can call it.
    // Only the thread that calls Done() and Wait() touches `expected_`, while `answered_` is
    // shared and needs the lock. The callback keeps a pointer to this object, which must therefore
    // outlive it.
    platform::RemoteConfig::Done Done() {
        ++expected_;
        return [this](bool) {
            std::lock_guard lock(mutex_);
            ++answered_;
            // Notifying under the lock keeps Wait() from returning, and the Waiter from being
            // destroyed, while the condition variable is still in use here.
            changed_.notify_all();
        };
    }
    void Wait() {
        std::unique_lock lock(mutex_);
        // The predicate covers answers that came before the wait began as well as spurious
        // wake-ups. Three callbacks handed out means waiting until three have answered, whether
        // they report success or not. A callback that is never called would block here for good.
        changed_.wait(lock, [this] { return answered_ == expected_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int expected_ = 0, answered_ = 0;
};

void RunRemoteConfig(Bytes input) {
    WriteInput(platform::DesktopRemoteConfig::kServerFile, input);
    // Declared outside the block, so the service is destroyed first and its callbacks never
    // outlive the Waiter.
    Waiter waiter;
    {
        platform::DesktopRemoteConfig config;
        config.SetDefaultsAsync({{"fromIAAAD", "false"}, {"ad_interval", "60"}}, waiter.Done());
        config.FetchAsync(std::chrono::seconds(0), waiter.Done());
        config.ActivateAsync(waiter.Done());
        waiter.Wait();
        // Values are read only once all three requests have been answered, so the reads come after
        // the input has been fetched and activated.
        config.Value("fromIAAAD");
        config.Value("ad_interval");
        config.Info();
    }
}

void RunNotifications(Bytes input) {
    WriteInput(platform::DesktopNotifications::kFile, input);
    // The raw input is read once on its own, before a notification object exists and before
    // Schedule() can change the file.
    platform::DesktopNotifications::ReadPending();
    platform::DesktopNotifications notifications;
    platform::LocalNotification n;
    n.id = 7;
    n.delay = std::chrono::hours(20);
    n.title = "Daily";
    n.message = "A new board waits";
    notifications.Schedule(n);
    // Whatever the input held, even a file that could not be read, scheduling must leave at least
    // one pending entry behind.
    if (platform::DesktopNotifications::ReadPending().empty())
        FuzzFailure("a scheduled notification is not in the file");
    notifications.CancelAll();
}

}  // namespace

// The seed makers capture nothing, which lets them convert to the plain function pointers
// FuzzTarget holds.
std::vector<FuzzTarget> DeveloperFileTargets() {
    return {
        {"developer-settings", &RunSettings,
         [] { return HostileForms("Developer", R"({"AdClient": "dummy"})"); }},
        {"developer-attribution", &RunAttribution,
         [] {
             return HostileForms("Attribution",
                                 R"({"network": "Tapjoy", "campaign": "Spring IAP", )"
                                 R"("adgroup": "g1", "creative": "c1", "trackerName": "t"})");
         }},
        {"developer-remoteconfig", &RunRemoteConfig,
         [] {
             return HostileForms("RemoteConfig",
                                 R"({"fromIAAAD": true, "ad_interval": 45, "name": "spring"})");
         }},
        {"developer-notifications", &RunNotifications,
         [] {
             // The file as the stand-in writes it.
             FuzzWorld::Get().FreshRun();
             // The folder was just emptied, so the file holds this one notification. Schedule()
             // must have written it by the time it is read back below.
             platform::DesktopNotifications notifications;
             platform::LocalNotification n;
             n.id = 3;
             n.delay = std::chrono::hours(1);
             n.title = "Come back";
             n.message = "Your streak waits";
             notifications.Schedule(n);
             return HostileForms("notifications", ReadBytes(FuzzWorld::Get().DataFolder() /
                                                            platform::DesktopNotifications::kFile));
         }},
    };
}

}  // namespace numgrid_fuzz
