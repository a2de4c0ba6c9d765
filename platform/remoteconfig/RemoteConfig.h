#pragma once
// The remote-configuration service: values the maker sets on a server,
// fetched, then activated, with defaults the game sets for keys the server
// does not hold. Every value arrives as text, as the service sends it; the
// game reads its own types from it. On a phone this is the store's
// configuration client; on the desktop `DesktopRemoteConfig` answers locally.
// A port (or a test) supplies its own through `SetCurrent`.

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/WallClock.h"

namespace platform {

// How the last fetch went.
enum class FetchStatus { Success, Failure, Pending };

// The status as it appears in the log ("Success", "Failure", "Pending").
std::string_view FetchStatusName(FetchStatus status);

// What the service knows about its last fetch.
struct FetchInfo {
    FetchStatus lastFetchStatus = FetchStatus::Pending;
    engine::LocalDateTime fetchTime;  // when the last successful fetch ended
};

class RemoteConfig {
public:
    // Ends an asynchronous call, on a thread of the service's own: false when
    // the call ended with an error.
    using Done = std::function<void(bool ok)>;

    virtual ~RemoteConfig() = default;

    // Sets the values of keys the server does not hold.
    virtual void SetDefaultsAsync(std::map<std::string, std::string> defaults, Done done) = 0;
    // Fetches the server's values, from a cache no older than `maxCacheAge`
    // (zero: always from the server). They take effect once activated.
    virtual void FetchAsync(std::chrono::seconds maxCacheAge, Done done) = 0;
    // Puts the fetched values in effect.
    virtual void ActivateAsync(Done done) = 0;
    // The value in effect for `key`: the activated one, else the default;
    // none when the key has neither.
    virtual std::optional<std::string> Value(const std::string& key) const = 0;
    virtual FetchInfo Info() const = 0;

    // The service in use: the desktop one unless another was set.
    static RemoteConfig& Current();
    // Puts another service in place; null restores a fresh desktop one.
    static void SetCurrent(std::unique_ptr<RemoteConfig> service);
};

}  // namespace platform
