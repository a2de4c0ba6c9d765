/*
 * Drives the advertising SDK from the game thread by posting work to the SDK's UI thread and
 * bringing the answers back. `initialize` hands over the configuration, then waits in a routine
 * until the ad objects exist and mediation has reported, or until a time limit forces both flags.
 * The set-up can be started by the configuration listener or by that routine, and whichever comes
 * first does it. Later calls load the published ad objects from the shared state and give up when
 * one is missing. Queries come in two kinds: one blocks the caller, the other answers through a
 * callback on a later frame.
 */
#include "game/services/ConfigUtilityClient.h"

#include <condition_variable>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineRunner.h"

namespace ConfigUtility {

// Holds what posted tasks and listeners need, apart from the client itself. It must be owned by a
// shared_ptr, as the constructor arranges, because `InitialAdManager` takes a weak pointer to
// itself.
struct ConfigUtilityClient::State : std::enable_shared_from_this<State> {
    adsdk::AdSdk* sdk = nullptr;  // lives as long as its own threads run
    // Set by the first set-up and not reset here, which is what makes the set-up run once.
    std::atomic<bool> adCreating{false};
    // Set when the UI task ends, even after a failure, or by the final time limit; true therefore
    // does not prove that the ad objects exist.
    std::atomic<bool> adCreatingFinished{false};
    std::atomic<bool> maxFinished{false};
    std::atomic<int> preferedBannerSize{static_cast<int>(BannerSize::Banner_Adaptive)};
    // The three ad objects are written on the UI thread and loaded on the game thread. Each stays
    // null until the set-up has made it, and for good when its USE switch is off or an earlier SDK
    // call threw.
    std::atomic<std::shared_ptr<adsdk::BannerViewClient>> adview;
    std::atomic<std::shared_ptr<adsdk::InterstitialAd>> interad;
    std::atomic<std::shared_ptr<adsdk::UniNativeAd>> nativead;
    std::shared_ptr<MediationInitializeListener> mediationListener;
    std::shared_ptr<ConfigCenterUpdateListener> configListener;

    void InitialAdManager();
};

namespace {

// The answer of one blocking query, shared with the UI task that makes it.
struct QueryRecord {
    // Guards `finished` and `answer`, which are written together, so a reader that sees `finished`
    // also sees the right answer.
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool answer = false;

    void Finish(bool a) {
        {
            std::lock_guard lock(mutex);
            finished = true;
            answer = a;
        }
        // Notified after the lock is released, so the woken thread does not at once block on the
        // mutex.
        done.notify_all();
    }
};

// Runs `call` and records its answer; an SDK call that fails answers false.
void Answer(const std::shared_ptr<QueryRecord>& record, const char* what,
            const std::function<bool()>& call) {
    bool answer = false;
    try {
        answer = call();
    } catch (const std::exception& e) {
        engine::LogError(std::string(what) + " failed: " + e.what());
    } catch (...) {
        engine::LogError(std::string(what) + " failed");
    }
    // Reached after a failure too, so the waiting side gets false straight away instead of running
    // into its time limit.
    record->Finish(answer);
}

engine::Routine AwaitAnswer(std::shared_ptr<QueryRecord> record, std::string what,
                            IConfigUtilityClient::BoolCallback callback) {
    // Unscaled time keeps the limit at two real seconds when the game's time is slowed or paused.
    double limit = engine::Engine::Get().Time().unscaledTime +
                   std::chrono::duration<double>(ConfigUtilityClient::kQueryTimeout).count();
    // A plain frame loop: the answer is a flag, checked once a frame from
    // the next one on.
    for (;;) {
        co_await engine::NextFrame();
        {
            std::lock_guard lock(record->mutex);
            if (record->finished) break;
        }
        if (engine::Engine::Get().Time().unscaledTime > limit) break;
    }
    bool finished = false;
    bool answer = false;
    {
        // Read again under the lock, since the answer may have arrived between the last check and
        // the time limit; it is then still used.
        std::lock_guard lock(record->mutex);
        finished = record->finished;
        answer = record->answer;
    }
    if (!finished) engine::LogWarning(what + ": no answer from the UI thread within 2 s; false");
    if (callback) callback(finished && answer);
}

// Gives the "no banner" answer one frame later, so the callback does not run inside the call that
// asked.
engine::Routine CallAfterOneFrame(IConfigUtilityClient::BoolCallback callback) {
    co_await engine::NextFrame();
    if (callback) callback(false);
}

// Builds one ad unit of the local configuration. For type "max", id "x" and `banner` true it gives
// {"type":"max","id":"x","valid":30}; other units have no "valid" entry.
nlohmann::ordered_json Unit(const char* type, std::string_view id, bool banner) {
    nlohmann::ordered_json unit = {{"type", type}, {"id", std::string(id)}};
    if (banner) unit["valid"] = 30;
    return unit;
}

}  // namespace

void ConfigUtilityClient::State::InitialAdManager() {
    engine::LogInfo("Enter initialAdManager");
    // The exchange tests and sets in one step, so when the listener and the time limit both get
    // here, even on different threads, only one goes on.
    if (adCreating.exchange(true)) return;
    // Read once here, so a size stored after this point no longer reaches the SDK.
    sdk->setPreferedBannerSize(preferedBannerSize.load());
    sdk->setFirebaseEnabled();
    std::weak_ptr<State> weak = weak_from_this();
    mediationListener = std::make_shared<MediationInitializeListener>();
    // The handler holds the state weakly: the state owns the listener, and a strong pointer back
    // would keep both alive for ever.
    mediationListener->OnMediationInitialized.Add([weak](const EmptyEventArgs&) {
        engine::LogInfo("Advertising SDK: its mediation networks are initialised");
        if (auto self = weak.lock()) self->maxFinished = true;
    });
    adsdk::AdSdk* s = sdk;
    // The SDK's callback gets its own share of the listener, which therefore outlives the state if
    // need be.
    std::shared_ptr<MediationInitializeListener> mediation = mediationListener;
    sdk->RunOnUiThread([weak, s, mediation] {
        std::shared_ptr<State> self = weak.lock();
        // With the client gone before the task ran, nothing is created.
        if (!self) return;
        // Readiness may have been forced already; the loads made then found nothing.
        bool late = self->adCreatingFinished.load();
        try {
            s->setMediationInitListener([mediation] { mediation->onMediationInitialized(); });
            s->onCreate();
            // An exception skips all the steps after it, but objects already stored stay published
            // and usable by the queries.
            if (USEINTER) self->interad = s->getInterstitialAd("inter");
            if (USEBANNER) self->adview = s->newBannerView("banner", 2);
            if (USENATIVE) self->nativead = s->getUniNativeAd("native");
            s->onStart();
            s->onResume();
        } catch (const std::exception& e) {
            engine::LogError(std::string("initialAdManager failed: ") + e.what());
        } catch (...) {
            engine::LogError("initialAdManager failed");
        }
        if (late)
            engine::LogWarning(
                "advertising objects made after the start-up limit; the first loads were skipped");
        // Set last, after the objects are stored, so a thread that sees the flag set by this task
        // also sees them.
        self->adCreatingFinished = true;
    });
}

ConfigUtilityClient::ConfigUtilityClient(std::shared_ptr<adsdk::AdSdk> sdk,
                                         const platform::AdUnitSettings& ids)
    : sdk_(std::move(sdk)), ids_(ids), state_(std::make_shared<State>()) {
    // The state borrows the SDK as a plain pointer; the client holds the owning one.
    state_->sdk = sdk_.get();
}

ConfigUtilityClient::~ConfigUtilityClient() = default;

bool ConfigUtilityClient::AdCreating() const {
    return state_->adCreating;
}
bool ConfigUtilityClient::AdCreatingFinished() const {
    return state_->adCreatingFinished;
}
bool ConfigUtilityClient::MaxFinished() const {
    return state_->maxFinished;
}

// Writes the banner, interstitial and rewarded units as JSON, each a "priority" group with the
// "max" unit ahead of the "google" one. The ordered JSON type keeps the keys in the order they are
// added here, where the plain one would sort them.
std::string ConfigUtilityClient::getLocalConfig() const {
    auto priority = [](nlohmann::ordered_json first, nlohmann::ordered_json second) {
        // The inner braces hold two objects, so they become a JSON array; the outer pairs each
        // begin with a string, so they become an object.
        return nlohmann::ordered_json{{"type", "priority"}, {"ad", {first, second}}};
    };
    nlohmann::ordered_json ad;
    ad["banner"] =
        priority(Unit("max", ids_.maxbanner, true), Unit("google", ids_.admobbanner, true));
    ad["inter"] =
        priority(Unit("max", ids_.maxinter, false), Unit("google", ids_.admobinter, false));
    ad["_rewarded"] =
        priority(Unit("max", ids_.maxreward, false), Unit("google", ids_.admobreward, false));
    nlohmann::ordered_json root;
    root["ad"] = std::move(ad);
    return root.dump();
}

void ConfigUtilityClient::initialAdManager() {
    state_->InitialAdManager();
}

namespace {

// The wait for the SDK to be ready, one step a frame, on the host.
engine::Routine InitializeProcessWaiting(std::function<bool()> ready, std::function<void()> setUp,
                                         std::function<void()> force, float timeout,
                                         std::function<void()> callback) {
    float elapsed = 0;
    bool setUpCalled = false;
    // With a timeout of 3 the set-up is started once more than 3 s have passed and the wait is
    // given up after more than 6 s; with 0 these are the first frame of non-zero length and 3 s.
    const float finalLimit = timeout + 3;
    for (;;) {
        // Tested before each frame wait, so a client that is already ready goes on to the callback
        // without losing a frame.
        if (ready()) break;
        co_await engine::NextFrame();
        elapsed += engine::Component::Time().deltaTime;
        // `setUpCalled` keeps this to one attempt; if the configuration listener has already
        // started the set-up, the attempt only logs.
        if (!setUpCalled && elapsed > timeout) {
            setUpCalled = true;
            engine::LogInfo("timeout for wait config update");
            setUp();
        }
        if (elapsed > finalLimit) {
            engine::LogInfo("final timeout for wait initialAdManager");
            // Forcing the flags does not cancel the set-up: its UI task may still finish later and
            // publish its objects.
            force();
            break;
        }
    }
    // Runs after success and after the final limit alike, so it does not tell the caller that
    // advertisements are available.
    if (callback) callback();
}

}  // namespace

// Hands over the settings, starts the SDK and then waits for readiness on `host`. The callback
// runs once on either path: from the routine, or before this returns when there is no active host.
void ConfigUtilityClient::initialize(engine::Component* host,
                                     std::function<void()> initializeCallback_) {
    monoBehaviourRef = host;
    initializeCallback = std::move(initializeCallback_);
    isInitialed = true;

    // Test devices, attribution and the local configuration all go in before or with the SDK's own
    // `initialize`.
    for (std::string_view device : ids_.testDevices) sdk_->addTestDevices(std::string(device));
    sdk_->setAdjustEnabled(true);
    std::string local = getLocalConfig();
    engine::LogInfo(local);
    sdk_->initialize(std::string(ids_.domain), local);

    auto inter = std::make_shared<InterstitialAdListener>();
    auto banner = std::make_shared<BannerAdListener>();
    auto reward = std::make_shared<RewardVideoAdListener>();
    auto native = std::make_shared<UniNativeAdListener>();
    // Kept in the members as well, since the load calls further down take their listeners from
    // there.
    interadListener = inter;
    bannerListener = banner;
    rewardListener = reward;
    nativeListener = native;

    std::weak_ptr<State> weak = state_;
    state_->configListener = std::make_shared<ConfigCenterUpdateListener>();
    // Weak for the same reason as the mediation handler: the state owns this listener.
    state_->configListener->OnConfigCenterUpdated.Add([weak](const EmptyEventArgs&) {
        engine::LogInfo("call initial Admanager in callback");
        if (auto self = weak.lock()) self->InitialAdManager();
    });
    std::shared_ptr<ConfigCenterUpdateListener> config = state_->configListener;
    sdk_->setOnConfigCenterUpdateListener([config] { config->onConfigCenterUpdated(); });

    // True grants the configuration update 3 s before the set-up is started without it; false
    // starts it at the first frame that advances time.
    bool waitForUpdate = sdk_->checkConfigUD();
    if (host && host->IsActiveAndEnabled()) {
        // The routine's lambdas share ownership of the state and do not touch the client, so they
        // stay valid if it is destroyed first.
        std::shared_ptr<State> state = state_;
        engine::RoutineRunner::Get().Start(
            host, InitializeProcessWaiting(
                      [state] { return state->adCreatingFinished && state->maxFinished; },
                      [state] { state->InitialAdManager(); },
                      [state] {
                          state->adCreatingFinished = true;
                          state->maxFinished = true;
                      },
                      waitForUpdate ? 3.0f : 0.0f, initializeCallback));
    } else {
        // No routine can run without an active host, so the set-up is only posted and the callback
        // comes without waiting for it.
        initialAdManager();
        if (initializeCallback) initializeCallback();
    }
}

// Blocks the caller until the UI thread has run `call`. A false after the time limit does not mean
// that `call` was not made or will not be: the posted task is not withdrawn.
bool ConfigUtilityClient::BlockingQuery(const char* what, std::function<bool()> call) {
    // The UI thread would be waiting for a task that only it can run, and would stand still for
    // the whole limit.
    if (sdk_->IsUiThread()) {
        engine::LogWarning(std::string(what) + " called on the UI thread; false");
        return false;
    }
    // Shared with the task, so an answer that comes after this function has given up still has a
    // record to be written to.
    auto record = std::make_shared<QueryRecord>();
    std::string name = what;
    sdk_->RunOnUiThread(
        [record, name, call = std::move(call)] { Answer(record, name.c_str(), call); });
    std::unique_lock lock(record->mutex);
    // The predicate covers an answer recorded before the wait began, whose notification would
    // otherwise be missed, and wake-ups without cause.
    if (!record->done.wait_for(lock, kQueryTimeout, [&] { return record->finished; })) {
        engine::LogWarning(std::string(what) + ": no answer from the UI thread within 2 s; false");
        return false;
    }
    return record->answer;
}

void ConfigUtilityClient::TimedQuery(const char* what, std::function<bool()> call,
                                     BoolCallback callback) {
    auto record = std::make_shared<QueryRecord>();
    std::string name = what;
    sdk_->RunOnUiThread(
        [record, name, call = std::move(call)] { Answer(record, name.c_str(), call); });
    // Without a callback the call is still made; only its answer is dropped.
    if (!callback) return;
    StartTimed(AwaitAnswer(record, name, std::move(callback)));
}

// Both steps run on the UI thread, the SDK's own change first and then the banner's position,
// using whatever view exists when the task runs.
void ConfigUtilityClient::UpdateOrientation(int targetOri) {
    std::weak_ptr<State> weak = state_;
    sdk_->RunOnUiThread([weak, targetOri] {
        auto self = weak.lock();
        if (!self) return;
        self->sdk->onOritationChange(targetOri);
        if (auto view = self->adview.load()) view->setPosition(2);
    });
}

int ConfigUtilityClient::getSuggestBannerAdHeight() {
    return sdk_->getSuggestBannerAdHeight();
}

// Does nothing until the set-up has made the view, so a call made too early is lost, not queued.
// The place id is not used.
void ConfigUtilityClient::ShowBanner(int, BannerPosition pos) {
    auto view = state_->adview.load();
    if (!view) return;
    view->setPosition(static_cast<int>(pos));
    view->load(std::dynamic_pointer_cast<adsdk::AdViewListener>(bannerListener));
}

void ConfigUtilityClient::SetBannerVisibility(bool show) {
    if (auto view = state_->adview.load()) view->setVisibility(show);
}

void ConfigUtilityClient::SetBannerVisibility(bool show, bool autopause) {
    if (auto view = state_->adview.load()) view->setVisibility(show, autopause);
}

void ConfigUtilityClient::SetPreferedBannerSize(BannerSize size) {
    // Stored even after `initialize`, with the error logged; it still takes effect if the set-up
    // has not yet read it.
    state_->preferedBannerSize = static_cast<int>(size);
    if (isInitialed)
        engine::LogError(
            "SetPreferedBannerSize should called before ConfigUtilityClient.initialize()");
}

void ConfigUtilityClient::ForceUpdateBannerPosition(BannerPosition pos) {
    if (auto view = state_->adview.load()) view->setPosition(static_cast<int>(pos));
}

// A missing view answers false at once; otherwise the caller may be held for up to the query time
// limit.
bool ConfigUtilityClient::IsBannerLoaded() {
    auto view = state_->adview.load();
    if (!view) return false;
    return BlockingQuery("IsBannerLoaded", [view] { return view->isLoaded(); });
}

void ConfigUtilityClient::IsBannerLoadedCo(BoolCallback callback) {
    // The view is captured by shared pointer, so it stays alive until the posted query has run.
    auto view = state_->adview.load();
    if (!view) {
        if (callback) StartTimed(CallAfterOneFrame(std::move(callback)));
        return;
    }
    TimedQuery(
        "IsBannerLoadedCo", [view] { return view->isLoaded(); }, std::move(callback));
}

int ConfigUtilityClient::getCurrentSuggestBannerAdHeight() {
    auto view = state_->adview.load();
    // 0 means that there is no view yet.
    return view ? view->getSuggestHeight() : 0;
}

void ConfigUtilityClient::LoadInterstitial() {
    auto inter = state_->interad.load();
    if (!inter) return;
    // The cast gives null when the stored listener does not implement the SDK's interface, and
    // that null would be passed on to `load`.
    auto listener = std::dynamic_pointer_cast<adsdk::InterstitialAdListener>(interadListener);
    sdk_->RunOnUiThread([inter, listener] { inter->load(listener); });
}

bool ConfigUtilityClient::IsInterstitialLoaded(int) {
    auto inter = state_->interad.load();
    if (!inter) {
        engine::LogError("initial error");
        return false;
    }
    return BlockingQuery("IsInterstitialLoaded", [inter] { return inter->isLoaded(); });
}

// Without an interstitial the callback runs inside this call, unlike the banner's version, so
// callers must be ready for both timings.
void ConfigUtilityClient::IsInterstitialLoadedCo(int, BoolCallback callback) {
    auto inter = state_->interad.load();
    if (!inter) {
        engine::LogError("initial error");
        if (callback) callback(false);
        return;
    }
    TimedQuery(
        "IsInterstitialLoadedCo", [inter] { return inter->isLoaded(); }, std::move(callback));
}

// The object is only tested for presence; the showing goes through the SDK by the name "inter",
// the one used at creation. A false may also come from the time limit while the posted show is
// still to run.
bool ConfigUtilityClient::ShowInterstitial(int placeid) {
    if (!state_->interad.load()) {
        engine::LogError("initial error");
        return false;
    }
    adsdk::AdSdk* s = sdk_.get();
    return BlockingQuery("ShowInterstitial",
                         [s, placeid] { return s->showInterAd("inter", placeid); });
}

void ConfigUtilityClient::ShowInterstitialCo(int placeid, BoolCallback callback) {
    if (!state_->interad.load()) {
        engine::LogError("initial error");
        if (callback) callback(false);
        return;
    }
    adsdk::AdSdk* s = sdk_.get();
    TimedQuery(
        "ShowInterstitialCo", [s, placeid] { return s->showInterAd("inter", placeid); },
        std::move(callback));
}

// Rewarded ads have no object of their own in the state, so the set-up flag takes the place of the
// null check here and in the calls below.
void ConfigUtilityClient::LoadRewardVideo() {
    if (!state_->adCreatingFinished) return;
    adsdk::AdSdk* s = sdk_.get();
    auto listener = std::dynamic_pointer_cast<adsdk::RewardedAdListener>(rewardListener);
    sdk_->RunOnUiThread([s, listener] { s->loadRewardAd(listener); });
}

bool ConfigUtilityClient::IsRewardLoaded() {
    if (!state_->adCreatingFinished) return false;
    adsdk::AdSdk* s = sdk_.get();
    return BlockingQuery("IsRewardLoaded", [s] { return s->isRewardAdLoaded(); });
}

void ConfigUtilityClient::IsRewardLoadedCo(BoolCallback callback) {
    if (!state_->adCreatingFinished) {
        if (callback) callback(false);
        return;
    }
    adsdk::AdSdk* s = sdk_.get();
    TimedQuery(
        "IsRewardLoadedCo", [s] { return s->isRewardAdLoaded(); }, std::move(callback));
}

bool ConfigUtilityClient::ShowRewardAd() {
    if (!state_->adCreatingFinished) return false;
    adsdk::AdSdk* s = sdk_.get();
    return BlockingQuery("ShowRewardAd", [s] { return s->showReward(); });
}

// Before the set-up is finished the callback gets false at once, inside this call; afterwards it
// comes on a later frame.
void ConfigUtilityClient::ShowRewardAdCo(BoolCallback callback) {
    if (!state_->adCreatingFinished) {
        if (callback) callback(false);
        return;
    }
    adsdk::AdSdk* s = sdk_.get();
    TimedQuery(
        "ShowRewardAdCo", [s] { return s->showReward(); }, std::move(callback));
}

void ConfigUtilityClient::LoadNativeAd() {
    if (auto native = state_->nativead.load())
        native->load(std::dynamic_pointer_cast<adsdk::UniNativeAdListener>(nativeListener));
}

// Asks the native ad directly on the calling thread, without the UI thread's round trip or its
// time limit.
bool ConfigUtilityClient::IsNativeAdLoaded() {
    auto native = state_->nativead.load();
    return native && native->isLoaded();
}

std::shared_ptr<adsdk::NativeAdItem> ConfigUtilityClient::GetValidNativeAd() {
    auto native = state_->nativead.load();
    return native ? native->getFirstValidAd() : nullptr;
}

void ConfigUtilityClient::ReloadNativeAd(std::shared_ptr<adsdk::NativeAdItem> nativead) {
    if (!nativead) return;
    // The task holds its own share of the item, so the caller may let go of it straight away.
    sdk_->RunOnUiThread([nativead] { nativead->reload(); });
}

// Destroys the banner on the calling thread, then has the UI thread run pause, stop and destroy,
// the reverse of create, start and resume in the set-up. It waits for them no longer than the
// query limit, and the answer is ignored.
void ConfigUtilityClient::CleanUp() {
    if (auto view = state_->adview.load()) view->destroy();
    adsdk::AdSdk* s = sdk_.get();
    BlockingQuery("CleanUp", [s] {
        s->onPause();
        s->onStop();
        s->onDestroy();
        return true;
    });
}

}  // namespace ConfigUtility
