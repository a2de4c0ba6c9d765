#pragma once
// The maker's advertising-and-configuration SDK, as the game calls it: the
// configuration utility ("com.utility.ConfigUtility"), the advertisement
// manager ("com.utility.ad.AdManager"), the objects they hand out (banner
// view, interstitial, native and app-open advertisements) and the listener
// interfaces through which the SDK reports back on threads of its own.
//
// The SDK has a UI thread: the bridge posts most calls there with
// RunOnUiThread and never blocks on that thread itself.

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace adsdk {

// What the SDK calls when an interstitial (or app-open) advertisement changes.
class InterstitialAdListener {
public:
    virtual ~InterstitialAdListener() = default;
    virtual void onSuccess() = 0;
    virtual void onFailure() = 0;
    virtual void onShow(const std::string& source, const std::string& id) = 0;
    virtual void onClick() = 0;
    virtual void onDismiss() = 0;
};

// What the SDK calls when a rewarded advertisement changes.
class RewardedAdListener {
public:
    virtual ~RewardedAdListener() = default;
    virtual void onSuccess() = 0;
    virtual void onFailure() = 0;
    virtual void onShow(const std::string& source, const std::string& id) = 0;
    virtual void onFinishWithReward() = 0;
    virtual void onClick() = 0;
    virtual void onDismiss() = 0;
};

// What the SDK calls when the banner changes.
class AdViewListener {
public:
    virtual ~AdViewListener() = default;
    virtual void onSuccess() = 0;
    virtual void onFailure() = 0;
    virtual void onClick() = 0;
};

// What the SDK calls when a native advertisement changes.
class UniNativeAdListener {
public:
    virtual ~UniNativeAdListener() = default;
    virtual void onSuccess() = 0;
    virtual void onFailure(const std::string& errorMessage) = 0;
    virtual void onClick() = 0;
    virtual void onShow() = 0;
    virtual void onMediaDownloaded() = 0;
};

// The interstitial advertisement object ("getInterstitialAd").
class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual void load(std::shared_ptr<InterstitialAdListener> listener) = 0;
    virtual bool isLoaded() = 0;
};

// The banner view ("BannerViewClient").
class BannerViewClient {
public:
    virtual ~BannerViewClient() = default;
    virtual void setPosition(int pos) = 0;
    virtual void load(std::shared_ptr<AdViewListener> listener) = 0;
    virtual void setVisibility(bool show) = 0;
    virtual void setVisibility(bool show, bool autopause) = 0;
    virtual bool isLoaded() = 0;
    virtual int getSuggestHeight() = 0;
    virtual void destroy() = 0;
};

// The texts of one native advertisement, as the SDK reports them.
struct NativeAdData {
    std::string advertiserName, headline, linkDescription, sponsoredTranslation, adTranslation,
        promotedTranslation, body, callToAction, socialContext, adChoicesImageUrl, adChoicesText,
        adChoicesLinkUrl;
};

// A screen rectangle in pixels, y running down from the top of the screen.
struct NativeAdRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const NativeAdRect&) const = default;
};

// One native advertisement ready to show.
class NativeAdItem {
public:
    virtual ~NativeAdItem() = default;
    virtual void reload() = 0;
    virtual bool isLoaded() = 0;
    virtual bool hasIcon() = 0;
    // Its texts; nothing when the SDK has none.
    virtual std::optional<NativeAdData> getNativeAdData() = 0;
    // Places its views over these screen rectangles; true when a view was made.
    virtual bool populate(const NativeAdRect& root, const NativeAdRect& media,
                          const NativeAdRect& icon, const NativeAdRect& cta,
                          const NativeAdRect& headline) = 0;
    virtual void setViewVisible(bool visible) = 0;
    // Takes its views down and frees it.
    virtual void destroy() = 0;
};

// The native advertisement object ("getUniNativeAd").
class UniNativeAd {
public:
    virtual ~UniNativeAd() = default;
    virtual void load(std::shared_ptr<UniNativeAdListener> listener) = 0;
    virtual bool isLoaded() = 0;
    // The first advertisement that can be shown; null when none.
    virtual std::shared_ptr<NativeAdItem> getFirstValidAd() = 0;
};

// The app-open advertisement client ("OpenAdsClient").
class OpenAdsClient {
public:
    virtual ~OpenAdsClient() = default;
    virtual void fetchAd() = 0;
    // Shows the advertisement when one is loaded; true when it showed.
    virtual bool showAdIfAvailable() = 0;
    virtual bool isAdAvailable() = 0;
};

class AdSdk {
public:
    virtual ~AdSdk() = default;

    // --- The SDK's UI thread ---
    // Runs `task` on the UI thread, later.
    virtual void RunOnUiThread(std::function<void()> task) = 0;
    // True on the UI thread itself.
    virtual bool IsUiThread() const = 0;

    // --- com.utility.ConfigUtility and its configuration centre ---
    virtual void initialize(const std::string& domain, const std::string& localConfig) = 0;
    // Called (on an SDK thread) whenever the configuration centre updates.
    virtual void setOnConfigCenterUpdateListener(std::function<void()> listener) = 0;
    // True when a configuration update is expected soon.
    virtual bool checkConfigUD() = 0;
    // A remote value as text; empty when unknown.
    virtual std::string getConfig(const std::string& key) = 0;

    // --- com.utility.ad.AdManager ---
    virtual void addTestDevices(const std::string& id) = 0;
    virtual void setAdjustEnabled(bool on) = 0;
    virtual void setPreferedBannerSize(int size) = 0;
    virtual void setFirebaseEnabled() = 0;
    // Called (on an SDK thread) once mediation has initialised.
    virtual void setMediationInitListener(std::function<void()> listener) = 0;
    virtual void onCreate() = 0;
    virtual void onStart() = 0;
    virtual void onResume() = 0;
    virtual void onPause() = 0;
    virtual void onStop() = 0;
    virtual void onDestroy() = 0;
    virtual std::shared_ptr<InterstitialAd> getInterstitialAd(const std::string& name) = 0;
    virtual std::shared_ptr<BannerViewClient> newBannerView(const std::string& name, int pos) = 0;
    virtual std::shared_ptr<UniNativeAd> getUniNativeAd(const std::string& name) = 0;
    virtual std::shared_ptr<OpenAdsClient> newOpenAdsClient(
        const std::string& unitId, std::shared_ptr<InterstitialAdListener> listener) = 0;
    // Shows the loaded interstitial; true when it showed.
    virtual bool showInterAd(const std::string& name, int placeid) = 0;
    virtual void loadRewardAd(std::shared_ptr<RewardedAdListener> listener) = 0;
    virtual bool isRewardAdLoaded() = 0;
    // Shows the loaded rewarded advertisement; true when it showed.
    virtual bool showReward() = 0;
    virtual int getSuggestBannerAdHeight() = 0;
    virtual void onOritationChange(int orientation) = 0;
};

}  // namespace adsdk
