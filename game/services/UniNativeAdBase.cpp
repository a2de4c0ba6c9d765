/*
 * Carries one native advertisement from registration to teardown. RegisterGameObject must come
 * first, because LoadAd refuses to read texts without a handler; registering the rectangles then
 * has the SDK build its view, and only after that does SetViewVisible have an effect. View work
 * goes through OnUi and may run later, so its tasks hold shared or weak pointers rather than this
 * object. Reset undoes it all.
 */
#include "game/services/UniNativeAdBase.h"

#include <array>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace ConfigUtility {

namespace {

// Converts position and size to edges: x 100, y 1419, width 200, height 300 gives left 100, top
// 1419, right 300, bottom 1719.
adsdk::NativeAdRect ToAndroid(const engine::Rect& r) {
    return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.x + r.width),
            static_cast<int>(r.y + r.height)};
}

}  // namespace

UniNativeAdBase::~UniNativeAdBase() {
    // After Dispose the teardown has already run, so it is not repeated.
    if (!disposed_) Reset();
}

std::string UniNativeAdBase::ToString() const {
    return "[NativeAd: AdvertiserName=" + AdvertiserName + ", Body=" + Body;
}

void UniNativeAdBase::Dispose() {
    Reset();
    disposed_ = true;
}

// With an SDK the task is queued and its effects are not visible on return; without one it has
// finished by then.
void UniNativeAdBase::OnUi(std::function<void()> task) {
    if (sdk_)
        sdk_->RunOnUiThread(std::move(task));
    else
        task();
}

bool UniNativeAdBase::LoadAd(std::shared_ptr<adsdk::NativeAdItem> fbnative) {
    androidNativeAd = std::move(fbnative);
    if (!adContainer) {
        adContainer = std::make_shared<NativeAdContainer>();
        adContainer->nativeAd = this;
        adContainer->bridgedNativeAd = androidNativeAd;
    }
    return LoadAdFromData();
}

bool UniNativeAdBase::LoadAdFromData() {
    // Checked before any data is read, so a refusal leaves the texts unchanged. A missing
    // advertisement or missing data still counts as success.
    if (!handler) {
        engine::LogError(
            "Native ad was loaded before it was registered. Ensure RegisterGameObject () are "
            "called.");
        return false;
    }
    if (!androidNativeAd) return true;
    std::optional<adsdk::NativeAdData> data = androidNativeAd->getNativeAdData();
    if (!data) return true;
    AdvertiserName = data->advertiserName;
    Headline = data->headline;
    LinkDescription = data->linkDescription;
    SponsoredTranslation = data->sponsoredTranslation.empty() ? "Ad" : data->sponsoredTranslation;
    AdTranslation = data->adTranslation;
    PromotedTranslation = data->promotedTranslation;
    Body = data->body;
    CallToAction = data->callToAction;
    SocialContext = data->socialContext;
    AdChoicesImageURL = data->adChoicesImageUrl;
    AdChoicesText = data->adChoicesText;
    AdChoicesLinkURL = data->adChoicesLinkUrl;
    return true;
}

int UniNativeAdBase::RegisterGameObjectsForInteraction(const engine::Rect& root,
                                                       const engine::Rect& media,
                                                       const engine::Rect& icon,
                                                       const engine::Rect& cta,
                                                       const engine::Rect& headline) {
    if (!androidNativeAd || !androidNativeAd->getNativeAdData()) return -1;
    std::shared_ptr<adsdk::NativeAdItem> ad = androidNativeAd;
    // Held weakly so that a queued task does not keep the container alive after Reset drops it;
    // the lock below then fails and no flag is set.
    std::weak_ptr<NativeAdContainer> container = adContainer;
    auto rects = std::array{ToAndroid(root), ToAndroid(media), ToAndroid(icon), ToAndroid(cta),
                            ToAndroid(headline)};
    OnUi([ad, container, rects] {
        bool made = ad->populate(rects[0], rects[1], rects[2], rects[3], rects[4]);
        if (auto c = container.lock(); c && made) c->adview = true;
    });
    // Zero means the request was handed over, not that a view was made; that shows later in
    // adview.
    return 0;
}

bool UniNativeAdBase::IsValid() const {
    return androidNativeAd && androidNativeAd->isLoaded();
}

void UniNativeAdBase::RegisterGameObject(engine::SceneObject* object) {
    if (object) handler = object->AddComponent<AdHandler>();
}

void UniNativeAdBase::ExecuteOnMainThread(std::function<void()> action) {
    // Without a live handler the action is dropped, not run here.
    if (handler) AdHandler::ExecuteOnMainThread(std::move(action));
}

bool UniNativeAdBase::hasIcon() const {
    return androidNativeAd && androidNativeAd->hasIcon();
}

void UniNativeAdBase::SetViewVisible(bool visible) {
    // Until populate has reported a view, visibility requests are ignored, not remembered.
    if (!adContainer || !adContainer->adview) return;
    std::shared_ptr<adsdk::NativeAdItem> ad = adContainer->bridgedNativeAd;
    OnUi([ad, visible] {
        if (ad) ad->setViewVisible(visible);
    });
}

void UniNativeAdBase::Reset() {
    // The handler is a weak reference, so it may already be gone with its scene object.
    if (AdHandler* h = handler.Get()) h->RemoveFromParent();
    handler = nullptr;
    if (adContainer) {
        // The task keeps its own reference, so the item outlives the container until destroy has
        // run.
        std::shared_ptr<adsdk::NativeAdItem> ad = adContainer->bridgedNativeAd;
        OnUi([ad] {
            if (ad) ad->destroy();
        });
        adContainer.reset();
    }
    for (std::string* text :
         {&AdvertiserName, &Headline, &LinkDescription, &SponsoredTranslation, &AdTranslation,
          &PromotedTranslation, &Body, &CallToAction, &SocialContext, &AdChoicesImageURL,
          &AdChoicesText, &AdChoicesLinkURL})
        text->clear();
}

// Corner 0 supplies the left and bottom edges, corner 2 the right and top. On a screen 1920 high,
// corners (100.5, 200) and (300.2, 500.5) give x 100, y 1419, width 200 and height 300.
engine::Rect UniNativeAdBase::GetGameObjectRect(const engine::RectTransform* rect,
                                                const engine::Camera& camera) {
    if (!rect) return {};
    auto corners = rect->WorldCorners();
    engine::Vec2 c0 = camera.WorldToScreen(corners[0]);
    engine::Vec2 c2 = camera.WorldToScreen(corners[2]);
    float screenHeight = camera.ScreenSize().y;
    return {std::nearbyint(c0.x), std::floor(screenHeight - c2.y), std::ceil(c2.x - c0.x),
            std::nearbyint(c2.y - c0.y)};
}

}  // namespace ConfigUtility
