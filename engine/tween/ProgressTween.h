#pragma once
// A tween of some property over a fixed time: it turns time into eased
// progress and hands that to `apply`. Value tweens, shakes, jumps and path
// moves are all made of one, differing only in what they read at the start
// and what they do with the progress.

#include <functional>

#include "engine/tween/TweenNode.h"

namespace engine {

class ProgressTween : public TweenNode {
public:
    double duration = 0;
    // Reads the start values; told whether the end value is relative.
    std::function<void(bool relative)> capture;
    // Shows eased progress `p` (0 at the start, 1 at the end) in loop `loop`;
    // incremental loops pass on the loop number to continue from.
    std::function<void(float p, long long loop)> apply;

    double LoopDuration() const override { return duration; }

protected:
    void Capture() override {
        if (capture) capture(relative);
    }
    void Render(long long loop, double loopTime, bool events) override;
};

// A callback at one moment: a delayed call, or a callback inside a sequence.
class CallbackTween : public TweenNode {
public:
    std::function<void()> call;
    double LoopDuration() const override { return 0; }
    void ResetPass() override {
        TweenNode::ResetPass();
        fired_ = false;
    }

protected:
    void Render(long long, double, bool events) override {
        if (!events || fired_ || !call) return;
        fired_ = true;  // before the call: it may complete its own sequence
        auto fn = call;
        fn();
    }
    void BeginLoop(long long) override { fired_ = false; }

private:
    bool fired_ = false;
};

}  // namespace engine
