#pragma once
// A view of the game that shows a native advertisement in its own texts:
// it loads the advertisement, fills the texts and hands the rectangles of
// its parts to the SDK so taps on them reach the advertisement.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "game/services/AdChoices.h"
#include "game/services/UniNativeAd.h"

namespace engine {
class Text;
class Button;
class Canvas;
}  // namespace engine

namespace ConfigUtility {

class UniNativeAdObject : public engine::Component {
public:
    // The view's parts (set where the view is built).
    engine::Text* advertiserName = nullptr;
    engine::Text* socialContext = nullptr;
    engine::Text* body = nullptr;
    engine::Text* sponsored = nullptr;
    engine::Text* headline = nullptr;
    engine::SceneObject* mediaView = nullptr;
    engine::SceneObject* iconImage = nullptr;
    engine::Button* callToActionButton = nullptr;
    AdChoices* adChoices = nullptr;
    // The SDK whose UI thread the view work goes to; null runs it at once.
    adsdk::AdSdk* sdk = nullptr;

    // Replaces the advertisement shown with `fbnative` and fills the texts.
    void LoadAd(std::shared_ptr<adsdk::NativeAdItem> fbnative);
    // Shows the view first when it is hidden, then loads.
    void LoadResourceAndShowAd(std::shared_ptr<adsdk::NativeAdItem> fbnative);
    void ShowAd();
    void HideAd();
    // Whether the view's object is active.
    bool isHidden() const;
    UniNativeAd* getNativeAd() const { return nativeAd.get(); }
    // Hides the view and lets the advertisement go.
    void Reset();
    static engine::Rect GetGameObjectRect(const engine::RectTransform* rect,
                                          const engine::Camera& camera);
    // The first canvas at or above `object`.
    static engine::Canvas* GetCanvas(engine::SceneObject* object);

protected:
    void OnEnable() override;

private:
    std::unique_ptr<UniNativeAd> nativeAd;
};

}  // namespace ConfigUtility
