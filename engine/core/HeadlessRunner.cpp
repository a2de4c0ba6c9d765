/*
 * Turns frame counts and spans of seconds into single steps of the current engine, and hands
 * pointer and back-key input to Input's queue. Advance and RunUntil both go through Step, so a
 * frame function replaces Tick for them too.
 */
#include "engine/core/HeadlessRunner.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"

namespace engine {

// A NaN step fails the comparison and so becomes 1 ms as well.
HeadlessRunner::HeadlessRunner(float frameSeconds)
    : step_(frameSeconds >= 0.001f ? frameSeconds : 0.001f) {}

Engine& HeadlessRunner::engine() const {
    return Engine::Get();
}

void HeadlessRunner::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        if (frame_)
            frame_(step_);
        else
            Engine::Get().Tick(step_);
    }
}

int HeadlessRunner::Advance(float seconds) {
    if (!(seconds > 0)) return 0;
    // A little slack so that 1 s is 60 frames of 1/60 s, not 61.
    int frames = static_cast<int>(std::ceil(seconds / step_ - 1e-4));
    // One microsecond at 1/60 s gives 0.00006 - 0.0001, which rounds up to 0 frames.
    if (frames < 1) frames = 1;
    Step(frames);
    return frames;
}

bool HeadlessRunner::RunUntil(const std::function<bool()>& condition, float maxSeconds) {
    int limit = static_cast<int>(std::ceil(maxSeconds / step_ - 1e-4));
    for (int i = 0; i < limit; ++i) {
        if (condition()) return true;
        Step();
    }
    // The last step may have met the condition, and the loop checks only before stepping.
    if (condition()) return true;
    LogWarning("headless run: condition not met within " + std::to_string(maxSeconds) + " s");
    return false;
}

void HeadlessRunner::PointerDown(Vec2 screen, int button) {
    Input::QueuePointerDown(screen, button);
}
void HeadlessRunner::PointerMove(Vec2 screen) {
    Input::QueuePointerMove(screen);
}
void HeadlessRunner::PointerUp(Vec2 screen, int button) {
    Input::QueuePointerUp(screen, button);
}
void HeadlessRunner::PressBack() {
    Input::QueueBack();
}

}  // namespace engine
