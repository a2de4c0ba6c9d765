/*
 * Translates SDK callbacks into events that game code can subscribe to. Each advertisement
 * listener joins a ConfigUtility interface with an adsdk one, so the same object can be registered
 * with the SDK and offered to subscribers. An override raises its event directly, without queuing;
 * AdManager, for example, subscribes to the dismiss and reward events and posts its own work to
 * the game thread.
 */
#pragma once
// The objects the advertising SDK reports to. Each implements one listener
// interface of the SDK and raises the matching game-side event, on the
// SDK's own thread; moving work to the game thread is the subscriber's job.

#include <string>

#include "engine/core/Log.h"
#include "platform/ads/AdListeners.h"
#include "platform/ads/AdSdk.h"

namespace ConfigUtility {

// The configuration centre has new values.
class ConfigCenterUpdateListener {
public:
    // This class has no SDK base, so its method is not reached through a virtual call; whoever
    // receives the update must call it by name.
    AdEventSource<> OnConfigCenterUpdated;
    void onConfigCenterUpdated() {
        engine::LogInfo("config center update successful");
        OnConfigCenterUpdated.Raise();
    }
};

// Mediation has initialised.
class MediationInitializeListener {
public:
    AdEventSource<> OnMediationInitialized;
    void onMediationInitialized() {
        engine::LogInfo("Mediation Initialized");
        OnMediationInitialized.Raise();
    }
};

class InterstitialAdListener : public IInterstitialAdListener,
                               public adsdk::InterstitialAdListener {
public:
    void onSuccess() override {
        engine::LogInfo("inter ad loaded");
        OnSuccess.Raise();
    }
    void onFailure() override {
        engine::LogInfo("inter ad failed to load");
        OnFailure.Raise();
    }
    void onShow(const std::string& source, const std::string& id) override {
        // The arguments are passed as a builder that holds source and id by reference, so it must
        // not be kept beyond this call.
        OnShow.RaiseWith([&] { return AdLoadedEventArgs{source, id}; });
    }
    void onClick() override { OnClick.Raise(); }
    void onDismiss() override { OnDismiss.Raise(); }
};

class RewardVideoAdListener : public IRewardVideoAdListener, public adsdk::RewardedAdListener {
public:
    void onSuccess() override {
        engine::LogInfo("reward ad loaded");
        OnSuccess.Raise();
    }
    void onFailure() override {
        engine::LogInfo("reward ad failed to load");
        OnFailure.Raise();
    }
    void onShow(const std::string& source, const std::string& id) override {
        OnShow.RaiseWith([&] { return AdLoadedEventArgs{source, id}; });
    }
    // Earning the reward and closing the advertisement are separate events; a subscriber that
    // needs both must add itself to both, as AdManager does.
    void onFinishWithReward() override { OnFinishWithReward.Raise(); }
    void onClick() override { OnClick.Raise(); }
    void onDismiss() override { OnDismiss.Raise(); }
};

class BannerAdListener : public IBannerAdListener, public adsdk::AdViewListener {
public:
    void onSuccess() override {
        engine::LogInfo("banner ad loaded");
        OnSuccess.Raise();
    }
    void onFailure() override { OnFailure.Raise(); }
    void onClick() override { OnClick.Raise(); }
};

class UniNativeAdListener : public IUniNativeAdListener, public adsdk::UniNativeAdListener {
public:
    void onSuccess() override { OnSuccess.Raise(); }
    // Of the listeners here, only this one receives a reason for a failed load, and it passes the
    // text on in the event's arguments.
    void onFailure(const std::string& errorMessage) override {
        OnFailure.RaiseWith([&] { return AdErrorEventArgs{errorMessage}; });
    }
    void onClick() override { OnClick.Raise(); }
    void onShow() override { OnShow.Raise(); }
    void onMediaDownloaded() override { OnMediaDownloaded.Raise(); }
};

}  // namespace ConfigUtility
