/*
 * Collects input events in a queue and turns them into per-frame state that the static queries
 * read. Each query calls Sync first, as does a FrameStart hook; whichever comes first in a frame
 * applies the whole queue, and the rest find it done. The held buttons and the pointer position
 * carry over between frames, while the down, up, back and moved flags start afresh.
 */
#include "engine/core/Input.h"

#include "engine/core/Engine.h"

namespace engine {

Input::Input(Engine& engine) : engine_(engine) {
    engine_.AddFrameHook(FramePhase::FrameStart, [this] { Sync(); });
}

Input& Input::Current() {
    return Engine::Get().Service<Input>();
}

void Input::Sync() {
    long frame = engine_.Time().frameCount;
    // appliedFrame_ starts at 0, so events queued while the frame count is still 0 wait for the
    // count to change.
    if (frame == appliedFrame_) return;
    appliedFrame_ = frame;
    down_ = {};
    up_ = {};
    back_ = false;
    moved_ = false;
    // Clearing before the swap matters: queue_ receives this vector, and old events left in it
    // would be applied again.
    frameEvents_.clear();
    frameEvents_.swap(queue_);
    for (const InputEvent& e : frameEvents_) Apply(e);
}

void Input::Apply(const InputEvent& e) {
    // An event with an out-of-range button still moves the pointer but must not index the arrays.
    bool valid = e.button >= 0 && e.button < kButtons;
    switch (e.kind) {
        case InputEvent::Kind::PointerDown:
            position_ = e.position;
            if (valid) {
                down_[e.button] = true;
                held_[e.button] = true;
            }
            break;
        case InputEvent::Kind::PointerMove:
            // Compare before position_ is overwritten, or no move would ever show.
            moved_ = moved_ || e.position != position_;
            position_ = e.position;
            break;
        case InputEvent::Kind::PointerUp:
            moved_ = moved_ || e.position != position_;
            position_ = e.position;
            // A release without a held press gives no up. Press and release in one batch leave
            // down and up set and held clear.
            if (valid && held_[e.button]) {
                up_[e.button] = true;
                held_[e.button] = false;
            }
            break;
        case InputEvent::Kind::BackKey:
            back_ = true;
            break;
        case InputEvent::Kind::Wheel:
        case InputEvent::Kind::Text:
        case InputEvent::Kind::Erase:
        case InputEvent::Kind::Enter:
            break;  // for the UI, through FrameEvents
    }
}

void Input::Queue(const InputEvent& event) {
    Current().queue_.push_back(event);
}

void Input::QueuePointerDown(Vec2 screen, int button) {
    Queue({InputEvent::Kind::PointerDown, screen, button});
}
void Input::QueuePointerMove(Vec2 screen) {
    Queue({InputEvent::Kind::PointerMove, screen, 0});
}
void Input::QueuePointerUp(Vec2 screen, int button) {
    Queue({InputEvent::Kind::PointerUp, screen, button});
}
void Input::QueueBack() {
    Queue({InputEvent::Kind::BackKey, {}, 0});
}
void Input::QueueText(std::string utf8) {
    InputEvent e{InputEvent::Kind::Text, {}, 0};
    e.text = std::move(utf8);
    Queue(e);
}
void Input::QueueErase() {
    Queue({InputEvent::Kind::Erase, {}, 0});
}
void Input::QueueEnter() {
    Queue({InputEvent::Kind::Enter, {}, 0});
}
void Input::QueueWheel(Vec2 screen, Vec2 notches) {
    InputEvent e{InputEvent::Kind::Wheel, screen, 0};
    e.wheel = notches;
    Queue(e);
}

namespace {
bool InRange(int button) {
    return button >= 0 && button < Input::kButtons;
}
}  // namespace

bool Input::ButtonDown(int button) {
    Input& in = Current();
    in.Sync();
    return InRange(button) && in.down_[button];
}

bool Input::ButtonUp(int button) {
    Input& in = Current();
    in.Sync();
    return InRange(button) && in.up_[button];
}

bool Input::Button(int button) {
    Input& in = Current();
    in.Sync();
    return InRange(button) && in.held_[button];
}

Vec2 Input::PointerPosition() {
    Input& in = Current();
    in.Sync();
    return in.position_;
}

bool Input::BackDown() {
    Input& in = Current();
    in.Sync();
    return in.back_;
}

int Input::TouchCount() {
    Input& in = Current();
    in.Sync();
    // Counting the release frame lets a caller that checks for 1 still read Ended from GetTouch.
    return in.held_[0] || in.up_[0] ? 1 : 0;
}

Touch Input::GetTouch() {
    Input& in = Current();
    in.Sync();
    // Began wins over the other phases, so a tap that starts and ends within one frame reports
    // Began.
    TouchPhase phase = TouchPhase::Stationary;
    if (in.down_[0])
        phase = TouchPhase::Began;
    else if (in.up_[0] && !in.held_[0])
        phase = TouchPhase::Ended;
    else if (in.moved_)
        phase = TouchPhase::Moved;
    return {in.position_, phase};
}

// The reference is to the live list, whose contents are replaced at the next frame's Sync. Events
// queued while a caller walks it go to queue_ and leave it alone.
const std::vector<InputEvent>& Input::FrameEvents() {
    Input& in = Current();
    in.Sync();
    return in.frameEvents_;
}

}  // namespace engine
