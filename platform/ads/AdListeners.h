#pragma once
// The game-side report channels of the advertising client, one per kind of
// advertisement. The client raises them on the SDK's threads; the off-device
// client's listeners never raise at all.

#include "platform/ads/AdEventSource.h"

namespace ConfigUtility {

// Banner reports.
class IBannerAdListener {
public:
    virtual ~IBannerAdListener() = default;
    AdEventSource<> OnSuccess, OnFailure, OnClick;
};

// Interstitial reports (the app-open advertisement reports here too).
class IInterstitialAdListener {
public:
    virtual ~IInterstitialAdListener() = default;
    AdEventSource<> OnSuccess, OnFailure;
    AdEventSource<AdLoadedEventArgs> OnShow;
    AdEventSource<> OnClick, OnDismiss;
};

// Rewarded-advertisement reports.
class IRewardVideoAdListener {
public:
    virtual ~IRewardVideoAdListener() = default;
    AdEventSource<> OnSuccess, OnFailure;
    AdEventSource<AdLoadedEventArgs> OnShow;
    AdEventSource<> OnFinishWithReward, OnClick, OnDismiss;
};

// Native-advertisement reports.
class IUniNativeAdListener {
public:
    virtual ~IUniNativeAdListener() = default;
    AdEventSource<> OnSuccess;
    AdEventSource<AdErrorEventArgs> OnFailure;
    AdEventSource<> OnClick, OnShow, OnMediaDownloaded;
};

class DummyBannerAdListener : public IBannerAdListener {};
class DummyInterstitialAdListener : public IInterstitialAdListener {};
class DummyRewardVideoAdListener : public IRewardVideoAdListener {};
class DummyUniNativeAdListener : public IUniNativeAdListener {};

}  // namespace ConfigUtility
