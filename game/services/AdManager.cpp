/*
 * Makes the advertising client, starts its loads and relays its reports. OnStart builds the client
 * and gives it OnSdkReady as the ready action, which sets up the banner, subscribes to the
 * listeners and fetches the advertisements. Reports then travel from a listener through
 * ToGameThread to the hooks that AdCtrl fills in. Until a client exists, the show and ready
 * queries answer false and the banner height is 200. Remote values are read at readiness and again
 * after each configuration update.
 */
#include "game/services/AdManager.h"

#include <charconv>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/base/DelayManager.h"
#include "game/services/ConfigUtilityClient.h"
#include "platform/ads/DummyConfigUtilityClient.h"
#include "platform/ads/TestAdSdk.h"
#include "platform/config/DeveloperSettings.h"

using ConfigUtility::BannerPosition;
using ConfigUtility::BannerSize;

namespace {

// A whole number, or nothing for any other text.
std::optional<int> WholeNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be used up: "12" gives 12, while "12a" stops at the letter and gives
    // nothing. A leading space or plus sign and a number too large for int fail as well.
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

void AdManager::SetClientFactory(ClientFactory factory) {
    // The factory is called once, in OnStart, so a replacement must be set before that to affect a
    // manager.
    factory_ = std::move(factory);
}

AdManager::Client AdManager::MakeDesktopClient() {
    if (platform::DeveloperSettings::Load().adClient ==
        platform::DeveloperSettings::AdClient::NoFill) {
        engine::LogInfo("advertising: no fill (developer setting)");
        // The null SDK makes OnSdkReady skip the remote values and the app-open client, so
        // ShowOpenAds then answers false.
        return {std::make_unique<ConfigUtility::DummyConfigUtilityClient>(), nullptr};
    }
    auto sdk = std::make_shared<platform::TestAdSdk>();
    // The SDK's game work goes through the delayed-callback manager with no delay, the same route
    // ToGameThread takes.
    sdk->SetGamePoster([](std::function<void()> work) { DelayManager::DelayCallBack(0, work); });
    return {std::make_unique<ConfigUtility::ConfigUtilityClient>(sdk), sdk};
}

void AdManager::OnCreate() {
    Object()->SetSurvivesSceneChange(true);
    // The SDK's threads hand work over through the delayed-callback manager,
    // which must know the game thread before they start.
    DelayManager::Instance();
}

void AdManager::OnStart() {
    Client made = factory_ ? factory_() : MakeDesktopClient();
    configclient = std::move(made.client);
    sdk_ = std::move(made.sdk);
    if (!configclient) {
        engine::LogWarning("advertising: no client made");
        return;
    }
    configclient->SetPreferedBannerSize(BannerSize::Banner_Adaptive);
    engine::Weak<AdManager> self = this;
    // The client is already stored in configclient at this point because OnSdkReady uses it
    // without a null check. The weak reference covers a ready action that comes after this manager
    // is destroyed.
    configclient->initialize(this, [self] {
        if (AdManager* m = self.Get()) m->OnSdkReady();
    });
    engine::LogInfo("interIsGame = " + std::string(interIsGame ? "True" : "False"));
    engine::LogInfo("interst = " + std::to_string(interst));
}

void AdManager::OnDestroy() {
    if (configclient) configclient->CleanUp();
}

void AdManager::ToGameThread(engine::Weak<AdManager> self, void (AdManager::*handler)()) {
    // The caller may be on an SDK thread, so the weak reference is only copied there and resolved
    // inside the delayed work.
    DelayManager::DelayCallBack(0, [self, handler] {
        if (AdManager* m = self.Get()) (m->*handler)();
    });
}

void AdManager::OnSdkReady() {
    ready_ = true;
    engine::Weak<AdManager> self = this;
    if (sdk_) {
        // Configuration updates come on the SDK's thread; the values are read
        // on the game thread.
        sdk_->setOnConfigCenterUpdateListener([self] {
            DelayManager::DelayCallBack(0, [self] {
                if (AdManager* m = self.Get()) m->RefreshConfig();
            });
        });
        // The first read comes after the listener is set, so a change arriving between the two
        // steps is not missed.
        RefreshConfig();
    }
    configclient->ShowBanner(0, BannerPosition::Bottom);
    // The banner is created and hidden at once; it appears when SetBannerVisibility is next called
    // with true.
    configclient->SetBannerVisibility(false);
    if (configclient->rewardListener) {
        configclient->rewardListener->OnFinishWithReward.Add(
            [self](const auto&) { ToGameThread(self, &AdManager::RewardFinished); });
        configclient->rewardListener->OnDismiss.Add(
            [self](const auto&) { ToGameThread(self, &AdManager::RewardDismissed); });
    }
    configclient->LoadRewardVideo();
    configclient->LoadInterstitial();
    // Subscribing after the load has started loses nothing, since a dismissal can only follow a
    // show.
    if (configclient->interadListener)
        configclient->interadListener->OnDismiss.Add(
            [self](const auto&) { ToGameThread(self, &AdManager::InterDismissed); });
    if (sdk_) {
        portraitOpenAds = std::make_unique<ConfigUtility::GoogleOpenAds>(
            *sdk_, std::string(platform::AdUnitSettings::Get().admobopen), this);
        // After one is closed, the next is fetched from the reporting thread.
        std::shared_ptr<adsdk::OpenAdsClient> open = portraitOpenAds->googleOpenAds;
        adsdk::AdSdk* s = sdk_.get();
        // The handler holds its own shared pointer to the app-open client, so a refetch already
        // posted keeps that client alive even if portraitOpenAds is gone.
        portraitOpenAds->listener->OnDismiss.Add([open, s](const auto&) {
            if (open) s->RunOnUiThread([open] { open->fetchAd(); });
        });
        portraitOpenAds->fetchAd();
    }
}

void AdManager::InterDismissed() {
    if (onInterDismiss) onInterDismiss();
}
void AdManager::RewardFinished() {
    if (onRewardFinish) onRewardFinish();
}
void AdManager::RewardDismissed() {
    if (onRewardDismiss) onRewardDismiss();
}

bool AdManager::IsInterstitialLoaded() {
    return configclient && configclient->IsInterstitialLoaded(0);
}

bool AdManager::showInterstitialAd() {
    engine::LogInfo("if need show initersid");
    if (!configclient || !configclient->IsInterstitialLoaded(0)) return false;
    return configclient->ShowInterstitial(0);
}

bool AdManager::isRewardAdReady() {
    bool ready = configclient && configclient->IsRewardLoaded();
    engine::LogInfo("reward ad ready = " + std::string(ready ? "True" : "False"));
    return ready;
}

bool AdManager::showRewardAd() {
    if (!configclient || !configclient->IsRewardLoaded()) return false;
    return configclient->ShowRewardAd();
}

void AdManager::ShowOpenAds(std::function<void(bool)> callback) {
    if (!portraitOpenAds) {
        // The callback runs before this method returns here, so the caller must be ready for an
        // immediate answer.
        if (callback) callback(false);
        return;
    }
    portraitOpenAds->showAdIfAvailable(std::move(callback));
}

void AdManager::SetBannerVisibility(bool show) {
    if (configclient) configclient->SetBannerVisibility(show);
}

int AdManager::GetSuggestBannerAdHeight() {
    return configclient ? configclient->getSuggestBannerAdHeight() : 200;
}

void AdManager::onOrientationChange() {
    engine::Weak<AdManager> self = this;
    DelayManager::DelayCallBack(0, [self] {
        if (AdManager* m = self.Get(); m && m->configclient) m->configclient->UpdateOrientation(1);
    });
}

std::string AdManager::GetConfigStr(const std::string& key) {
    return sdk_ ? sdk_->getConfig(key) : std::string();
}

int AdManager::GetConfigInt(const std::string& key, int def) {
    // Without an SDK the text is empty, which WholeNumber rejects, so the result is `def`.
    return WholeNumber(GetConfigStr(key)).value_or(def);
}

void AdManager::RefreshConfig() {
    std::string god = GetConfigStr("game_or_day");
    // Empty text counts as 0, which means by games for both kinds. Text that is not a whole number
    // also gives by games, but with fixed limits of 30 and 15 and without reading "bannerst" or
    // "interst".
    std::optional<int> b = god.empty() ? std::optional<int>(0) : WholeNumber(god);
    if (!b) {
        bannerIsGame = true;
        interIsGame = true;
        bannerst = 30;
        interst = 15;
    } else {
        // Bit 2 switches the banner to days and bit 1 the interstitial. With "1" the banner stays
        // by games with default 30 and the interstitial goes by days with default 3; with "2" the
        // defaults are 3 and 15.
        bannerIsGame = (*b & 2) == 0;
        interIsGame = (*b & 1) == 0;
        bannerst = GetConfigInt("bannerst", (*b & 2) ? 3 : 30);
        interst = GetConfigInt("interst", interIsGame ? 15 : 3);
    }
    // Said once per configuration: updates that change nothing stay quiet.
    auto unit = [](bool games) { return games ? "by games" : "by days"; };
    std::string line = "Advertising configuration: game_or_day \"" + engine::LogEscape(god) +
                       "\"; banner " + unit(bannerIsGame) + ", bannerst " +
                       std::to_string(bannerst) + "; interstitial " + unit(interIsGame) +
                       ", interst " + std::to_string(interst);
    if (line == loggedConfig_) return;
    loggedConfig_ = line;
    engine::LogDebug(line);
}
