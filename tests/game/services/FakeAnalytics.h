#pragma once
// An analytics service for tests: records what is sent, and reports the
// dependency check only when the test says so, on the thread it chooses.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "game/services/FirebaseManager.h"
#include "platform/analytics/AnalyticsService.h"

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

// Puts a fresh fake in place of the analytics service and a fresh facade,
// started and (unless asked otherwise) ready.
inline FakeAnalytics& InstallFakeAnalytics(bool ready = true) {
    auto fake = std::make_unique<FakeAnalytics>();
    FakeAnalytics& ref = *fake;
    platform::AnalyticsService::SetCurrent(std::move(fake));
    Brakit::Firebase::FirebaseManager::ResetForTests();
    Brakit::Firebase::FirebaseManager::I().Init(true);
    if (ready) ref.Complete(platform::DependencyStatus::Available);
    return ref;
}
