#pragma once
// The app-open advertisement, shown when the player comes back to the game.
// It reports through an interstitial listener of its own, so its loads log
// the interstitial lines. The timed forms answer on the game thread, and
// answer false when there is no advertisement object.

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "game/services/AdListenerProxies.h"
#include "platform/ads/AdSdk.h"

namespace ConfigUtility {

class GoogleOpenAds {
public:
    // Makes the SDK's app-open object for `unitId`; timed work runs on `host`.
    GoogleOpenAds(adsdk::AdSdk& sdk, const std::string& unitId, engine::Component* host);

    // Asks the SDK to load the next advertisement.
    void fetchAd();
    // Shows one if it is loaded; `callback` learns whether it did.
    void showAdIfAvailable(std::function<void(bool)> callback);
    // Whether one is loaded, to `callback`.
    void isAdAvailable(std::function<void(bool)> callback);

    // The report channel (success, failure, show, click, dismiss).
    std::shared_ptr<InterstitialAdListener> listener;
    std::shared_ptr<adsdk::OpenAdsClient> googleOpenAds;

private:
    void Ask(const char* what, std::function<bool(adsdk::OpenAdsClient&)> call,
             std::function<void(bool)> callback);

    adsdk::AdSdk& sdk_;
    engine::Weak<engine::Component> host_;
};

}  // namespace ConfigUtility
