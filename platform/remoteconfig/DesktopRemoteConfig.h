#pragma once
// The desktop's remote configuration. Its "server" is the file
// "RemoteConfig.json" in the user data folder, which a developer may write,
// for example {"fromIAAAD": true}: without the file a fetch succeeds with no
// values, so the defaults hold; a file that is not a JSON object makes the
// fetch fail. Strings are served as they stand, other values as their JSON
// text. Each call answers on a thread of its own, as a phone's service does.

#include <map>
#include <mutex>
#include <thread>

#include "platform/remoteconfig/RemoteConfig.h"

namespace platform {

class DesktopRemoteConfig : public RemoteConfig {
public:
    // The server's values, in the user data folder.
    static constexpr const char* kServerFile = "RemoteConfig.json";

    ~DesktopRemoteConfig() override;

    void SetDefaultsAsync(std::map<std::string, std::string> defaults, Done done) override;
    void FetchAsync(std::chrono::seconds maxCacheAge, Done done) override;
    void ActivateAsync(Done done) override;
    std::optional<std::string> Value(const std::string& key) const override;
    FetchInfo Info() const override;

private:
    // Runs `work` on the service's thread, after the call before it.
    void Run(std::function<bool()> work, Done done);
    // Reads the server file into `fetched_`; false when it is damaged.
    bool Fetch();

    mutable std::mutex mutex_;
    std::map<std::string, std::string> defaults_, fetched_, active_;
    FetchInfo info_;
    std::thread worker_;
};

}  // namespace platform
