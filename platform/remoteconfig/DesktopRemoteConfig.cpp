/*
 * Serves text values from three maps: fetching fills one, activating copies it over the one in
 * effect, and lookups fall back to the defaults. Each asynchronous call does its work on a worker
 * thread and then runs its completion there; starting a call from outside first waits for the one
 * before it, so calls take effect in order. One mutex guards the maps and the fetch status. It is
 * not held while a completion runs, so a completion may call back into the service.
 */
#include "platform/remoteconfig/DesktopRemoteConfig.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/UserData.h"

namespace platform {

namespace {
std::mutex currentMutex;
std::unique_ptr<RemoteConfig> current;
}  // namespace

std::string_view FetchStatusName(FetchStatus status) {
    switch (status) {
        case FetchStatus::Success:
            return "Success";
        case FetchStatus::Failure:
            return "Failure";
        case FetchStatus::Pending:
            return "Pending";
    }
    return "Unknown";
}

RemoteConfig& RemoteConfig::Current() {
    std::lock_guard lock(currentMutex);
    if (!current) current = std::make_unique<DesktopRemoteConfig>();
    return *current;
}

void RemoteConfig::SetCurrent(std::unique_ptr<RemoteConfig> service) {
    std::unique_ptr<RemoteConfig> old;
    {
        std::lock_guard lock(currentMutex);
        old = std::move(current);
        current = std::move(service);
    }
    // `old` goes here, outside the lock: the desktop one waits for its thread.
}

DesktopRemoteConfig::~DesktopRemoteConfig() {
    // Destroying a joinable std::thread ends the program, and the work uses this object's members.
    // The join also means the service must not be destroyed from its own completion.
    if (worker_.joinable()) worker_.join();
}

// The thread handle is not under the mutex, so calls from outside must come from one thread at a
// time.
void DesktopRemoteConfig::Run(std::function<bool()> work, Done done) {
    if (worker_.joinable() && worker_.get_id() == std::this_thread::get_id()) {
        // Called from a completion: the thread cannot wait for itself.
        bool ok = work();
        if (done) done(ok);
        return;
    }
    // Waits for the earlier work and its completion, so this call can block its caller.
    if (worker_.joinable()) worker_.join();
    worker_ = std::thread([work = std::move(work), done = std::move(done)] {
        bool ok = work();
        if (done) done(ok);
    });
}

void DesktopRemoteConfig::SetDefaultsAsync(std::map<std::string, std::string> defaults, Done done) {
    Run(
        [this, defaults = std::move(defaults)] {
            std::lock_guard lock(mutex_);
            // Merges: a key missing from the new map keeps its earlier default.
            for (const auto& [key, value] : defaults) defaults_[key] = value;
            return true;
        },
        std::move(done));
}

bool DesktopRemoteConfig::Fetch() {
    std::map<std::string, std::string> values;
    std::ifstream in(engine::UserData::Folder() / kServerFile, std::ios::binary);
    if (in) {
        std::stringstream text;
        text << in.rdbuf();
        // Depth-limited: a value nested thousands deep would overflow this
        // thread's stack when it is turned back into text below.
        nlohmann::json j = engine::ParseJson(text.str());
        if (!j.is_object()) {
            engine::LogWarning(std::string("remote configuration: ") + kServerFile +
                               " is not a JSON object");
            // The fetched values and the fetch time keep what the last good fetch left.
            std::lock_guard lock(mutex_);
            info_.lastFetchStatus = FetchStatus::Failure;
            return true;  // the call itself ended; the fetch did not succeed
        }
        // Text is taken without its quotes, so "a" gives a; true gives true and [1, 2] gives
        // [1,2].
        for (const auto& [key, value] : j.items())
            values[key] = value.is_string() ? value.get<std::string>() : value.dump();
    }
    std::lock_guard lock(mutex_);
    // Replaces the map whole, so a key gone from the file disappears at the next activation.
    fetched_ = std::move(values);
    info_.lastFetchStatus = FetchStatus::Success;
    info_.fetchTime = engine::WallClock::LocalNow();
    return true;
}

void DesktopRemoteConfig::FetchAsync(std::chrono::seconds /*maxCacheAge*/, Done done) {
    // There is no cache: every fetch reads the file.
    Run([this] { return Fetch(); }, std::move(done));
}

void DesktopRemoteConfig::ActivateAsync(Done done) {
    Run(
        [this] {
            std::lock_guard lock(mutex_);
            // Copied, not moved, so activating twice gives the same values.
            active_ = fetched_;
            return true;
        },
        std::move(done));
}

std::optional<std::string> DesktopRemoteConfig::Value(const std::string& key) const {
    std::lock_guard lock(mutex_);
    // Returned as a copy, since a reference would outlive the lock.
    if (auto it = active_.find(key); it != active_.end()) return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return std::nullopt;
}

FetchInfo DesktopRemoteConfig::Info() const {
    std::lock_guard lock(mutex_);
    return info_;
}

}  // namespace platform
