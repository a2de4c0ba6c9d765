#pragma once
// The facade over the analytics service. Started once at the splash step;
// every event logged before the service is ready waits in one queue and goes
// out, in order, the moment it is. Nobody waits for an event to be sent, and
// nothing here reports a failure to its caller.
//
// Events come from the game thread and from the attribution callback's
// thread; readiness arrives on the service's own thread. One lock covers the
// test of `isInitialized` with the append to the queue, and the switch to
// ready with the sending of the queue, so no event is lost, doubled or sent
// ahead of one queued before it.

#include <atomic>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "game/base/SingletonBase.h"
#include "game/services/FirebaseParameter.h"
#include "platform/analytics/AnalyticsService.h"

namespace Brakit::Firebase {

class FirebaseManager : public SingletonBase<FirebaseManager> {
public:
    // The instance for the run, made on first use.
    static FirebaseManager& I() { return Instance(); }

    // Stores `debug` and starts the service's dependency check. Called once;
    // a second call is logged and ignored.
    void Init(bool debug);

    // Sends the event now when the service is ready, else queues it.
    static void LogEvent(const std::string& eventName, std::vector<FirebaseParameter> parameters);
    // Sets a user property now when ready, else queues it with the events.
    static void SetUserProperty(const std::string& name, const std::string& value);
    // The debug log of one sent event: its name, then "name:value" per line.
    // The device id ("Parm_1") shows only its last four characters here.
    static void LogDebug(const std::string& eventName,
                         const std::vector<FirebaseParameter>& parameters);

    // The service is ready; once true it stays true for the run.
    bool IsInitialized() const { return isInitialized.load(); }
    // Entries waiting for the service (tests and diagnostics).
    size_t QueuedCount() const;

    // Write every sent event to the engine log.
    std::atomic<bool> debugOn{false};

private:
    friend class SingletonBase<FirebaseManager>;
    FirebaseManager() = default;

    struct EventEntry {
        std::string name;
        std::vector<FirebaseParameter> parameters;
    };
    struct PropertyEntry {
        std::string name;
        std::string value;
    };
    using Entry = std::variant<EventEntry, PropertyEntry>;

    // The service's answer to the dependency check, on its thread.
    void OnDependencyCheck(platform::DependencyStatus status);
    void Submit(Entry entry);
    void Send(const Entry& entry);

    mutable std::mutex mutex_;
    std::atomic<bool> isInitialized{false};
    bool started_ = false;
    std::vector<Entry> actionBeforeInit;
};

}  // namespace Brakit::Firebase
