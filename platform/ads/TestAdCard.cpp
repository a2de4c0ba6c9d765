/*
 * Builds the test advertisement's card and the banner strip as root objects, and finds them again
 * by name instead of keeping pointers to them. Showing a card sets its delay and close callback,
 * then builds the layout. From there the frame update counts the delay down and refreshes the
 * button, and a click ends in the callback, which is expected to take the card down.
 */
#include "platform/ads/TestAdCard.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace platform {

namespace {

// Above every panel of the game.
constexpr int kSortingOrder = 30000;

// Objects already marked for destruction are passed over, so a card put up in the same frame as
// the old one went is the one found.
engine::SceneObject* FindRoot(const char* name) {
    engine::Engine& e = engine::Engine::Get();
    for (int i = 0; i < e.RootCount(); ++i)
        if (engine::SceneObject* o = e.Root(i); o->name() == name && !o->IsDestroyPending())
            return o;
    return nullptr;
}

// With both offsets at zero the rectangle fills exactly its anchor area: {0.05, 0.55} to {0.95,
// 0.68} is 90% of the parent's width and 13% of its height.
void Stretch(engine::SceneObject* o, engine::Vec2 min = {0, 0}, engine::Vec2 max = {1, 1}) {
    o->rect().SetAnchors(min, max);
    o->rect().SetOffsetMin({0, 0});
    o->rect().SetOffsetMax({0, 0});
}

engine::Text* AddText(engine::SceneObject* parent, const char* name, const std::string& text,
                      int size, engine::Vec2 min, engine::Vec2 max) {
    engine::SceneObject* o = engine::CreateObject(name, parent);
    Stretch(o, min, max);
    auto* t = o->AddComponent<engine::Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetColor(engine::Color::White());
    t->SetAlignment(engine::TextAnchor::MiddleCenter);
    return t;
}

std::string KindName(TestAdKind kind) {
    switch (kind) {
        case TestAdKind::Interstitial:
            return "Interstitial";
        case TestAdKind::Rewarded:
            return "Rewarded";
        case TestAdKind::AppOpen:
            return "App open";
    }
    return "";
}

}  // namespace

TestAdCard* TestAdCard::Show(TestAdKind kind, float closeDelay, std::function<void()> close) {
    // One card at a time: an earlier one is removed without its close callback being run.
    Hide();
    engine::SceneObject* root = engine::CreateObject(kName);
    root->SetSurvivesSceneChange(true);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(kSortingOrder);
    auto* card = root->AddComponent<TestAdCard>();
    // Must be set before Build, whose last step reads it for the first label. A negative delay
    // counts as 0, so the card can be closed at once.
    card->remaining_ = std::max(0.0f, closeDelay);
    card->close_ = std::move(close);
    card->Build(kind);
    engine::LogInfo("test ad shown: " + KindName(kind));
    engine::Engine::Get().MarkDirty();
    return card;
}

void TestAdCard::Hide() {
    if (engine::SceneObject* o = FindRoot(kName)) {
        engine::Destroy(o);
        engine::Engine::Get().MarkDirty();
    }
}

void TestAdCard::ShowBannerStrip(bool show) {
    engine::SceneObject* strip = FindRoot(kBannerName);
    // Hiding only deactivates the strip, so the next show reuses it and builds nothing.
    if (!show) {
        if (strip) strip->SetActive(false);
        engine::Engine::Get().MarkDirty();
        return;
    }
    if (!strip) {
        strip = engine::CreateObject(kBannerName);
        strip->SetSurvivesSceneChange(true);
        // One below the card, so a full-screen advertisement covers the strip.
        strip->AddComponent<engine::Canvas>()->SetSortingOrder(kSortingOrder - 1);
        engine::SceneObject* bar = engine::CreateObject("Bar", strip);
        // Anchored along the whole bottom edge, so the width delta of 0 means the parent's full
        // width and only the height is given.
        bar->rect().SetAnchors({0, 0}, {1, 0});
        bar->rect().SetPivot({0.5f, 0});
        bar->rect().SetAnchoredPosition({0, 0});
        bar->rect().SetSizeDelta({0, static_cast<float>(TestAdSdk::kBannerHeight)});
        bar->AddComponent<engine::Image>()->SetColor(engine::Color::Hex(0x2b2f3a));
        AddText(bar, "Label", "Test banner advertisement", 40, {0, 0}, {1, 1});
    }
    strip->SetActive(true);
    engine::Engine::Get().MarkDirty();
}

void TestAdCard::Build(TestAdKind kind) {
    engine::SceneObject* root = Object();
    engine::SceneObject* back = engine::CreateObject("Background", root);
    Stretch(back);
    // Opaque, as an advertisement covers the game: nothing shows through.
    back->AddComponent<engine::Image>()->SetColor(engine::Color::Hex(0x14161c));

    AddText(back, "Title", "Test advertisement", 88, {0.05f, 0.55f}, {0.95f, 0.68f})
        ->SetFontStyle(engine::FontStyle::Bold);
    AddText(back, "Kind", KindName(kind), 56, {0.05f, 0.46f}, {0.95f, 0.54f});
    if (kind == TestAdKind::Rewarded)
        AddText(back, "Note", "Watch to the end for the reward", 44, {0.05f, 0.38f},
                {0.95f, 0.45f});

    engine::SceneObject* closeObj = engine::CreateObject("CloseBtn", back);
    // Anchor and pivot are both the top right corner, so the offset leaves 40 units to the right
    // of the button and 80 above it.
    closeObj->rect().SetAnchors({1, 1}, {1, 1});
    closeObj->rect().SetPivot({1, 1});
    closeObj->rect().SetAnchoredPosition({-40, -80});
    closeObj->rect().SetSizeDelta({140, 140});
    auto* closeImage = closeObj->AddComponent<engine::Image>();
    closeImage->SetColor(engine::Color::Hex(0x3a3f4d));
    closeButton_ = closeObj->AddComponent<engine::Button>();
    closeButton_->SetTargetGraphic(closeImage);
    closeButton_->onClick().AddListener(this, [this] { TryClose(); });
    countdown_ = AddText(closeObj, "Label", "", 56, {0, 0}, {1, 1});
    // Comes last because it fills the label and sets the button created just above.
    RefreshClose();
}

float TestAdCard::RemainingDelay() const {
    return remaining_;
}

bool TestAdCard::TryClose() {
    if (remaining_ > 0) return false;
    // The callback is moved out before the call, because closing can destroy this card together
    // with its member. It also runs at most once: a second call finds it empty and only hides the
    // card.
    std::function<void()> close = std::exchange(close_, nullptr);
    if (close)
        close();
    else
        Hide();
    return true;
}

void TestAdCard::OnUpdate() {
    if (remaining_ <= 0) return;
    // Clamped so the last frame lands on exactly 0: with 0.01 s left and a frame of 0.016 s the
    // cross appears, and later updates return early.
    remaining_ = std::max(0.0f, remaining_ - Time().unscaledDeltaTime);
    RefreshClose();
}

void TestAdCard::RefreshClose() {
    if (!countdown_) return;
    // Whole seconds left, so 2 s show "2" then "1" from one second in. The
    // remainder is a sum of frame times: a hair above a whole second is that
    // second.
    constexpr float kTolerance = 1e-3f;
    // The lower bound of 1 covers the last moment: at 0.0005 s the tolerance makes the ceiling 0,
    // yet the button is still locked, so the label stays "1".
    std::string label =
        remaining_ > 0
            ? std::to_string(std::max(1, static_cast<int>(std::ceil(remaining_ - kTolerance))))
            : std::string("X");
    if (label != countdown_->text()) {
        countdown_->SetText(label);
        engine::Engine::Get().MarkDirty();
    }
    // The same limit as in TryClose, so the button unlocks in the refresh that shows the cross.
    if (closeButton_) closeButton_->SetInteractable(remaining_ <= 0);
}

}  // namespace platform
