#pragma once
// The analytics service the game reports its events to. On a phone this is
// the store's analytics client; on the desktop `DesktopAnalytics` records
// what would be sent. A port supplies its own through `SetCurrent`.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The outcome of the service's start-up check of what it depends on.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableMissing,
    UnavailableOther
};

// The status as it appears in the log ("Available", "UnavailableMissing", ...).
std::string_view DependencyStatusName(DependencyStatus status);

// One named parameter of an event; every value reaches the service as text.
struct AnalyticsParameter {
    std::string name;
    std::string value;
};

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    // Starts the check of the service's dependencies; `done` is called once,
    // later, on a thread of the service's own.
    virtual void CheckDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
    // Sends one event. Safe from any thread.
    virtual void LogEvent(const std::string& name,
                          const std::vector<AnalyticsParameter>& parameters) = 0;
    // Sets a property of the player for later events. Safe from any thread.
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;

    // The service in use: the desktop one unless another was set.
    static AnalyticsService& Current();
    // Puts another service in place (a port, or a test); null restores the desktop one.
    // The service replaced is ended first, waiting for a check it still runs.
    static void SetCurrent(std::unique_ptr<AnalyticsService> service);
};

}  // namespace platform
