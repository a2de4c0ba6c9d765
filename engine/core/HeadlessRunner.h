#pragma once
// The engine with no window: steps the current engine's frames on a fixed
// clock (1/60 s by default, never zero, so zero-delay work always moves on)
// and feeds it input as the platform would. Every flow test drives the game
// through one of these (or the UI test driver built on the same engine).
//
//   HeadlessRunner run;
//   run.PointerDown({540, 960});
//   run.Step();
//   ASSERT_TRUE(run.RunUntil([&] { return panel->activeInHierarchy(); }, 2.0f));

#include <functional>
#include <utility>

#include "engine/core/Math.h"

namespace engine {

class Engine;

class HeadlessRunner {
public:
    // Uses the current engine; `frameSeconds` is the fixed step (not below 1 ms).
    explicit HeadlessRunner(float frameSeconds = 1.0f / 60.0f);

    float frameSeconds() const { return step_; }
    Engine& engine() const;

    // How one frame of `dt` seconds is run: the engine's Tick unless a host
    // replaces it (a window that also draws the frame, a clock kept in step
    // with the frames). An empty function restores the plain tick.
    using FrameFunction = std::function<void(float dt)>;
    void SetFrameFunction(FrameFunction frame) { frame_ = std::move(frame); }

    // Runs `frames` frames of one step each.
    void Step(int frames = 1);
    // Runs whole steps until at least `seconds` have passed (at least one
    // frame for any positive time); returns the frames run.
    int Advance(float seconds);
    // Steps until `condition` holds, checking it before every frame; false
    // (and logged) when `maxSeconds` pass first.
    bool RunUntil(const std::function<bool()>& condition, float maxSeconds);

    // Input for the next frame, in screen pixels from the bottom-left.
    void PointerDown(Vec2 screen, int button = 0);
    void PointerMove(Vec2 screen);
    void PointerUp(Vec2 screen, int button = 0);
    // Presses the back key (Escape on the desktop).
    void PressBack();

private:
    float step_;
    FrameFunction frame_;
};

}  // namespace engine
