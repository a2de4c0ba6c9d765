#pragma once
// The timeline node behind every tween handle: a value tween, a sequence or a
// callback. It runs on its own time, measured from the end of its delay, and
// moves only forward while playing; Seek shows any moment without running
// callbacks (rewinds, the backward halves of yoyo sequences).
//
// Callbacks: on-start when it first runs (after its delay), on-update after
// every move, on-complete when it reaches its end, on-kill once when its life
// ends, whether by completing, by Kill or with its target. Each list runs in
// the order the callbacks were added. A callback may kill the tween it
// belongs to; nothing more of that tween runs afterwards.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/tween/Easing.h"

namespace engine {

class SceneObject;

// How loops follow each other: from the start again, back and forth, or each
// loop continuing from where the last one ended.
enum class LoopType { Restart, Yoyo, Incremental };

class TweenNode {
public:
    // Times closer than this count as equal, so that frames of 1/60 s add up
    // to a whole 0.3 s tween in 18 steps despite rounding.
    static constexpr double kEpsilon = 1e-5;

    TweenNode() = default;
    TweenNode(const TweenNode&) = delete;
    TweenNode& operator=(const TweenNode&) = delete;
    virtual ~TweenNode() = default;

    // Seconds of one loop, and of all loops (infinite for endless loops).
    virtual double LoopDuration() const = 0;
    double FullDuration() const;

    // One frame of a tween that is not inside a sequence: the delay first,
    // then the timeline; a tween that completes is killed (on-kill follows).
    void Advance(double seconds) {
        if (!StepInsideLoop(seconds)) AdvanceFrame(seconds);
    }
    // Moves forward to `t` seconds into the timeline, running callbacks.
    void MoveTo(double t);
    // Shows the moment `t` without callbacks. Does nothing before the first start.
    void Seek(double t);
    // Forgets that the timeline has been played, so that its callbacks run
    // again when it is replayed; start values are kept.
    virtual void ResetPass();
    // Ends the tween's life (after jumping to its end when `complete`).
    void Kill(bool complete);
    // Rewinds to the start and plays again, the delay included.
    void Restart();

    // The tween at the top of this one's sequence (itself when not nested).
    TweenNode* Root();
    const TweenNode* Root() const;
    // True once the top tween was killed.
    bool Dead() const {
        const TweenNode* r = Root();
        return r->killed || r->pendingComplete_ || r->pendingRestart_;
    }
    // False when an object this tween animates (or any tween in it) is gone
    // or being destroyed.
    bool LinksAlive() const;
    // LinksAlive, remembering a yes until an object is destroyed somewhere
    // (`destructions` is Engine::DestructionCount(), read afresh: callbacks
    // may destroy objects) or a link is added: most frames then look at no
    // object at all.
    bool LinksStillAlive(uint64_t destructions) {
        return (linksCheckedAt_ == destructions && linksChecked_ == links.size()) ||
               RecheckLinks(destructions);
    }
    // Adds a link to this tween and the sequences above it, once each.
    void AddLink(const Weak<SceneObject>& object);

    // Settings.
    Easing easing;
    double delay = 0;
    int loops = 1;  // -1 for ever
    LoopType loopType = LoopType::Restart;
    float timeScale = 1;
    bool realTime = false;  // runs on unscaled time
    bool relative = false;  // the end value is an offset from the start value

    // State.
    TweenNode* parent = nullptr;
    bool playing = true;
    bool started = false;   // on-start has run in this pass
    bool captured = false;  // start values have been read
    bool complete = false;
    bool killed = false;
    double position = 0;  // seconds into the timeline
    double delayElapsed = 0;

private:
    // Declared here, next to the state above, so that a frame's step reads
    // one stretch of memory; of the lists below it only checks the first two.
    long long loop_ = 0;            // the loop `position` is in
    double loopStart_ = 0;          // and the time that loop began
    int moving_ = 0;                // MoveTo calls in progress on this top tween
    bool pendingComplete_ = false;  // Kill(true) asked for during a move
    bool pendingRestart_ = false;   // Restart() asked for during a move
    // When the links were last all found alive, and how many there were.
    uint32_t linksChecked_ = 0;
    uint64_t linksCheckedAt_ = ~uint64_t{0};

public:
    std::vector<Weak<SceneObject>> links;
    std::vector<std::function<void()>> onUpdate;
    std::vector<std::function<void()>> onStart, onComplete, onKill;

protected:
    // Reads the start values (once, at the first start).
    virtual void Capture() {}
    // Shows loop `loop` at `loopTime` (0 .. LoopDuration). With `events` the
    // call moves forward and runs the callbacks of what it passes.
    virtual void Render(long long loop, double loopTime, bool events) = 0;
    // Loop `next` is about to begin after the previous one ended.
    virtual void BeginLoop(long long /*next*/) {}
    // The eased progress at `loopTime` of loop `loop` (backwards in the odd
    // loops of a yoyo) for a loop of `duration` seconds.
    float EasedProgress(long long loop, double loopTime, double duration) const {
        float u = duration > kEpsilon ? static_cast<float>(loopTime / duration) : 1.0f;
        if (loopType == LoopType::Yoyo && (loop & 1)) u = 1 - u;
        return easing(u);
    }
    // Runs a callback list; stops early when the tween dies, unless `all`.
    void Fire(std::vector<std::function<void()>>& list, bool all = false);

private:
    // Most frames move a running tween on inside its loop, with nothing to
    // start, end or call back: that step alone, inline. False when the frame
    // needs more (and then nothing was done).
    bool StepInsideLoop(double seconds);
    // Advance's full step: delay, loop ends, callbacks, completion.
    void AdvanceFrame(double seconds);
    bool RecheckLinks(uint64_t destructions);
    void Move(double t);
    // Runs a restart or completion that a callback asked for during a move.
    void ResolvePending();
    long long LoopAt(double t, double loopDur) const;
};

inline bool TweenNode::StepInsideLoop(double seconds) {
    if (!(seconds >= 0) || delayElapsed < delay || !started || complete || moving_ != 0 ||
        !onUpdate.empty())
        return false;
    const double t = position + seconds;
    const double loopDur = LoopDuration();
    if (!(loopDur > kEpsilon && t + kEpsilon < loopStart_ + loopDur &&
          (loops < 0 || t < loopDur * loops - kEpsilon)))
        return false;
    ++moving_;
    Render(loop_, t - loopStart_, true);
    --moving_;
    if (!killed && !pendingComplete_ && !pendingRestart_)
        position = t;
    else
        ResolvePending();
    return true;
}

}  // namespace engine
