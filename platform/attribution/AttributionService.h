#pragma once
// The install-attribution service: it learns where the install came from,
// reports that attribution (at first and whenever it changes) and tracks the
// game's events by token. On a phone this is the attribution network's
// client; on the desktop `DesktopAttribution` answers locally. A port (or a
// test) supplies its own through `SetCurrent`.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/attribution/InstallAttribution.h"

namespace platform {

class AttributionService {
public:
    // Called with the attribution each time the service reports it, on
    // whichever thread the service reports from.
    using ChangedCallback = std::function<void(const InstallAttribution&)>;

    virtual ~AttributionService() = default;

    // Starts the service for this app (`appToken`, `environment` as the
    // service issued them); `changed` hears every report from then on.
    virtual void Start(const std::string& appToken, const std::string& environment,
                       ChangedCallback changed) = 0;
    // The attribution known now; none before the service has learnt it.
    virtual std::optional<InstallAttribution> Attribution() const = 0;
    // Hands one event to the service. Safe from any thread.
    virtual void TrackEvent(const AttributionEvent& event) = 0;

    // The service in use: the desktop one unless another was set.
    static AttributionService& Current();
    // Puts another service in place; null restores a fresh desktop one.
    static void SetCurrent(std::unique_ptr<AttributionService> service);
};

}  // namespace platform
