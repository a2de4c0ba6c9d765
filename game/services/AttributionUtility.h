#pragma once
// The install-attribution start-up of the main scene. When the component is
// made it starts the attribution service with the build's app token, so
// every report of the install's attribution goes to analytics
// ("adjust_attribution"). At its first tick it runs `initializeAttribute`
// once: the attribution and remote configuration are combined into the
// install platform, and once analytics is ready the platform
// ("attribution_platform") and the offer-wall class ("offerwall_attribution",
// or "offerwall_attribution_changed" when a later run classifies otherwise)
// are sent straight to the analytics service. When analytics never becomes
// ready the sequence waits for ever, a cheap check once a frame.

#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/services/AttributionStatus.h"

class AttributionUtility : public engine::Component {
public:
    // The preference of the offer-wall class: 0 not yet classified (also
    // when absent), 1 an offer-wall install, -1 not one.
    static constexpr std::string_view kOfferwallKey = "IsOfferwallUser";
    // Every this many frames of waiting, the wait is logged.
    static constexpr int kLogEveryFrames = 1000;

    // Starts the attribution service with the app token and environment of
    // the services settings, reporting each attribution to analytics.
    static void StartAttributionService();
    // The start-up sequence, run once from the first tick.
    engine::Routine initializeAttribute();
    // Keeps the offer-wall class in the preference and sends its event:
    // the first class, or a change of it; nothing when it is unchanged.
    static void ReportOfferwallClass(bool offerwall);

    // The status of the sequence (null before it starts).
    const AttributionStatus* Status() const { return status_.get(); }
    // Whether the sequence has run to its end.
    bool Finished() const { return finished_; }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    std::shared_ptr<AttributionStatus> status_;
    bool finished_ = false;
};
