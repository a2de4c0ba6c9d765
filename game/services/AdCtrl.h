#pragma once
// When advertisements appear, and what every caller is told. Interstitials
// and app-open advertisements follow a pacing clock that opens after the
// player's third win; a shown advertisement bans the next request until
// focus comes back; rewarded requests show the no-ads message when nothing
// is loaded.
//
// A request answers true only when the SDK really shows the advertisement;
// otherwise the caller goes on at once and its callbacks never run. Each
// stored callback runs at most once, and not at all once its owner (a
// panel) is gone.
//
// Callers that wait for an interstitial keep the answer in a flag, pass a
// close action that clears it, and wait frame by frame until it is false.

#include <functional>
#include <limits>
#include <string_view>

#include "game/base/Callback.h"
#include "game/base/SingletonMono.h"
#include "game/services/AdManager.h"
#include "game/services/FirebaseUtils.h"

class AdCtrl : public SingletonMono<AdCtrl> {
public:
    using AdSpcae = FirebaseUtils::AdSpcae;

    // The pacing limits, in seconds and wins.
    static constexpr float kInterInterval = 30;
    static constexpr float kOpenAdInterval = 60;
    static constexpr int kWinsToOpen = 3;

    // The interstitial request: true when one is showing; `onClose` then runs
    // on the game thread when it closes.
    bool ShowInterAd(AdSpcae Where, Callback<> onClose = {});
    // The rewarded request: true when one is showing; `success` runs when the
    // reward is earned, `dismiss` when it closes.
    bool ShowRewardAd(AdSpcae Where, Callback<> success, Callback<> dismiss = {});
    // The banner wish; without a client it has no effect.
    void SetBanner(bool show);
    // The app-open advertisement on resume, paced by the same clock.
    void ShowOpenAds();

    bool IsInterReady();
    bool IsRewardReady();
    int GetSuggestBannerAdHeight();
    // Opens the interstitial rules (the board's win handling calls this too).
    void SetTimerOpen();
    bool GetTimerOpen() const { return TimerOpen; }

    // The preference holding the time `openAdInterval` measures from (nothing writes it).
    static constexpr std::string_view kOpenAdTimeKey = "OpenAdTime";
    // Seconds since the stored app-open time; 0 when none is stored or it cannot be read.
    double openAdInterval() const;
    // True when no first-play time is stored or more than 240 minutes have passed since it.
    bool OverFourHours() const;
    // Whole days since the first-play time; 0 when none is stored.
    int SineFirstPlayDays() const;

    bool PauseFuncBan() const { return pauseFuncBan_; }
    void SetPauseFuncBan(bool value);

    AdManager* adMgr();

    bool TimerOpen = false;
    // Seconds since the last interstitial or app-open advertisement.
    float secondTimer = 0;
    // An interstitial is on screen (the save on pause waits for it).
    bool isInterShow = false;
    bool bannerShow = true;
    Callback<> InterClose;
    Callback<> RewardFinish;
    Callback<> RewardDismiss;

    // Shows the no-ads message for 1 s when the message panel exists (the
    // panel manager wires this).
    std::function<void()> showNoAdsMessage;
    // The panel manager's change hook, run on every resume.
    std::function<void()> panelChangeHandle;

protected:
    void OnCreate() override;
    void OnUpdate() override;

public:
    void OnPause(bool paused) override;
    void OnFocus(bool focused) override;

private:
    void OnInterClosed();
    void OnRewardEarned();
    void OnRewardClosed();
    void NoAdsMessage();

    engine::Weak<AdManager> adMgr_;
    bool pauseFuncBan_ = false;
    bool paused_ = false;
};
