#pragma once
// One native advertisement of the SDK behind the game's own views: its
// texts, the link to the SDK's view that shows it, and the handler that
// brings work back to the game thread. Nothing in the game shows a native
// advertisement yet; the class keeps the SDK's contract whole.

#include <atomic>
#include <memory>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "game/services/AdHandler.h"
#include "platform/ads/AdSdk.h"

namespace ConfigUtility {

class UniNativeAdBase;

// The link between the game-side advertisement and the SDK's view of it.
struct NativeAdContainer {
    UniNativeAdBase* nativeAd = nullptr;
    std::shared_ptr<adsdk::NativeAdItem> bridgedNativeAd;
    std::atomic<bool> adview{false};  // the SDK made a view for it (set on its UI thread)
};

class UniNativeAdBase {
public:
    // `sdk` runs the view work on its UI thread; null runs it at once.
    explicit UniNativeAdBase(adsdk::AdSdk* sdk = nullptr) : sdk_(sdk) {}
    virtual ~UniNativeAdBase();
    UniNativeAdBase(const UniNativeAdBase&) = delete;
    UniNativeAdBase& operator=(const UniNativeAdBase&) = delete;

    std::string AdvertiserName, Headline, LinkDescription, SponsoredTranslation, AdTranslation,
        PromotedTranslation, Body, CallToAction, SocialContext, AdChoicesImageURL, AdChoicesText,
        AdChoicesLinkURL;

    // "[NativeAd: AdvertiserName=..., Body=..."
    virtual std::string ToString() const;
    // Resets and marks the advertisement as done with.
    virtual void Dispose();
    // Takes the SDK's advertisement and reads its texts; false (logged)
    // when no handler was registered first.
    virtual bool LoadAd(std::shared_ptr<adsdk::NativeAdItem> fbnative);
    // Hands the five screen rectangles to the SDK's view; -1 when the
    // advertisement has no data, else 0.
    virtual int RegisterGameObjectsForInteraction(const engine::Rect& root,
                                                  const engine::Rect& media,
                                                  const engine::Rect& icon, const engine::Rect& cta,
                                                  const engine::Rect& headline);
    virtual bool IsValid() const;
    // Reads the texts from the SDK's advertisement (an empty sponsored
    // translation reads as "Ad"); false (logged) without a handler.
    virtual bool LoadAdFromData();

    // Adds a handler to `object`; work from other threads runs there.
    void RegisterGameObject(engine::SceneObject* object);
    // Hands `action` to the handler (nothing without one).
    void ExecuteOnMainThread(std::function<void()> action);
    std::shared_ptr<adsdk::NativeAdItem> GetCurrentAndroidNativeAd() const {
        return androidNativeAd;
    }
    bool hasIcon() const;
    void SetViewVisible(bool visible);
    // Takes the handler and the SDK's view away and clears the texts.
    void Reset();
    explicit operator bool() const { return true; }

    // The element's screen rectangle in pixels with y running down from the
    // top, as the SDK's views expect; halves round to even.
    static engine::Rect GetGameObjectRect(const engine::RectTransform* rect,
                                          const engine::Camera& camera);

protected:
    std::shared_ptr<adsdk::NativeAdItem> androidNativeAd;
    std::shared_ptr<NativeAdContainer> adContainer;
    engine::Weak<AdHandler> handler;

private:
    void OnUi(std::function<void()> task);

    adsdk::AdSdk* sdk_;
    bool disposed_ = false;
};

}  // namespace ConfigUtility
