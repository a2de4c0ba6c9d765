#pragma once
// One fake per service of the platform layer, as the world fixture installs
// them: the device, the vibrator, analytics, the advertising SDK and the URL
// opener. Each records what the game asked of it.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/analytics/AnalyticsService.h"
#include "platform/device/DeviceBridge.h"
#include "platform/device/Vibrator.h"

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

// Puts a fresh analytics fake in place and starts the game's analytics facade
// on it, ready unless asked otherwise.
FakeAnalytics& InstallFakeAnalytics(bool ready = true);

}  // namespace numgrid_test
