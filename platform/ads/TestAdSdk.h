#pragma once
// The desktop stand-in for the advertising SDK: it plays test advertisements.
// Interstitial, rewarded and app-open advertisements show as a full-screen
// card that says it is a test advertisement and can be closed after a short
// delay; the banner is a strip at the bottom. Like the real SDK it has a
// thread of its own, which runs the posted UI tasks and sends every report,
// and the game sees focus and pause change around a shown advertisement as
// a phone would send them.
//
// Tests script it: what is loaded, whether a reward is earned, the close
// delay, and whether its UI thread answers at all.

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/ads/AdSdk.h"

namespace platform {

// What the stand-in has to offer and how it behaves.
struct TestAdScript {
    bool interLoaded = true;
    bool rewardLoaded = true;
    bool bannerLoaded = true;
    bool openAdLoaded = true;
    // False: a loaded advertisement still fails to show (the SDK answers false).
    bool showSucceeds = true;
    // A closed rewarded advertisement reports the reward first.
    bool rewardEarned = true;
    // A shown advertisement is loaded again once it closes.
    bool reloadAfterShow = true;
    // Seconds before the card's close button works.
    float closeDelay = 2.0f;
    // The answer of checkConfigUD; when true the update follows at once.
    bool configUpdateExpected = false;
    // Mediation reports that it has initialised.
    bool reportMediation = true;
    // False: the UI thread stops taking tasks (they wait until it is true again).
    bool uiThreadAnswers = true;
    // The remote configuration values.
    std::map<std::string, std::string> config;
};

// The kind of advertisement on the card.
enum class TestAdKind { Interstitial, Rewarded, AppOpen };

class TestAdSdk : public adsdk::AdSdk {
public:
    // Hands work to the game thread (the game's delayed-callback manager).
    using GamePoster = std::function<void(std::function<void()>)>;
    // Puts the card up; `close` takes it down and ends the advertisement.
    using CardShower =
        std::function<void(TestAdKind kind, float closeDelay, std::function<void()> close)>;

    explicit TestAdSdk(TestAdScript script = {});
    ~TestAdSdk() override;

    void SetGamePoster(GamePoster poster);
    // Replaces how the card and the banner strip appear (tests without a screen).
    void SetCardShower(CardShower shower, std::function<void()> hideCard,
                       std::function<void(bool)> showBannerStrip);

    TestAdScript Script() const;
    void SetScript(const TestAdScript& script);
    // Changes one part of the script under the lock.
    void EditScript(const std::function<void(TestAdScript&)>& edit);

    // The advertisement on screen, if any.
    std::optional<TestAdKind> Showing() const;
    // Ends the advertisement on screen: the card goes, the reward and close
    // reports follow on the SDK's thread. Game thread (the card's button).
    void CloseAd();
    // Waits until the SDK's thread has run everything it can (a stalled UI
    // thread keeps its tasks); false after `seconds`.
    bool Drain(double seconds = 2.0);
    // Whether the card of the advertisement on screen is up (game thread).
    bool CardUp() const { return cardUp_ != 0 && cardUp_ == presented_; }
    // Whether the banner strip is wanted on screen.
    bool BannerVisible() const;

    // adsdk::AdSdk
    void RunOnUiThread(std::function<void()> task) override;
    bool IsUiThread() const override;
    void initialize(const std::string& domain, const std::string& localConfig) override;
    void setOnConfigCenterUpdateListener(std::function<void()> listener) override;
    bool checkConfigUD() override;
    std::string getConfig(const std::string& key) override;
    void addTestDevices(const std::string& id) override;
    void setAdjustEnabled(bool on) override;
    void setPreferedBannerSize(int size) override;
    void setFirebaseEnabled() override;
    void setMediationInitListener(std::function<void()> listener) override;
    void onCreate() override;
    void onStart() override;
    void onResume() override;
    void onPause() override;
    void onStop() override;
    void onDestroy() override;
    std::shared_ptr<adsdk::InterstitialAd> getInterstitialAd(const std::string& name) override;
    std::shared_ptr<adsdk::BannerViewClient> newBannerView(const std::string& name,
                                                           int pos) override;
    std::shared_ptr<adsdk::UniNativeAd> getUniNativeAd(const std::string& name) override;
    std::shared_ptr<adsdk::OpenAdsClient> newOpenAdsClient(
        const std::string& unitId,
        std::shared_ptr<adsdk::InterstitialAdListener> listener) override;
    bool showInterAd(const std::string& name, int placeid) override;
    void loadRewardAd(std::shared_ptr<adsdk::RewardedAdListener> listener) override;
    bool isRewardAdLoaded() override;
    bool showReward() override;
    int getSuggestBannerAdHeight() override;
    void onOritationChange(int orientation) override;

    // The banner height the stand-in suggests, in pixels.
    static constexpr int kBannerHeight = 150;

private:
    class Interstitial;
    class Banner;
    class Native;
    class OpenAds;

    void Worker();
    // Queues a report for the SDK's thread (it runs even while the UI thread stalls).
    void Report(std::function<void()> report);
    void PostToGame(std::function<void()> work);
    // Starts showing `kind` when it is loaded and nothing else shows.
    bool BeginShow(TestAdKind kind);
    void LoadInterstitial(std::shared_ptr<adsdk::InterstitialAdListener> listener);
    void LoadOpenAd();
    void LoadBanner(std::shared_ptr<adsdk::AdViewListener> listener);
    void SetBannerWanted(bool show);
    // Calls the configuration listener, or keeps the update until there is one.
    void DeliverConfigUpdate();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> uiTasks_;
    std::deque<std::function<void()>> reports_;
    bool busy_ = false;
    bool stopping_ = false;
    TestAdScript script_;
    std::optional<TestAdKind> showing_;
    // Which show is on screen: `showId_` counts shows (under the lock);
    // `presented_` is the show whose card the game thread put up and
    // `cardUp_` the one still up (game thread only).
    int showId_ = 0;
    int presented_ = 0;
    int cardUp_ = 0;
    int closedEarly_ = 0;
    bool bannerWanted_ = false;
    bool bannerLoaded_ = false;
    std::function<void()> configListener_;
    bool configUpdatePending_ = false;
    std::function<void()> mediationListener_;
    std::shared_ptr<adsdk::InterstitialAdListener> interListener_;
    std::shared_ptr<adsdk::RewardedAdListener> rewardListener_;
    std::shared_ptr<adsdk::InterstitialAdListener> openListener_;
    GamePoster poster_;
    CardShower showCard_;
    std::function<void()> hideCard_;
    std::function<void(bool)> showBannerStrip_;
    // Game-thread work posted earlier checks this before touching the stand-in.
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
    std::thread thread_;
};

}  // namespace platform
