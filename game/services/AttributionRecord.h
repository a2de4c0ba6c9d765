#pragma once
// What the install-attribution service reports about this install; every
// field may be empty. The attribution flow fills it from its own service.

#include <optional>
#include <string>

struct AttributionRecord {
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
