#pragma once
// What the install-attribution service reports about this install, and the
// events the game tracks with it.

#include <optional>
#include <string>

namespace platform {

// The install's attribution; every field may be empty.
struct InstallAttribution {
    std::string adid;  // the device's identifier at the attribution service
    std::string network;
    std::string adgroup;
    std::string campaign;
    std::string creative;
    std::string clickLabel;
    std::string trackerName;
    std::string trackerToken;
    std::string costType;
    std::optional<double> costAmount;
    std::string costCurrency;
    std::string fbInstallReferrer;  // the social network's install referrer
};

// One event for the attribution service: the token it was issued under, and
// a name that only the desktop's record shows (tokens are never written out).
struct AttributionEvent {
    std::string token;
    std::string label;
};

}  // namespace platform
