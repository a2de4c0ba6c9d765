#pragma once
// The advertising client the game's advertising rules talk to: banner,
// interstitial, rewarded and native advertisements, each with its report
// channel. The Android-style client over the SDK lives with the game's
// services; `DummyConfigUtilityClient` is the one for builds without it.
//
// The forms ending in "Co" are timed: they answer through their callback on
// the game thread instead of blocking.

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Routine.h"
#include "platform/ads/AdListeners.h"
#include "platform/ads/AdSdk.h"

namespace ConfigUtility {

// Banner sizes, passed to the SDK as plain integers.
enum class BannerSize {
    Banner_Smart = 1,
    Banner_Height_50 = 2,
    Banner_Height_90 = 3,
    Banner_320_50 = 4,
    Banner_768_90 = 5,
    Banner_Adaptive = 6
};
// Banner positions, passed to the SDK as plain integers.
enum class BannerPosition { Top = 1, Bottom = 2 };

class IConfigUtilityClient {
public:
    using BoolCallback = std::function<void(bool)>;
    virtual ~IConfigUtilityClient() = default;

    std::shared_ptr<IBannerAdListener> bannerListener;
    std::shared_ptr<IInterstitialAdListener> interadListener;
    std::shared_ptr<IRewardVideoAdListener> rewardListener;
    std::shared_ptr<IUniNativeAdListener> nativeListener;
    // The component timed work runs on; never kept alive by the client.
    engine::Weak<engine::Component> monoBehaviourRef;

    // Starts the SDK; `initializeCallback` runs once, on the game thread,
    // when it is ready.
    virtual void initialize(engine::Component* host, std::function<void()> initializeCallback) = 0;
    virtual void UpdateOrientation(int targetOri) = 0;
    virtual int getSuggestBannerAdHeight() = 0;
    virtual void ShowBanner(int placeid, BannerPosition pos) = 0;
    virtual void SetBannerVisibility(bool show) = 0;
    virtual void SetBannerVisibility(bool show, bool autopause) = 0;
    // Must come before initialize to take effect.
    virtual void SetPreferedBannerSize(BannerSize size) = 0;
    virtual void ForceUpdateBannerPosition(BannerPosition pos) = 0;
    virtual bool IsBannerLoaded() = 0;
    virtual void IsBannerLoadedCo(BoolCallback callback) = 0;
    virtual int getCurrentSuggestBannerAdHeight() = 0;
    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialLoaded(int placeid) = 0;
    virtual void IsInterstitialLoadedCo(int placeid, BoolCallback callback) = 0;
    // True only when an interstitial really started showing.
    virtual bool ShowInterstitial(int placeid) = 0;
    virtual void ShowInterstitialCo(int placeid, BoolCallback callback) = 0;
    virtual void LoadRewardVideo() = 0;
    virtual bool IsRewardLoaded() = 0;
    virtual void IsRewardLoadedCo(BoolCallback callback) = 0;
    // True only when a rewarded advertisement really started showing.
    virtual bool ShowRewardAd() = 0;
    virtual void ShowRewardAdCo(BoolCallback callback) = 0;
    virtual void LoadNativeAd() = 0;
    virtual bool IsNativeAdLoaded() = 0;
    // The native advertisement to show, or null.
    virtual std::shared_ptr<adsdk::NativeAdItem> GetValidNativeAd() = 0;
    virtual void ReloadNativeAd(std::shared_ptr<adsdk::NativeAdItem> nativead) = 0;
    virtual void CleanUp() = 0;

    // Runs `action` after `delay` seconds on the host; with the host gone,
    // at once only when `directCallIfFailed`.
    void TryInvoke(std::function<void()> action, float delay, bool directCallIfFailed);
    // Runs `routine` after `delay` seconds on the host; nothing without one.
    void CallStartCoroutine(engine::Routine routine, float delay);

protected:
    // Starts `routine` on the host, or on the engine's long-lived host when
    // the client's host is gone.
    void StartTimed(engine::Routine routine);
};

}  // namespace ConfigUtility
