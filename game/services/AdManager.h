#pragma once
// The game-side owner of the advertising client. It makes the client when
// its first frame comes (the test-advertisement client on the desktop, or
// the silent one when the developer setting asks for no fill), loads the
// three kinds of advertisement once the SDK is ready, shows them, and hands
// the SDK's close and reward reports to the game thread. Lives for the run
// on the same object as `AdCtrl`.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "game/services/GoogleOpenAds.h"
#include "platform/ads/AdSdk.h"
#include "platform/ads/IConfigUtilityClient.h"

class AdManager : public engine::Component {
public:
    // The client to run and, when it has one, the SDK under it (for the
    // remote values and the app-open advertisement).
    struct Client {
        std::unique_ptr<ConfigUtility::IConfigUtilityClient> client;
        std::shared_ptr<adsdk::AdSdk> sdk;
    };
    using ClientFactory = std::function<Client()>;

    // Replaces how the client is made (tests, a phone port); null restores
    // the desktop choice.
    static void SetClientFactory(ClientFactory factory);
    // The desktop's client: test advertisements unless "Developer.json" asks
    // for no fill.
    static Client MakeDesktopClient();

    std::unique_ptr<ConfigUtility::IConfigUtilityClient> configclient;
    std::unique_ptr<ConfigUtility::GoogleOpenAds> portraitOpenAds;
    // The remote values; read by nothing, kept and logged.
    bool bannerIsGame = true;
    int bannerst = 30;
    bool interIsGame = true;
    int interst = 15;
    bool InterIsGame() const { return interIsGame; }

    // The SDK's ready action has run.
    bool IsReady() const { return ready_; }
    // Shows the interstitial when it is still loaded; true only when it showed.
    bool showInterstitialAd();
    // Shows the rewarded advertisement when it is still loaded; true only when it showed.
    bool showRewardAd();
    bool isRewardAdReady();
    bool IsInterstitialLoaded();
    // Shows an app-open advertisement if one is available; `callback` learns
    // whether it did (false at once without an app-open client).
    void ShowOpenAds(std::function<void(bool)> callback);
    void SetBannerVisibility(bool show);
    // The SDK's suggested banner height; 200 without a client.
    int GetSuggestBannerAdHeight();
    // One frame later, tells the client the orientation (always portrait here).
    void onOrientationChange();
    // Reads the remote values again.
    void RefreshConfig();
    // A remote value as text; empty without an SDK.
    std::string GetConfigStr(const std::string& key);
    // A remote value as a whole number, or `def` when it is not one.
    int GetConfigInt(const std::string& key, int def);

    // What runs on the game thread after the SDK's reports (AdCtrl sets them).
    std::function<void()> onInterDismiss;
    std::function<void()> onRewardFinish;
    std::function<void()> onRewardDismiss;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    // The SDK is ready: listen, make the banner, load the advertisements.
    void OnSdkReady();
    // Runs `handler` of this manager on the game thread, if it still exists then.
    static void ToGameThread(engine::Weak<AdManager> self, void (AdManager::*handler)());
    void InterDismissed();
    void RewardFinished();
    void RewardDismissed();

    std::shared_ptr<adsdk::AdSdk> sdk_;
    bool ready_ = false;
    // The configuration as last logged.
    std::string loggedConfig_;
    static inline ClientFactory factory_;
};
