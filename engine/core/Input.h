#pragma once
// The pointer and the back key as the game polls them. Events come in
// between frames (from the platform's event loop, or from a test) and are
// applied together when the next frame starts, so "went down this frame"
// holds for exactly one frame whatever the order of the frame's work.
//
// Buttons: 0 the main button (a finger on a phone), 1 the secondary, 2 the
// middle. A press and release that both arrive before one frame show as down
// and up in that frame, with the button no longer held.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Engine;

// One raw input event, in screen pixels from the bottom-left, y up. Typing
// (text, the erase and enter keys) goes to the focused input field; the
// wheel to the scroll view under the pointer.
struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, BackKey, Text, Erase, Enter, Wheel };
    InputEvent() = default;
    InputEvent(Kind k, Vec2 at = {}, int b = 0) : kind(k), position(at), button(b) {}

    Kind kind = Kind::PointerMove;
    Vec2 position;
    int button = 0;
    std::string text;  // Text: what was typed, UTF-8
    Vec2 wheel;        // Wheel: notches turned; y > 0 away from the player, x > 0 to the right
};

// What the single touch did this frame.
enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    Vec2 position;
    TouchPhase phase = TouchPhase::Stationary;
};

class Input {
public:
    static constexpr int kButtons = 3;

    // Made by the engine on first use; applies queued events at frame start.
    explicit Input(Engine& engine);

    // Queues an event for the next frame.
    static void Queue(const InputEvent& event);
    static void QueuePointerDown(Vec2 screen, int button = 0);
    static void QueuePointerMove(Vec2 screen);
    static void QueuePointerUp(Vec2 screen, int button = 0);
    static void QueueBack();
    // Typed text (UTF-8), the erase key (Backspace) and the enter key.
    static void QueueText(std::string utf8);
    static void QueueErase();
    static void QueueEnter();
    // The wheel turned by `notches` with the pointer at `screen`.
    static void QueueWheel(Vec2 screen, Vec2 notches);

    // The button went down (or up) this frame; out-of-range buttons never do.
    static bool ButtonDown(int button);
    static bool ButtonUp(int button);
    // The button is held at the end of this frame's events.
    static bool Button(int button);
    // Where the pointer was last seen, in screen pixels.
    static Vec2 PointerPosition();
    // The back key (Escape on the desktop) was pressed this frame.
    static bool BackDown();

    // 1 while the main button is held or was released this frame, else 0.
    static int TouchCount();
    // The single touch this frame (meaningful when TouchCount() is 1).
    static Touch GetTouch();

    // The events applied this frame, in the order they came (for the UI
    // event system, which must see a quick tap as a press and a release).
    static const std::vector<InputEvent>& FrameEvents();

private:
    static Input& Current();
    // Applies the queue once per frame: at frame start, or at the first
    // query of a frame that comes earlier.
    void Sync();
    void Apply(const InputEvent& e);

    Engine& engine_;
    long appliedFrame_ = 0;
    std::vector<InputEvent> queue_;
    std::vector<InputEvent> frameEvents_;
    std::array<bool, kButtons> held_{};
    std::array<bool, kButtons> down_{};
    std::array<bool, kButtons> up_{};
    bool back_ = false;
    bool moved_ = false;
    Vec2 position_;
};

}  // namespace engine
