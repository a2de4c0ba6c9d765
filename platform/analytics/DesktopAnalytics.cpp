/*
 * Turns events and user properties into JSON lines at the end of one file, which is opened anew
 * for each line. Both kinds pass through Append, where mutex_ keeps lines from different threads
 * apart. The dependency check probes the same path on a worker thread.
 */
#include "platform/analytics/DesktopAnalytics.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/UserData.h"
#include "engine/core/WallClock.h"

namespace platform {

DesktopAnalytics::DesktopAnalytics(std::filesystem::path file) : file_(std::move(file)) {}

DesktopAnalytics::~DesktopAnalytics() {
    // The worker uses this object, and destroying a joinable std::thread ends the process.
    if (checker_.joinable()) checker_.join();
}

std::filesystem::path DesktopAnalytics::File() const {
    std::lock_guard lock(mutex_);
    if (file_.empty()) return engine::UserData::Folder() / "analytics.jsonl";
    return file_;
}

bool DesktopAnalytics::Append(const std::string& line) {
    // File() takes mutex_ itself and the mutex is not recursive, so the path is fetched before
    // locking.
    std::filesystem::path path = File();
    std::lock_guard lock(mutex_);
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (!out) return false;
    out << line << '\n';
    // Flushing here brings a write error out in time to be returned.
    return static_cast<bool>(out.flush());
}

void DesktopAnalytics::CheckDependenciesAsync(std::function<void(DependencyStatus)> done) {
    // Assigning over a joinable std::thread ends the process, so a second check waits for the
    // first.
    if (checker_.joinable()) checker_.join();
    checker_ = std::thread([this, done = std::move(done)] {
        std::filesystem::path path = File();
        // Append mode creates a missing file and leaves existing lines untouched.
        std::ofstream probe(path, std::ios::app | std::ios::binary);
        DependencyStatus status =
            probe ? DependencyStatus::Available : DependencyStatus::UnavailableMissing;
        probe.close();
        if (done) done(status);
    });
}

void DesktopAnalytics::LogEvent(const std::string& name,
                                const std::vector<AnalyticsParameter>& parameters) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // A repeated name keeps its first place and takes the last value: a=1, b=2, a=3 gives
    // {"a":"3","b":"2"}.
    for (const AnalyticsParameter& p : parameters) params[p.name] = p.value;
    nlohmann::ordered_json line = {
        {"time", engine::WallClock::ToIso(engine::WallClock::LocalNow())},
        {"event", name},
        {"params", std::move(params)}};
    // Indent -1 keeps the record on one line, and invalid UTF-8 is replaced instead of throwing.
    if (!Append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)))
        engine::LogWarning("analytics: cannot write " + File().string());
    engine::LogDebug("analytics event " + name);
}

void DesktopAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    nlohmann::ordered_json line = {
        {"time", engine::WallClock::ToIso(engine::WallClock::LocalNow())},
        {"userProperty", name},
        {"value", value}};
    if (!Append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)))
        engine::LogWarning("analytics: cannot write " + File().string());
    engine::LogDebug("analytics user property " + name);
}

}  // namespace platform
