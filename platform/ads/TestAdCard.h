#pragma once
// The look of a test advertisement on the desktop: a full-screen card that
// says it is a test advertisement, with a close button that works once the
// close delay has passed, and a strip at the bottom for the banner. Game
// thread only.

#include <functional>

#include "engine/core/Component.h"
#include "platform/ads/TestAdSdk.h"

namespace engine {
class Text;
class Button;
}  // namespace engine

namespace platform {

class TestAdCard : public engine::Component {
public:
    // The card's object, a root that survives scene changes.
    static constexpr const char* kName = "TestAdCard";
    static constexpr const char* kBannerName = "TestAdBanner";

    // Puts the card up for `kind`; `close` runs when the player closes it.
    static TestAdCard* Show(TestAdKind kind, float closeDelay, std::function<void()> close);
    // Takes the card down, if it is up.
    static void Hide();
    // Shows or hides the banner strip.
    static void ShowBannerStrip(bool show);

    // Closes the card when the delay has passed; false (and nothing) before.
    bool TryClose();
    // Seconds until the close button works; 0 once it does.
    float RemainingDelay() const;

protected:
    void OnUpdate() override;

private:
    void Build(TestAdKind kind);
    // Shows the countdown, or the cross once the card can be closed.
    void RefreshClose();

    float remaining_ = 0;
    std::function<void()> close_;
    engine::Text* countdown_ = nullptr;
    engine::Button* closeButton_ = nullptr;
};

}  // namespace platform
