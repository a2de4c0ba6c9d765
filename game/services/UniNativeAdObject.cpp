/*
 * Binds one native advertisement to a scene view whose parts may each be null. LoadAd discards the
 * previous advertisement, registers and loads the new one, then copies its texts into the labels.
 * Showing and hiding switch both the scene object and the SDK's view, since the SDK places its
 * view over screen rectangles.
 */
#include "game/services/UniNativeAdObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace ConfigUtility {

namespace {

void SetText(engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

const engine::RectTransform* RectOf(engine::SceneObject* o) {
    return o ? &o->rect() : nullptr;
}

}  // namespace

void UniNativeAdObject::LoadAd(std::shared_ptr<adsdk::NativeAdItem> fbnative) {
    // The old view's teardown is requested before the new one is built over the same area.
    if (nativeAd) nativeAd->Dispose();
    nativeAd = std::make_unique<UniNativeAd>(sdk);
    // Must precede the load, which fails without a handler.
    nativeAd->RegisterGameObject(Object());
    nativeAd->LoadAd(std::move(fbnative));
    // Missing parts go in as null and become default rectangles, so each keeps its place in the
    // argument order.
    nativeAd->RegisterGameObjectsForInteraction(
        &rect(), RectOf(mediaView),
        callToActionButton ? RectOf(callToActionButton->Object()) : nullptr, RectOf(iconImage),
        headline ? RectOf(headline->Object()) : nullptr, &engine::Engine::Get().MainCamera());
    engine::LogInfo("Native ad loaded.");
    // The advertisement object is new, so if no data arrived these are empty strings and clear
    // what the labels showed before.
    SetText(advertiserName, nativeAd->AdvertiserName);
    SetText(socialContext, nativeAd->SocialContext);
    SetText(body, nativeAd->Body);
    SetText(sponsored, nativeAd->SponsoredTranslation);
    SetText(headline, nativeAd->Headline);
    if (callToActionButton)
        if (auto* label = callToActionButton->Object()->GetComponentInChildren<engine::Text>())
            label->SetText(nativeAd->CallToAction);
}

void UniNativeAdObject::LoadResourceAndShowAd(std::shared_ptr<adsdk::NativeAdItem> fbnative) {
    // Activates the object before loading; an advertisement still held from earlier is made
    // visible until LoadAd replaces it.
    if (!IsActiveAndEnabled()) ShowAd();
    LoadAd(std::move(fbnative));
}

void UniNativeAdObject::ShowAd() {
    Object()->SetActive(true);
    if (nativeAd) nativeAd->SetViewVisible(true);
}

void UniNativeAdObject::HideAd() {
    Object()->SetActive(false);
    if (nativeAd) nativeAd->SetViewVisible(false);
}

bool UniNativeAdObject::isHidden() const {
    return Object()->activeSelf();
}

void UniNativeAdObject::Reset() {
    // Hiding comes first because Dispose drops the container that SetViewVisible needs.
    HideAd();
    if (nativeAd) nativeAd->Dispose();
    nativeAd.reset();
}

engine::Rect UniNativeAdObject::GetGameObjectRect(const engine::RectTransform* rect,
                                                  const engine::Camera& camera) {
    return UniNativeAdBase::GetGameObjectRect(rect, camera);
}

engine::Canvas* UniNativeAdObject::GetCanvas(engine::SceneObject* object) {
    return object ? object->GetComponentInParent<engine::Canvas>() : nullptr;
}

// Only logs the media area's screen rectangle; nothing is registered here.
void UniNativeAdObject::OnEnable() {
    if (!mediaView) return;
    engine::Rect r = GetGameObjectRect(&mediaView->rect(), engine::Engine::Get().MainCamera());
    engine::LogInfo("media view rect: " + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " +
                    std::to_string(r.width) + ", " + std::to_string(r.height));
}

}  // namespace ConfigUtility
