/*
 * Starts the attribution service, then runs a routine that waits for two things in turn: the
 * status chain, and the analytics facade. Only then are the platform and the offer-wall class
 * sent, so the events carry the settled result. The last class is kept in a preference, which
 * limits its event to first runs and changes.
 */
#include "game/services/AttributionUtility.h"

#include "engine/core/Log.h"
#include "engine/core/RoutineRunner.h"
#include "engine/save/Preferences.h"
#include "game/services/FirebaseManager.h"
#include "game/services/FirebaseUtils.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/attribution/AttributionService.h"
#include "platform/config/ServiceSettings.h"

namespace {

// The attribution events go to the service itself, past the facade's queue:
// the sequence sends them only once the facade is ready.
void SendDirect(const std::string& name, const std::string& value) {
    platform::AnalyticsService::Current().LogEvent(name, {{"para_1", value}});
}

}  // namespace

void AttributionUtility::StartAttributionService() {
    const platform::ServiceSettings& settings = platform::ServiceSettings::Get();
    // The report handler captures nothing, so it does not depend on this component's lifetime.
    platform::AttributionService::Current().Start(
        std::string(settings.attributionAppToken), std::string(settings.attributionEnvironment),
        [](const platform::InstallAttribution& attribution) {
            engine::LogInfo("attributionInit");
            FirebaseUtils::AdjustMsg(attribution);
        });
}

void AttributionUtility::OnCreate() {
    StartAttributionService();
}

void AttributionUtility::OnStart() {
    engine::StartRoutine(this, initializeAttribute());
}

engine::Routine AttributionUtility::initializeAttribute() {
    auto status = std::make_shared<AttributionStatus>();
    status_ = status;
    // The chain runs as a routine of its own, polled by its handle, so this one can log while
    // waiting; the lambda's copy of `status` keeps the object alive.
    engine::RoutineHandle task =
        engine::StartRoutine(this, [status] { return status->intitializeAsync(); });
    int frames = 0;
    while (engine::RoutineRunner::Get().IsRunning(task)) {
        if (++frames % kLogEveryFrames == 0) engine::LogInfo("wait attribution");
        co_await engine::NextFrame();
    }
    while (!Brakit::Firebase::FirebaseManager::I().IsInitialized()) {
        // The count carries on from the first wait: after 700 frames there, the first line here
        // comes at the 300th check.
        if (++frames % kLogEveryFrames == 0) engine::LogInfo("wait FirebaseInit");
        co_await engine::NextFrame();
    }
    status->printStatus();
    SendDirect("attribution_platform", status->platform);
    ReportOfferwallClass(status->isOfferWallUser());
    finished_ = true;
}

void AttributionUtility::ReportOfferwallClass(bool offerwall) {
    int stored = engine::Preferences::GetInt(kOfferwallKey, 0);
    // Never 0, which is kept for "not yet classified".
    int now = offerwall ? 1 : -1;
    if (stored == 0) {
        engine::Preferences::SetInt(kOfferwallKey, now);
        SendDirect("offerwall_attribution", now > 0 ? "yes" : "no");
    } else if (now != stored) {
        engine::Preferences::SetInt(kOfferwallKey, now);
        // A stored -1 with `offerwall` true gives 1, hence "no2yes"; the reverse gives "yes2no".
        SendDirect("offerwall_attribution_changed", now > 0 ? "no2yes" : "yes2no");
    }
}
