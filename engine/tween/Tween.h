#pragma once
// A handle to a running tween (a value tween, a shortcut, a delayed call or a
// sequence). Handles are cheap to copy and never keep a tween alive: once the
// tween has completed or been killed, IsActive() is false and every other
// call does nothing, so a panel may keep one in a field and test it.
//
//   tween::LocalMove(tile, home, 0.1f).SetEase(Ease::InOutQuad).OnComplete([] { ... });
//
// Settings (ease, delay, loops, ...) belong before the tween's first frame
// and before it goes into a sequence; a tween inside a sequence is driven by
// the sequence, so its own play, pause, kill and time settings are ignored
// there. A callback may kill, complete or restart its own tween; the restart
// or completion happens once the step that ran the callback has unwound.

#include <functional>
#include <memory>

#include "engine/tween/Easing.h"
#include "engine/tween/TweenNode.h"

namespace engine {

class SceneObject;

class Tween {
public:
    // A handle to nothing: IsActive() is false.
    Tween() = default;
    explicit Tween(const std::shared_ptr<TweenNode>& node) : node_(node) {}

    // Neither completed nor killed.
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;
    // Seconds played, not counting the delay; and the length of one loop or
    // of all of them (infinite for endless loops).
    float Elapsed() const;
    float Duration(bool includeLoops = true) const;

    Tween& SetEase(const Easing& easing);
    // Back's pull or Elastic's amplitude, and Elastic's period.
    Tween& SetEaseShape(float overshoot, float period = 0.3f);
    Tween& SetDelay(float seconds);
    // `count` plays in all; -1 repeats for ever.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // Plays faster (above 1) or slower than the frame's time.
    Tween& SetTimeScale(float scale);
    // Runs on real time, whatever the game's time scale.
    Tween& SetRealTime(bool on = true);
    // The end value is an offset from the value at the start.
    Tween& SetRelative(bool on = true);
    // Dies with `object`, in addition to its own target.
    Tween& SetLink(SceneObject* object);

    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);

    Tween& Play();
    Tween& Pause();
    // From the start again, delay included.
    Tween& Restart();
    // Ends it now; with `complete`, after jumping to its end (on-complete runs).
    void Kill(bool complete = false);
    // Jumps to the end and ends it, as Kill(true).
    void Complete() { Kill(true); }

    // The node behind the handle (null when it is gone).
    std::shared_ptr<TweenNode> Node() const { return node_.lock(); }
    // The same tween, even after it has ended (two empty handles are equal).
    bool operator==(const Tween& o) const {
        return !node_.owner_before(o.node_) && !o.node_.owner_before(node_);
    }

protected:
    // The node, when it is alive and not inside a sequence (logs otherwise).
    TweenNode* Top(const char* what) const;

    std::weak_ptr<TweenNode> node_;
};

}  // namespace engine
