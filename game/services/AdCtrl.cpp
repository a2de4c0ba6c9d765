/*
 * Decides whether an advertisement may show and brings its close and reward reports back to the
 * caller. A request passes a row of gates, asks the AdManager on the same object to show, and
 * stores the caller's callbacks only after that succeeds. The hooks wired in OnCreate later take
 * those callbacks out and run them. Interstitial and app-open advertisements share secondTimer,
 * while interstitial and rewarded requests share the pauseFuncBan_ flag.
 */
#include "game/services/AdCtrl.h"

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/save/Preferences.h"
#include "engine/save/SaveFiles.h"
#include "game/data/DataMgr.h"
#include "game/data/StatisticsMgr.h"

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

}  // namespace

AdManager* AdCtrl::adMgr() {
    // The weak reference is empty before the first lookup and again once the manager is destroyed;
    // both cases search the object anew, and the result can be null.
    if (AdManager* m = adMgr_.Get()) return m;
    adMgr_ = Object()->GetComponent<AdManager>();
    return adMgr_.Get();
}

void AdCtrl::OnCreate() {
    SingletonMono<AdCtrl>::OnCreate();
    if (!adMgr()) adMgr_ = Object()->AddComponent<AdManager>();
    if (AdManager* m = adMgr()) {
        m->onInterDismiss = [this] { OnInterClosed(); };
        m->onRewardFinish = [this] { OnRewardEarned(); };
        m->onRewardDismiss = [this] { OnRewardClosed(); };
    }
    // A run that begins with 3 or more wins opens the pacing at once, but IsTestFirstGame then
    // costs the first interstitial request that gets as far as that gate.
    if (StatisticsMgr::Instance().GetTotalWin() >= kWinsToOpen) {
        SetTimerOpen();
        DataMgr::Instance().IsTestFirstGame = true;
    }
}

void AdCtrl::OnUpdate() {
    if (TimerOpen && !paused_) secondTimer += Time().deltaTime;
}

void AdCtrl::SetTimerOpen() {
    TimerOpen = true;
    // Infinity exceeds both the 30 s and the 60 s limit, and adding frame times leaves it
    // infinite, so no waiting applies until a shown advertisement sets the timer to 0.
    secondTimer = kInfinity;
}

void AdCtrl::SetPauseFuncBan(bool value) {
    pauseFuncBan_ = value;
    engine::LogInfo(std::string("set pasueFuncBAN = ") + (value ? "True" : "False"));
}

bool AdCtrl::ShowInterAd(AdSpcae Where, Callback<> onClose) {
    // The refused request uses up the ban: after a show, the next request of either kind fails and
    // clears the flag, unless returning focus has cleared it already.
    if (PauseFuncBan()) {
        SetPauseFuncBan(false);
        return false;
    }
    if (!TimerOpen) {
        // The number tells the outcomes apart: 1 pacing closed, 3 first request, 2 too soon, 4
        // nothing showed, 0 shown. A request stopped by the ban reports none.
        FirebaseUtils::TryInter(1, Where);
        return false;
    }
    DataMgr& data = DataMgr::Instance();
    if (data.IsTestFirstGame) {
        data.IsTestFirstGame = false;
        FirebaseUtils::TryInter(3, Where);
        return false;
    }
    // The limit itself is still refused: exactly 30 s fails, 30.1 s goes on.
    if (secondTimer <= kInterInterval) {
        FirebaseUtils::TryInter(2, Where);
        return false;
    }
    AdManager* mgr = adMgr();
    if (!mgr || !mgr->IsInterstitialLoaded() || !mgr->showInterstitialAd()) {
        // Nothing showed: the caller goes on, the clock and the flags stay.
        FirebaseUtils::TryInter(4, Where);
        return false;
    }
    SetPauseFuncBan(true);
    secondTimer = 0;
    isInterShow = true;
    engine::LogInfo("Inter shows");
    // Storing after the show works because the close report comes through DelayManager on the game
    // thread, not from inside the show call.
    InterClose = std::move(onClose);
    FirebaseUtils::AdEvent(FirebaseUtils::AdMode::inter, Where);
    if (data.TestFlag) FirebaseUtils::SendExpLevelInter(data.LevelFlag);
    FirebaseUtils::TryInter(0, Where);
    return true;
}

bool AdCtrl::ShowRewardAd(AdSpcae, Callback<> success, Callback<> dismiss) {
    if (PauseFuncBan()) {
        SetPauseFuncBan(false);
        return false;
    }
    AdManager* mgr = adMgr();
    // Rewarded requests ignore TimerOpen and leave secondTimer alone, so only the ban links them
    // to the interstitial pacing.
    if (!mgr || !mgr->isRewardAdReady() || !mgr->showRewardAd()) {
        NoAdsMessage();
        FirebaseUtils::TryReward(false);
        return false;
    }
    SetPauseFuncBan(true);
    RewardFinish = std::move(success);
    RewardDismiss = std::move(dismiss);
    DataMgr& data = DataMgr::Instance();
    if (data.TestFlag) FirebaseUtils::SendExpLevelReward(data.LevelFlag);
    FirebaseUtils::TryReward(true);
    return true;
}

void AdCtrl::NoAdsMessage() {
    if (showNoAdsMessage) showNoAdsMessage();
}

void AdCtrl::OnInterClosed() {
    isInterShow = false;
    // The member is emptied before the call, so a callback that requests another advertisement can
    // store a new one here, and a repeated report finds nothing to run.
    Callback<> close = std::exchange(InterClose, Callback<>());
    if (close) close();
}

void AdCtrl::OnRewardEarned() {
    Callback<> reward = std::exchange(RewardFinish, Callback<>());
    if (reward) reward();
}

void AdCtrl::OnRewardClosed() {
    Callback<> dismiss = std::exchange(RewardDismiss, Callback<>());
    if (dismiss) dismiss();
}

void AdCtrl::SetBanner(bool show) {
    bannerShow = show;
    if (AdManager* mgr = adMgr(); mgr && mgr->configclient) mgr->SetBannerVisibility(show);
}

void AdCtrl::ShowOpenAds() {
    // OnUpdate adds time only once TimerOpen is set, so this test also holds back app-open
    // advertisements before the pacing opens.
    if (!(secondTimer > kOpenAdInterval)) return;
    AdManager* mgr = adMgr();
    if (!mgr) return;
    // The answer may come after this object is gone, hence the weak reference.
    engine::Weak<AdCtrl> self = this;
    mgr->ShowOpenAds([self](bool shown) {
        if (AdCtrl* ctrl = self.Get(); ctrl && shown) ctrl->secondTimer = 0;
    });
}

bool AdCtrl::IsInterReady() {
    AdManager* mgr = adMgr();
    return mgr && mgr->IsInterstitialLoaded();
}

bool AdCtrl::IsRewardReady() {
    AdManager* mgr = adMgr();
    return mgr && mgr->isRewardAdReady();
}

int AdCtrl::GetSuggestBannerAdHeight() {
    AdManager* mgr = adMgr();
    return mgr ? mgr->GetSuggestBannerAdHeight() : 200;
}

void AdCtrl::OnPause(bool paused) {
    paused_ = paused;
    if (paused) {
        SetBanner(false);
        return;
    }
    // Resuming does not show the banner again here; only the app-open request and the panel hook
    // run.
    ShowOpenAds();
    if (panelChangeHandle) panelChangeHandle();
}

void AdCtrl::OnFocus(bool focused) {
    if (focused) SetPauseFuncBan(false);
}

namespace {

// The first-play time of the player record's file, when one is stored.
std::optional<engine::WallClock::TimePoint> StoredFirstPlay() {
    std::optional<engine::SaveFiles::Json> j =
        engine::SaveFiles::LoadJson("FirstGameTime", DataMgr::kNormalFile);
    engine::LocalDateTime t;
    // A missing value, one that is not a string and one that does not parse all count as no first
    // play, which OverFourHours answers with true and SineFirstPlayDays with 0.
    if (!j || !j->is_string() || !engine::WallClock::ParseIso(j->get<std::string>(), t))
        return std::nullopt;
    return engine::WallClock::FromLocal(t);
}

double SecondsSince(engine::WallClock::TimePoint then) {
    return std::chrono::duration<double>(engine::WallClock::Now() - then).count();
}

}  // namespace

double AdCtrl::openAdInterval() const {
    std::string text = engine::Preferences::GetString(kOpenAdTimeKey);
    engine::LocalDateTime t;
    if (text.empty() || !engine::WallClock::ParseIso(text, t)) return 0;
    return SecondsSince(engine::WallClock::FromLocal(t));
}

bool AdCtrl::OverFourHours() const {
    auto first = StoredFirstPlay();
    return !first || SecondsSince(*first) > 240 * 60;
}

int AdCtrl::SineFirstPlayDays() const {
    auto first = StoredFirstPlay();
    if (!first) return 0;
    double seconds = SecondsSince(*first);
    // The cast drops the fraction: 90000 s is 1 day. A clock set back before the first play gives
    // 0, not a negative count.
    return seconds > 0 ? static_cast<int>(seconds / 86400) : 0;
}
