#pragma once
// The advertising client over the maker's SDK. It starts the SDK (test
// devices, attribution, the local configuration, the wait for a
// configuration update and for mediation), creates the banner view, the
// interstitial and the native advertisement on the SDK's UI thread, and
// answers the game's queries.
//
// Threads: the game thread makes every call; the SDK's UI thread runs the
// posted tasks; the SDK's own threads report. The start-up flags are atomic,
// and the SDK's objects are published before `adCreatingFinished` is set.
// A blocking query waits at most 2 s for the UI thread and answers false
// (with a log line) when it gives up, when the SDK call fails, or when it is
// made on the UI thread itself.

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "game/services/AdListenerProxies.h"
#include "platform/ads/AdSdk.h"
#include "platform/ads/IConfigUtilityClient.h"
#include "platform/config/AdUnitSettings.h"

namespace ConfigUtility {

class ConfigUtilityClient : public IConfigUtilityClient {
public:
    // Which SDK objects the set-up creates.
    static inline bool USEBANNER = true;
    static inline bool USEINTER = true;
    static inline bool USENATIVE = true;
    // How long a blocking query waits for the UI thread.
    static constexpr std::chrono::milliseconds kQueryTimeout{2000};

    explicit ConfigUtilityClient(
        std::shared_ptr<adsdk::AdSdk> sdk,
        const platform::AdUnitSettings& ids = platform::AdUnitSettings::Get());
    ~ConfigUtilityClient() override;

    void initialize(engine::Component* host, std::function<void()> initializeCallback) override;
    void UpdateOrientation(int targetOri) override;
    int getSuggestBannerAdHeight() override;
    void ShowBanner(int placeid, BannerPosition pos) override;
    void SetBannerVisibility(bool show) override;
    void SetBannerVisibility(bool show, bool autopause) override;
    void SetPreferedBannerSize(BannerSize size) override;
    void ForceUpdateBannerPosition(BannerPosition pos) override;
    bool IsBannerLoaded() override;
    void IsBannerLoadedCo(BoolCallback callback) override;
    int getCurrentSuggestBannerAdHeight() override;
    void LoadInterstitial() override;
    bool IsInterstitialLoaded(int placeid) override;
    void IsInterstitialLoadedCo(int placeid, BoolCallback callback) override;
    bool ShowInterstitial(int placeid) override;
    void ShowInterstitialCo(int placeid, BoolCallback callback) override;
    void LoadRewardVideo() override;
    bool IsRewardLoaded() override;
    void IsRewardLoadedCo(BoolCallback callback) override;
    bool ShowRewardAd() override;
    void ShowRewardAdCo(BoolCallback callback) override;
    void LoadNativeAd() override;
    bool IsNativeAdLoaded() override;
    std::shared_ptr<adsdk::NativeAdItem> GetValidNativeAd() override;
    void ReloadNativeAd(std::shared_ptr<adsdk::NativeAdItem> nativead) override;
    void CleanUp() override;

    // The local configuration document handed to the SDK at start-up.
    std::string getLocalConfig() const;
    // The ad-manager set-up; runs at most once per run, from any thread.
    void initialAdManager();

    // The SDK this client drives (the app-open client shares it).
    adsdk::AdSdk& Sdk() const { return *sdk_; }
    const platform::AdUnitSettings& Ids() const { return ids_; }
    bool AdCreating() const;
    bool AdCreatingFinished() const;
    bool MaxFinished() const;
    bool IsInitialed() const { return isInitialed; }

    // Runs `call` on the UI thread and waits for its answer (see above).
    bool BlockingQuery(const char* what, std::function<bool()> call);
    // Posts `call` to the UI thread and gives its answer to `callback` on the
    // game thread once it has come (false after the query time limit).
    void TimedQuery(const char* what, std::function<bool()> call, BoolCallback callback);

private:
    // What the SDK's threads may reach after the client is gone.
    struct State;

    std::shared_ptr<adsdk::AdSdk> sdk_;
    const platform::AdUnitSettings& ids_;
    std::shared_ptr<State> state_;
    std::function<void()> initializeCallback;
    bool isInitialed = false;
};

}  // namespace ConfigUtility
