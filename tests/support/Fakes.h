#pragma once
// One fake per service of the platform layer, as the world fixture installs
// them: the device, the vibrator, analytics, the advertising SDK, the URL
// opener, attribution, remote configuration, the in-app review and local
// notifications. Each records what the game asked of it.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/analytics/AnalyticsService.h"
#include "platform/attribution/AttributionService.h"
#include "platform/device/DeviceBridge.h"
#include "platform/device/Vibrator.h"
#include "platform/notifications/LocalNotifications.h"
#include "platform/remoteconfig/RemoteConfig.h"
#include "platform/review/InAppReview.h"

namespace numgrid_test {

// The phone's answers: its locale ("pt_BR.UTF-8") as the test sets it.
class FakeDevice : public platform::DeviceBridge {
public:
    std::string LocaleName() const override { return locale; }
    std::string locale = "en_US.UTF-8";
};

// A vibrator that records each pulse.
class FakeVibrator : public platform::Vibrator {
public:
    struct Pulse {
        std::int64_t ms;
        int amplitude;
    };
    std::string Brand() const override { return brand; }
    void Vibrate(std::int64_t ms, int amplitude) override { pulses.push_back({ms, amplitude}); }

    std::string brand = "google";
    std::vector<Pulse> pulses;
};

// An analytics service that records what is sent, and reports the
// dependency check only when the test says so, on the thread it chooses.
class FakeAnalytics : public platform::AnalyticsService {
public:
    struct Sent {
        std::string name;
        std::vector<platform::AnalyticsParameter> parameters;
    };

    void CheckDependenciesAsync(std::function<void(platform::DependencyStatus)> done) override {
        std::lock_guard lock(mutex);
        check = std::move(done);
    }
    void LogEvent(const std::string& name,
                  const std::vector<platform::AnalyticsParameter>& parameters) override {
        std::lock_guard lock(mutex);
        sent.push_back({name, parameters});
    }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        std::lock_guard lock(mutex);
        sent.push_back({"property:" + name, {{name, value}}});
    }

    // Finishes the dependency check with `status`, on the calling thread.
    void Complete(platform::DependencyStatus status) {
        std::function<void(platform::DependencyStatus)> done;
        {
            std::lock_guard lock(mutex);
            done = check;
        }
        if (done) done(status);
    }
    std::vector<Sent> Events() const {
        std::lock_guard lock(mutex);
        return sent;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Sent& s : Events()) names.push_back(s.name);
        return names;
    }

    mutable std::mutex mutex;
    std::function<void(platform::DependencyStatus)> check;
    std::vector<Sent> sent;
};

// The URL opener's launcher: records every command instead of starting it.
struct FakeUrlOpener {
    std::vector<std::vector<std::string>> launched;
    bool starts = true;  // what the launcher answers
};

// An attribution service whose attribution the test sets; it records the
// start and every tracked event, and reports when the test says so.
class FakeAttribution : public platform::AttributionService {
public:
    void Start(const std::string& token, const std::string& env, ChangedCallback cb) override {
        appToken = token;
        environment = env;
        changed = std::move(cb);
        ++starts;
    }
    std::optional<platform::InstallAttribution> Attribution() const override { return attribution; }
    void TrackEvent(const platform::AttributionEvent& event) override {
        std::lock_guard lock(mutex);
        events.push_back(event);
    }
    // The tokens tracked so far, in order.
    std::vector<std::string> Tokens() const {
        std::lock_guard lock(mutex);
        std::vector<std::string> out;
        for (const auto& e : events) out.push_back(e.token);
        return out;
    }

    std::optional<platform::InstallAttribution> attribution;
    std::string appToken, environment;
    ChangedCallback changed;
    int starts = 0;
    mutable std::mutex mutex;
    std::vector<platform::AttributionEvent> events;
};

// A remote configuration whose server values the test sets. Its calls wait
// until the test completes them (Finish), unless `answerAtOnce` is set.
class FakeRemoteConfig : public platform::RemoteConfig {
public:
    void SetDefaultsAsync(std::map<std::string, std::string> d, Done done) override {
        calls.push_back("defaults");
        Queue([this, d = std::move(d)] { defaults = d; }, std::move(done));
    }
    void FetchAsync(std::chrono::seconds age, Done done) override {
        calls.push_back("fetch");
        cacheAge = age;
        Queue(
            [this] {
                info.lastFetchStatus = fetchStatus;
                if (fetchStatus == platform::FetchStatus::Success) fetched = server;
            },
            std::move(done));
    }
    void ActivateAsync(Done done) override {
        calls.push_back("activate");
        Queue([this] { active = fetched; }, std::move(done));
    }
    std::optional<std::string> Value(const std::string& key) const override {
        if (auto it = active.find(key); it != active.end()) return it->second;
        if (auto it = defaults.find(key); it != defaults.end()) return it->second;
        return std::nullopt;
    }
    platform::FetchInfo Info() const override { return info; }

    // Completes the oldest waiting call; false when none waits.
    bool Finish(bool ok = true) {
        if (waiting.empty()) return false;
        auto [work, done] = std::move(waiting.front());
        waiting.pop_front();
        work();
        if (done) done(ok);
        return true;
    }

    bool answerAtOnce = false;
    std::map<std::string, std::string> server, defaults, fetched, active;
    platform::FetchStatus fetchStatus = platform::FetchStatus::Success;
    platform::FetchInfo info;
    std::chrono::seconds cacheAge{-1};
    std::vector<std::string> calls;
    std::deque<std::pair<std::function<void()>, Done>> waiting;

private:
    void Queue(std::function<void()> work, Done done) {
        waiting.emplace_back(std::move(work), std::move(done));
        if (answerAtOnce) Finish();
    }
};

// An in-app review that answers with what the test set: at once, or when
// the test releases the answers it holds.
class FakeReview : public platform::InAppReview {
public:
    void RequestReviewFlow(std::function<void(const platform::ReviewFlowAnswer&)> done) override {
        ++requests;
        Answer([this, done] {
            if (done) done(answer);
        });
    }
    void LaunchReviewFlow(const std::string& info, std::function<void(int)> done) override {
        launched.push_back(info);
        Answer([this, done] {
            if (done) done(launchCode);
        });
    }
    // Gives the answers held so far.
    void Release() {
        std::vector<std::function<void()>> now;
        now.swap(held);
        for (auto& answer : now) answer();
    }

    platform::ReviewFlowAnswer answer{0, "review-info"};
    int launchCode = 0;
    bool hold = false;
    int requests = 0;
    std::vector<std::string> launched;
    std::vector<std::function<void()>> held;

private:
    void Answer(std::function<void()> fn) {
        if (hold)
            held.push_back(std::move(fn));
        else
            fn();
    }
};

// Local notifications that keep what is pending and count the cancels.
class FakeNotifications : public platform::LocalNotifications {
public:
    void Schedule(const platform::LocalNotification& n) override {
        std::erase_if(pending, [&](const auto& p) { return p.id == n.id; });
        pending.push_back(n);
        scheduled.push_back(n);
    }
    void CancelAll() override {
        pending.clear();
        ++cancels;
    }

    std::vector<platform::LocalNotification> pending, scheduled;
    int cancels = 0;
};

// Puts a fresh analytics fake in place and starts the game's analytics facade
// on it, ready unless asked otherwise.
FakeAnalytics& InstallFakeAnalytics(bool ready = true);

}  // namespace numgrid_test
