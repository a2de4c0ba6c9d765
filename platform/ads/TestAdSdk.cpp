/*
 * Plays a scripted advertising SDK with one worker thread and two queues, one for listener reports
 * and one for posted UI tasks. Loads answer from the script through a report. A show claims the
 * single showing slot, reports it, and posts the card to the game thread; closing frees the slot,
 * takes the card down and reports the outcome. One mutex guards the script, the queues, the
 * listeners and the banner state, and listeners are called after it is released. The card
 * bookkeeping belongs to the game thread alone and has no lock.
 */
#include "platform/ads/TestAdSdk.h"

#include <chrono>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/ads/TestAdCard.h"

namespace platform {

// --- The objects the stand-in hands out ---

class TestAdSdk::Interstitial : public adsdk::InterstitialAd {
public:
    explicit Interstitial(TestAdSdk& sdk) : sdk_(sdk) {}
    void load(std::shared_ptr<adsdk::InterstitialAdListener> listener) override {
        sdk_.LoadInterstitial(std::move(listener));
    }
    bool isLoaded() override { return sdk_.Script().interLoaded; }

private:
    TestAdSdk& sdk_;
};

class TestAdSdk::Banner : public adsdk::BannerViewClient {
public:
    explicit Banner(TestAdSdk& sdk) : sdk_(sdk) {}
    void setPosition(int pos) override { position_ = pos; }
    void load(std::shared_ptr<adsdk::AdViewListener> listener) override {
        sdk_.LoadBanner(std::move(listener));
    }
    void setVisibility(bool show) override { sdk_.SetBannerWanted(show); }
    void setVisibility(bool show, bool) override { sdk_.SetBannerWanted(show); }
    bool isLoaded() override {
        std::lock_guard lock(sdk_.mutex_);
        return sdk_.bannerLoaded_;
    }
    int getSuggestHeight() override { return kBannerHeight; }
    void destroy() override { sdk_.SetBannerWanted(false); }

private:
    TestAdSdk& sdk_;
    int position_ = 2;
};

// The desktop shows no native advertisements: the object exists and stays empty.
class TestAdSdk::Native : public adsdk::UniNativeAd {
public:
    void load(std::shared_ptr<adsdk::UniNativeAdListener>) override {}
    bool isLoaded() override { return false; }
    std::shared_ptr<adsdk::NativeAdItem> getFirstValidAd() override { return nullptr; }
};

class TestAdSdk::OpenAds : public adsdk::OpenAdsClient {
public:
    explicit OpenAds(TestAdSdk& sdk) : sdk_(sdk) {}
    void fetchAd() override { sdk_.LoadOpenAd(); }
    bool showAdIfAvailable() override { return sdk_.BeginShow(TestAdKind::AppOpen); }
    bool isAdAvailable() override { return sdk_.Script().openAdLoaded; }

private:
    TestAdSdk& sdk_;
};

// --- The stand-in ---

TestAdSdk::TestAdSdk(TestAdScript script) : script_(std::move(script)) {
    showCard_ = [](TestAdKind kind, float delay, std::function<void()> close) {
        TestAdCard::Show(kind, delay, std::move(close));
    };
    hideCard_ = [] { TestAdCard::Hide(); };
    showBannerStrip_ = [](bool show) { TestAdCard::ShowBannerStrip(show); };
    // Started last, when the card functions are set, because the worker may read members at once.
    thread_ = std::thread([this] { Worker(); });
}

// The worker finishes the task it is running and leaves the rest of both queues unrun. This must
// not happen on the worker itself, as a thread cannot join itself.
TestAdSdk::~TestAdSdk() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void TestAdSdk::SetGamePoster(GamePoster poster) {
    std::lock_guard lock(mutex_);
    poster_ = std::move(poster);
}

void TestAdSdk::SetCardShower(CardShower shower, std::function<void()> hideCard,
                              std::function<void(bool)> showBannerStrip) {
    std::lock_guard lock(mutex_);
    showCard_ = std::move(shower);
    hideCard_ = std::move(hideCard);
    showBannerStrip_ = std::move(showBannerStrip);
}

TestAdScript TestAdSdk::Script() const {
    std::lock_guard lock(mutex_);
    return script_;
}

void TestAdSdk::SetScript(const TestAdScript& script) {
    EditScript([&](TestAdScript& s) { s = script; });
}

void TestAdSdk::EditScript(const std::function<void(TestAdScript&)>& edit) {
    {
        std::lock_guard lock(mutex_);
        edit(script_);
    }
    // The edit may have let the UI thread answer again, and the worker has to wake to take the
    // tasks that waited.
    wake_.notify_all();
}

std::optional<TestAdKind> TestAdSdk::Showing() const {
    std::lock_guard lock(mutex_);
    return showing_;
}

bool TestAdSdk::BannerVisible() const {
    std::lock_guard lock(mutex_);
    // Both are needed: a banner asked for before its load has succeeded stays off the screen.
    return bannerWanted_ && bannerLoaded_;
}

void TestAdSdk::Worker() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // Stopping wins over queued work. Held-back UI tasks do not wake the loop, while a report
        // does, so reports still flow when the UI thread is scripted to stall.
        wake_.wait(lock, [this] {
            return stopping_ || !reports_.empty() || (!uiTasks_.empty() && script_.uiThreadAnswers);
        });
        if (stopping_) return;
        std::function<void()> task;
        // Reports go first: with one entry in each queue, the report runs before the UI task even
        // if it was added later.
        if (!reports_.empty()) {
            task = std::move(reports_.front());
            reports_.pop_front();
        } else {
            task = std::move(uiTasks_.front());
            uiTasks_.pop_front();
        }
        // Set under the same lock as the removal from the queue, so Drain cannot see empty queues
        // while the task taken from them has yet to run.
        busy_ = true;
        // Tasks run unlocked because they take the mutex themselves and may queue more work.
        lock.unlock();
        // An exception leaving the thread function would end the whole program, so it is logged
        // and the loop goes on.
        try {
            if (task) task();
        } catch (const std::exception& e) {
            engine::LogError(std::string("test ad task failed: ") + e.what());
        } catch (...) {
            engine::LogError("test ad task failed");
        }
        lock.lock();
        busy_ = false;
        idle_.notify_all();
    }
}

// Succeeds with UI tasks still queued if the script holds them back. Called from a task on the
// worker it can only time out, since that task keeps the worker busy. Work already handed to the
// game thread is not waited for.
bool TestAdSdk::Drain(double seconds) {
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, std::chrono::duration<double>(seconds), [this] {
        return !busy_ && reports_.empty() && (uiTasks_.empty() || !script_.uiThreadAnswers);
    });
}

void TestAdSdk::RunOnUiThread(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        uiTasks_.push_back(std::move(task));
    }
    wake_.notify_all();
}

bool TestAdSdk::IsUiThread() const {
    return std::this_thread::get_id() == thread_.get_id();
}

void TestAdSdk::Report(std::function<void()> report) {
    {
        std::lock_guard lock(mutex_);
        reports_.push_back(std::move(report));
    }
    wake_.notify_all();
}

void TestAdSdk::PostToGame(std::function<void()> work) {
    GamePoster poster;
    {
        std::lock_guard lock(mutex_);
        // Copied so the poster is called without the lock: one that runs the work at once would
        // otherwise block when the work takes the mutex.
        poster = poster_;
    }
    if (!poster) {
        engine::LogWarning("test ads: no way to the game thread; screen change dropped");
        return;
    }
    poster([alive = std::weak_ptr<char>(alive_), work = std::move(work)] {
        if (!alive.expired()) work();
    });
}

void TestAdSdk::initialize(const std::string& domain, const std::string& localConfig) {
    engine::LogInfo("test ads: initialize " + domain);
    engine::LogDebug(localConfig);
    std::function<void()> listener;
    bool expected = false;
    {
        std::lock_guard lock(mutex_);
        expected = script_.configUpdateExpected;
    }
    if (expected) Report([this] { DeliverConfigUpdate(); });
}

void TestAdSdk::DeliverConfigUpdate() {
    std::function<void()> l;
    {
        std::lock_guard lock(mutex_);
        // Read at delivery, not when the report was queued, so a listener set in between gets the
        // update directly.
        l = configListener_;
        // The game may set its listener after the update came in: it is kept
        // for the listener rather than lost.
        configUpdatePending_ = !l;
    }
    if (l) l();
}

void TestAdSdk::setOnConfigCenterUpdateListener(std::function<void()> listener) {
    bool pending = false;
    {
        std::lock_guard lock(mutex_);
        configListener_ = std::move(listener);
        // An empty listener does not use up a kept update; it waits for the next real one. For
        // example, initialize may deliver to nobody and mark the update pending, and setting a
        // listener then queues the delivery again.
        pending = configUpdatePending_ && configListener_;
    }
    if (pending) Report([this] { DeliverConfigUpdate(); });
}

bool TestAdSdk::checkConfigUD() {
    return Script().configUpdateExpected;
}

std::string TestAdSdk::getConfig(const std::string& key) {
    std::lock_guard lock(mutex_);
    auto it = script_.config.find(key);
    return it == script_.config.end() ? std::string() : it->second;
}

void TestAdSdk::addTestDevices(const std::string& id) {
    // Logs only the last four characters: an id of ten is cut from index 6, and one of four or
    // fewer appears whole.
    engine::LogDebug("test ads: test device ..." + id.substr(id.size() > 4 ? id.size() - 4 : 0));
}
void TestAdSdk::setAdjustEnabled(bool) {}
void TestAdSdk::setPreferedBannerSize(int) {}
void TestAdSdk::setFirebaseEnabled() {}

void TestAdSdk::setMediationInitListener(std::function<void()> listener) {
    bool report = false;
    {
        std::lock_guard lock(mutex_);
        mediationListener_ = std::move(listener);
        report = script_.reportMediation;
    }
    if (report)
        Report([this] {
            std::function<void()> l;
            {
                std::lock_guard lock(mutex_);
                // Looked up again when the report runs, so a listener replaced in the meantime
                // gets the call instead of the old one.
                l = mediationListener_;
            }
            if (l) l();
        });
}

void TestAdSdk::onCreate() {}
void TestAdSdk::onStart() {}
void TestAdSdk::onResume() {}
void TestAdSdk::onPause() {}
void TestAdSdk::onStop() {}
void TestAdSdk::onDestroy() {}

std::shared_ptr<adsdk::InterstitialAd> TestAdSdk::getInterstitialAd(const std::string&) {
    return std::make_shared<Interstitial>(*this);
}

std::shared_ptr<adsdk::BannerViewClient> TestAdSdk::newBannerView(const std::string&, int) {
    return std::make_shared<Banner>(*this);
}

std::shared_ptr<adsdk::UniNativeAd> TestAdSdk::getUniNativeAd(const std::string&) {
    return std::make_shared<Native>();
}

std::shared_ptr<adsdk::OpenAdsClient> TestAdSdk::newOpenAdsClient(
    const std::string&, std::shared_ptr<adsdk::InterstitialAdListener> listener) {
    std::lock_guard lock(mutex_);
    // One listener serves the app-open advertisements as a whole: a later client replaces it for
    // earlier clients too.
    openListener_ = std::move(listener);
    return std::make_shared<OpenAds>(*this);
}

void TestAdSdk::LoadInterstitial(std::shared_ptr<adsdk::InterstitialAdListener> listener) {
    {
        std::lock_guard lock(mutex_);
        // Kept for the show and close reports, which go to the listener of the latest load. The
        // load result itself goes to the listener captured below.
        interListener_ = listener;
    }
    Report([this, listener] {
        if (!listener) return;
        // The script is read when the report runs, so an edit made after the load call but before
        // the report still decides the answer.
        if (Script().interLoaded)
            listener->onSuccess();
        else
            listener->onFailure();
    });
}

void TestAdSdk::LoadOpenAd() {
    Report([this] {
        std::shared_ptr<adsdk::InterstitialAdListener> l;
        bool loaded = false;
        {
            std::lock_guard lock(mutex_);
            l = openListener_;
            loaded = script_.openAdLoaded;
        }
        if (!l) return;
        if (loaded)
            l->onSuccess();
        else
            l->onFailure();
    });
}

void TestAdSdk::loadRewardAd(std::shared_ptr<adsdk::RewardedAdListener> listener) {
    {
        std::lock_guard lock(mutex_);
        rewardListener_ = listener;
    }
    Report([this, listener] {
        if (!listener) return;
        if (Script().rewardLoaded)
            listener->onSuccess();
        else
            listener->onFailure();
    });
}

void TestAdSdk::LoadBanner(std::shared_ptr<adsdk::AdViewListener> listener) {
    Report([this, listener] {
        bool loaded = false;
        bool wanted = false;
        {
            std::lock_guard lock(mutex_);
            // The script only says what a load would give. This copy records what the last load
            // did give, and visibility depends on it.
            loaded = bannerLoaded_ = script_.bannerLoaded;
            wanted = bannerWanted_;
        }
        // Covers a banner that was asked for before it had loaded. Visibility is worked out again
        // on the game thread, so a hide that came in between is respected.
        if (loaded && wanted) PostToGame([this] { showBannerStrip_(BannerVisible()); });
        if (!listener) return;
        if (loaded)
            listener->onSuccess();
        else
            listener->onFailure();
    });
}

void TestAdSdk::SetBannerWanted(bool show) {
    {
        std::lock_guard lock(mutex_);
        // A repeated request changes nothing and posts no work.
        if (bannerWanted_ == show) return;
        bannerWanted_ = show;
    }
    PostToGame([this] {
        if (showBannerStrip_) showBannerStrip_(BannerVisible());
    });
}

bool TestAdSdk::isRewardAdLoaded() {
    return Script().rewardLoaded;
}

bool TestAdSdk::showInterAd(const std::string&, int) {
    return BeginShow(TestAdKind::Interstitial);
}

bool TestAdSdk::showReward() {
    return BeginShow(TestAdKind::Rewarded);
}

// The answer is given at once, from the script and the showing slot; the card follows when the
// game thread runs the posted work. The checks and the claim share one lock, so of two
// simultaneous calls only one can succeed.
bool TestAdSdk::BeginShow(TestAdKind kind) {
    float delay = 0;
    int id = 0;
    {
        std::lock_guard lock(mutex_);
        if (showing_) return false;
        // A reference into the script, so clearing it below uses up the advertisement: another
        // show of that kind fails until it is loaded again.
        bool& loaded = kind == TestAdKind::Interstitial ? script_.interLoaded
                       : kind == TestAdKind::Rewarded   ? script_.rewardLoaded
                                                        : script_.openAdLoaded;
        if (!loaded || !script_.showSucceeds) return false;
        loaded = false;
        showing_ = kind;
        // Numbers start at 1, which leaves 0 free to mean that no card is up.
        id = ++showId_;
        delay = script_.closeDelay;
    }
    // Queued separately from the card, so the listener may hear of the show before the card is on
    // screen.
    Report([this, kind] {
        std::shared_ptr<adsdk::InterstitialAdListener> inter;
        std::shared_ptr<adsdk::RewardedAdListener> reward;
        {
            std::lock_guard lock(mutex_);
            inter = kind == TestAdKind::AppOpen ? openListener_ : interListener_;
            reward = rewardListener_;
        }
        if (kind == TestAdKind::Rewarded) {
            if (reward) reward->onShow("test", "reward");
        } else if (inter) {
            inter->onShow("test", kind == TestAdKind::AppOpen ? "open" : "inter");
        }
    });
    // The game loses focus and pauses while the advertisement covers it.
    PostToGame([this, kind, delay, id] {
        if (closedEarly_ == id) return;  // closed before it reached the screen
        // Marks the card as up before the shower runs, so that a shower which closes at once is
        // handled as a normal close.
        presented_ = cardUp_ = id;
        engine::Engine::Get().SendFocus(false);
        engine::Engine::Get().SendPause(true);
        CardShower shower;
        {
            std::lock_guard lock(mutex_);
            shower = showCard_;
        }
        if (shower)
            shower(kind, delay, [alive = std::weak_ptr<char>(alive_), this] {
                if (!alive.expired()) CloseAd();
            });
    });
    return true;
}

void TestAdSdk::CloseAd() {
    std::optional<TestAdKind> kind;
    std::function<void()> hide;
    int id = 0;
    {
        std::lock_guard lock(mutex_);
        // Taking the value empties the slot, so a second close returns early and sends no second
        // set of reports. It also allows the next show from here on.
        kind = std::exchange(showing_, std::nullopt);
        hide = hideCard_;
        id = showId_;
    }
    if (!kind) return;
    // Compares show numbers: if show 3 is closed while its card is still waiting to be posted, the
    // number up is not 3 and the close counts as early.
    bool wasUp = cardUp_ == id;
    if (wasUp) {
        cardUp_ = 0;
        if (hide) hide();
    } else {
        // The posted work for this show finds its own number here and returns before it touches
        // focus, pause or the card.
        closedEarly_ = id;
    }
    Report([this, k = *kind] {
        std::shared_ptr<adsdk::InterstitialAdListener> inter;
        std::shared_ptr<adsdk::RewardedAdListener> reward;
        bool earned = false;
        bool reload = false;
        {
            std::lock_guard lock(mutex_);
            inter = k == TestAdKind::AppOpen ? openListener_ : interListener_;
            reward = rewardListener_;
            earned = script_.rewardEarned;
            reload = script_.reloadAfterShow;
            if (reload) {
                // Restored before the listeners are called, so one that asks for the next
                // advertisement from inside its report finds it loaded.
                if (k == TestAdKind::Interstitial) script_.interLoaded = true;
                if (k == TestAdKind::Rewarded) script_.rewardLoaded = true;
            }
        }
        if (k == TestAdKind::Rewarded) {
            if (!reward) return;
            // The order matters to listeners: the reward comes before the dismissal, and the new
            // load is reported last. Without an earned reward only the first call is left out.
            if (earned) reward->onFinishWithReward();
            reward->onDismiss();
            if (reload) reward->onSuccess();
        } else if (inter) {
            inter->onDismiss();
            if (reload && k == TestAdKind::Interstitial) inter->onSuccess();
        }
    });
    // A show closed early never sent the loss of focus or the pause, so there is nothing to undo.
    if (!wasUp) return;
    // Back to the game: it resumes, then regains focus.
    engine::Engine::Get().SendPause(false);
    engine::Engine::Get().SendFocus(true);
}

int TestAdSdk::getSuggestBannerAdHeight() {
    return kBannerHeight;
}

void TestAdSdk::onOritationChange(int) {}

}  // namespace platform
