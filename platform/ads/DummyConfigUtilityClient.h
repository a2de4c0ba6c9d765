#pragma once
// The advertising client of a build without the SDK: every operation is
// harmless and nothing is ever available; its listeners never report.

#include <array>
#include <string_view>

#include "platform/ads/IConfigUtilityClient.h"

namespace ConfigUtility {

class DummyConfigUtilityClient : public IConfigUtilityClient {
public:
    static constexpr std::array<std::string_view, 1> BannerADID{"dummyid"};
    static constexpr std::array<std::string_view, 1> InterADID{"dummyid"};
    // The banner height it suggests.
    static constexpr int kBannerHeight = 150;

    // Makes the silent listeners and runs the callback at once.
    void initialize(engine::Component* host, std::function<void()> initializeCallback) override;
    void UpdateOrientation(int) override {}
    int getSuggestBannerAdHeight() override { return kBannerHeight; }
    void ShowBanner(int, BannerPosition) override {}
    void SetBannerVisibility(bool) override {}
    void SetBannerVisibility(bool, bool) override {}
    void SetPreferedBannerSize(BannerSize) override {}
    void ForceUpdateBannerPosition(BannerPosition) override {}
    bool IsBannerLoaded() override { return false; }
    void IsBannerLoadedCo(BoolCallback callback) override { AnswerFalseNextFrame(callback); }
    int getCurrentSuggestBannerAdHeight() override { return kBannerHeight; }
    void LoadInterstitial() override {}
    bool IsInterstitialLoaded(int) override { return false; }
    void IsInterstitialLoadedCo(int, BoolCallback callback) override {
        AnswerFalseNextFrame(callback);
    }
    bool ShowInterstitial(int) override { return false; }
    void ShowInterstitialCo(int, BoolCallback callback) override { AnswerFalseNextFrame(callback); }
    void LoadRewardVideo() override {}
    bool IsRewardLoaded() override { return false; }
    void IsRewardLoadedCo(BoolCallback callback) override { AnswerFalseNextFrame(callback); }
    bool ShowRewardAd() override { return false; }
    void ShowRewardAdCo(BoolCallback callback) override { AnswerFalseNextFrame(callback); }
    void LoadNativeAd() override {}
    bool IsNativeAdLoaded() override { return false; }
    std::shared_ptr<adsdk::NativeAdItem> GetValidNativeAd() override { return nullptr; }
    void ReloadNativeAd(std::shared_ptr<adsdk::NativeAdItem>) override {}
    void CleanUp() override {}

private:
    // A timed answer: one frame later, false (nothing when no callback).
    void AnswerFalseNextFrame(BoolCallback callback);
};

}  // namespace ConfigUtility
