/*
 * Carries calls on the app-open client over to the SDK's UI thread and brings the answer back to
 * the engine's frame loop. Ask posts the call together with a shared Pending; the posted call
 * fills it in, and the AwaitOpenAds routine polls it and runs the callback. fetchAd has no answer
 * to give, so it posts its work without either.
 */
#include "game/services/GoogleOpenAds.h"

#include <atomic>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineRunner.h"
#include "game/services/ConfigUtilityClient.h"

namespace ConfigUtility {

namespace {

// Shared by the posted call and the waiting routine, and freed by whichever ends last. An answer
// that comes after the time limit still has a place to go, but is not read.
struct Pending {
    std::atomic<bool> finished{false};
    std::atomic<bool> answer{false};
};

engine::Routine AwaitOpenAds(std::shared_ptr<Pending> pending, std::string what,
                             std::function<void(bool)> callback) {
    double limit = engine::Engine::Get().Time().unscaledTime +
                   std::chrono::duration<double>(ConfigUtilityClient::kQueryTimeout).count();
    // A plain frame loop: the answer is a flag, checked once a frame from
    // the next one on.
    do {
        co_await engine::NextFrame();
    } while (!pending->finished.load() && engine::Engine::Get().Time().unscaledTime <= limit);
    // Read once more, so an answer that lands just after the loop's last test still counts.
    bool finished = pending->finished.load();
    if (!finished) engine::LogWarning(what + ": no answer from the UI thread within 2 s; false");
    callback(finished && pending->answer.load());
}

}  // namespace

GoogleOpenAds::GoogleOpenAds(adsdk::AdSdk& sdk, const std::string& unitId, engine::Component* host)
    : listener(std::make_shared<InterstitialAdListener>()), sdk_(sdk), host_(host) {
    googleOpenAds = sdk_.newOpenAdsClient(unitId, listener);
}

void GoogleOpenAds::fetchAd() {
    std::shared_ptr<adsdk::OpenAdsClient> ads = googleOpenAds;
    if (!ads) return;
    sdk_.RunOnUiThread([ads] { ads->fetchAd(); });
}

void GoogleOpenAds::showAdIfAvailable(std::function<void(bool)> callback) {
    Ask(
        "showAdIfAvailable", [](adsdk::OpenAdsClient& a) { return a.showAdIfAvailable(); },
        std::move(callback));
}

void GoogleOpenAds::isAdAvailable(std::function<void(bool)> callback) {
    Ask(
        "isAdAvailable", [](adsdk::OpenAdsClient& a) { return a.isAdAvailable(); },
        std::move(callback));
}

void GoogleOpenAds::Ask(const char* what, std::function<bool(adsdk::OpenAdsClient&)> call,
                        std::function<void(bool)> callback) {
    std::shared_ptr<adsdk::OpenAdsClient> ads = googleOpenAds;
    if (!ads) {
        if (callback) callback(false);
        return;
    }
    auto pending = std::make_shared<Pending>();
    sdk_.RunOnUiThread([ads, pending, call = std::move(call)] {
        // Stays false when the call throws; `finished` is set all the same, so the routine needn't
        // wait out the limit.
        bool answer = false;
        try {
            answer = call(*ads);
        } catch (...) {
            engine::LogError("app-open advertisement call failed");
        }
        // Stored before the flag, so a routine that sees `finished` also sees this answer.
        pending->answer = answer;
        pending->finished = true;
    });
    // Without a callback the call is still posted; only the waiting is left out.
    if (!callback) return;
    engine::Routine wait = AwaitOpenAds(pending, what, std::move(callback));
    if (engine::Component* host = host_.Get(); host && host->IsActiveAndEnabled())
        engine::RoutineRunner::Get().Start(host, std::move(wait));
    else
        engine::RoutineRunner::Get().StartOnHost(std::move(wait));
}

}  // namespace ConfigUtility
