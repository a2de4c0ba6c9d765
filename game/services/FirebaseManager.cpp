/*
 * Wraps events and user properties in one variant type, so both kinds share a single queue and
 * keep their order relative to each other. Submit queues an entry or passes it to Send, depending
 * on `isInitialized`; OnDependencyCheck empties the queue through the same Send and then opens the
 * direct path. Send runs with `mutex_` held on both paths, and that mutex isn't recursive, so
 * nothing it calls may come back to Submit or QueuedCount.
 */
#include "game/services/FirebaseManager.h"

#include "engine/core/Log.h"

namespace Brakit::Firebase {

namespace {

// A device id keeps its last four characters in the log, enough to tell two
// devices apart without writing the id itself.
std::string MaskDeviceId(const std::string& id) {
    // Without this case `size() - 4` would wrap round for a shorter id. "abcdef" gives "**cdef",
    // while "abc" gives "***".
    if (id.size() <= 4) return std::string(id.size(), '*');
    return std::string(id.size() - 4, '*') + id.substr(id.size() - 4);
}

}  // namespace

void FirebaseManager::Init(bool debug) {
    {
        // The lock ends before the check starts, because OnDependencyCheck takes it again and an
        // answer given during that call would block.
        std::lock_guard lock(mutex_);
        if (started_) {
            engine::LogWarning("FirebaseManager.Init called twice; ignored");
            return;
        }
        started_ = true;
    }
    debugOn = debug;
    platform::AnalyticsService::Current().CheckDependenciesAsync(
        [this](platform::DependencyStatus status) { OnDependencyCheck(status); });
}

void FirebaseManager::OnDependencyCheck(platform::DependencyStatus status) {
    if (status != platform::DependencyStatus::Available) {
        engine::LogError("Could not resolve all Firebase dependencies: " +
                         std::string(platform::DependencyStatusName(status)));
        return;
    }
    std::lock_guard lock(mutex_);
    // A repeated good answer has nothing left to do.
    if (isInitialized) return;
    for (const Entry& e : actionBeforeInit) Send(e);
    actionBeforeInit.clear();
    // Set after the queue is out: IsInitialized reads it without the lock, so true also means that
    // the sending loop has finished.
    isInitialized = true;
}

void FirebaseManager::Submit(Entry entry) {
    std::lock_guard lock(mutex_);
    if (!isInitialized) {
        actionBeforeInit.push_back(std::move(entry));
        return;
    }
    // Sent under the lock too, so an event logged now cannot overtake one
    // that the readiness thread is still sending.
    Send(entry);
}

void FirebaseManager::Send(const Entry& entry) {
    platform::AnalyticsService& service = platform::AnalyticsService::Current();
    if (const auto* e = std::get_if<EventEntry>(&entry)) {
        std::vector<platform::AnalyticsParameter> params;
        params.reserve(e->parameters.size());
        for (const FirebaseParameter& p : e->parameters) params.push_back({p.name, p.value});
        service.LogEvent(e->name, params);
        LogDebug(e->name, e->parameters);
    } else {
        const auto& p = std::get<PropertyEntry>(entry);
        service.SetUserProperty(p.name, p.value);
    }
}

void FirebaseManager::LogEvent(const std::string& eventName,
                               std::vector<FirebaseParameter> parameters) {
    I().Submit(EventEntry{eventName, std::move(parameters)});
}

void FirebaseManager::SetUserProperty(const std::string& name, const std::string& value) {
    I().Submit(PropertyEntry{name, value});
}

void FirebaseManager::LogDebug(const std::string& eventName,
                               const std::vector<FirebaseParameter>& parameters) {
    if (!I().debugOn) return;
    std::string text = eventName + "\n";
    for (const FirebaseParameter& p : parameters) {
        text += p.name;
        text += ':';
        text += p.name == "Parm_1" ? MaskDeviceId(p.value) : p.value;
        text += '\n';
    }
    engine::LogInfo(text);
}

size_t FirebaseManager::QueuedCount() const {
    std::lock_guard lock(mutex_);
    return actionBeforeInit.size();
}

}  // namespace Brakit::Firebase
