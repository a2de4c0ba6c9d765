/*
 * Carries a tween's timeline from frame to frame and decides when it starts, crosses loops,
 * completes and dies. A frame uses up the delay first, then MoveTo wraps Move, which shows values
 * through the virtual Render and fires the callbacks; Seek renders without touching the playing
 * state. Callbacks may call back in, so a restart or completion asked for during a move is kept as
 * a flag until the outermost move has returned. Within Move, Dead() ends the step early once a
 * callback has killed the tween or raised such a flag.
 */
#include "engine/tween/TweenNode.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"

namespace engine {

double TweenNode::FullDuration() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return LoopDuration() * loops;
}

TweenNode* TweenNode::Root() {
    TweenNode* n = this;
    while (n->parent) n = n->parent;
    return n;
}

const TweenNode* TweenNode::Root() const {
    const TweenNode* n = this;
    while (n->parent) n = n->parent;
    return n;
}

bool TweenNode::LinksAlive() const {
    for (const auto& w : links) {
        SceneObject* o = w.Get();
        if (!o || o->IsDestroyPending()) return false;
    }
    return true;
}

// Only a yes is remembered. A new link changes the list's size and a destruction changes the
// count, and either forces another look.
bool TweenNode::RecheckLinks(uint64_t destructions) {
    if (!LinksAlive()) return false;
    linksCheckedAt_ = destructions;
    linksChecked_ = static_cast<uint32_t>(links.size());
    return true;
}

void TweenNode::AddLink(const Weak<SceneObject>& object) {
    // Each sequence above gets the link too, so checking the top tween's own list covers this
    // object as well.
    for (TweenNode* n = this; n; n = n->parent) {
        bool known = false;
        for (const auto& w : n->links) known = known || (w == object && !w.Expired());
        if (!known) n->links.push_back(object);
    }
    TweenManager::Get().LinkAdded();
}

void TweenNode::Fire(std::vector<std::function<void()>>& list, bool all) {
    // By index over copies: a callback may add callbacks to this very list.
    for (size_t i = 0; i < list.size(); ++i) {
        // On-kill passes `all` because the node is already dead by then.
        if (!all && Dead()) return;
        auto fn = list[i];
        if (fn) fn();
    }
}

long long TweenNode::LoopAt(double t, double loopDur) const {
    if (std::isinf(loopDur)) return 0;
    // The very end belongs to the last loop: with 3 loops of 0.5 s, t = 1.5 gives loop 2, not 3.
    if (loops >= 0 && t >= loopDur * loops - kEpsilon) return loops - 1;
    double k = std::floor((t + kEpsilon) / loopDur);
    if (k > 1e15) k = 1e15;
    return static_cast<long long>(k);
}

void TweenNode::AdvanceFrame(double seconds) {
    // The negated test also catches NaN, which like a negative step becomes 0.
    if (!(seconds >= 0) || std::isinf(seconds))
        seconds = std::isinf(seconds) && seconds > 0 ? 1e12 : 0;
    if (delayElapsed < delay) {
        delayElapsed += seconds;
        if (delayElapsed < delay - kEpsilon) return;
        // Time left over from the delay goes to the timeline: a delay of 0.1 with 0.09 elapsed and
        // a step of 0.02 leaves 0.01.
        seconds = std::max(0.0, delayElapsed - delay);
        delayElapsed = delay;
    }
    if (StepInsideLoop(seconds)) return;
    MoveTo(position + seconds);
    // A restart asked for by on-complete has already cleared `complete`, so such a tween lives on.
    if (complete && !killed) Kill(false);
}

void TweenNode::MoveTo(double t) {
    if (parent) {
        Move(t);
        return;
    }
    ++moving_;
    Move(t);
    --moving_;
    ResolvePending();
}

void TweenNode::ResolvePending() {
    if (moving_ > 0) return;
    // A callback asked to complete or restart the tween while it was moving:
    // done now that the move has unwound, so nothing runs twice.
    if (pendingRestart_) {
        pendingRestart_ = false;
        Restart();
    }
    if (pendingComplete_) {
        // Cleared before the kill, since Dead() reads it and Move would otherwise return at once.
        pendingComplete_ = false;
        Kill(true);
    }
}

void TweenNode::Move(double t) {
    if (Dead() || complete) return;
    if (t < position) t = position;
    if (!started) {
        started = true;
        // ResetPass leaves this flag set, so a restarted tween keeps its first start values.
        if (!captured) {
            captured = true;
            Capture();
        }
        Fire(onStart);
        if (Dead()) return;
    }
    const double loopDur = LoopDuration();
    double full = loops < 0 ? std::numeric_limits<double>::infinity() : loopDur * loops;
    if (t >= full - kEpsilon) t = full;

    if (loopDur <= kEpsilon) {
        // No length: every loop plays at once.
        const long long n = loops < 0 ? 1 : loops;
        for (long long i = 0; i < n; ++i) {
            if (i > 0) BeginLoop(i);
            Render(i, loopDur, true);
            if (Dead()) return;
        }
        t = full = n * loopDur;
    } else {
        long long cur = loop_;
        // Most steps stay inside the loop they began in.
        const long long target = t + kEpsilon < loopStart_ + loopDur ? cur : LoopAt(t, loopDur);
        if (loops < 0 && target - cur > 2) {
            // A step across many endless loops plays out the current loop and
            // the last whole one; those in between leave nothing to see.
            Render(cur, loopDur, true);
            if (Dead()) return;
            // Going from loop 2 to loop 10, this ends loop 2 and jumps to 9; the loop below then
            // ends 9 and begins 10.
            cur = target - 1;
            BeginLoop(cur);
            if (Dead()) return;
        }
        while (cur < target) {
            Render(cur, loopDur, true);
            if (Dead()) return;
            BeginLoop(++cur);
            if (Dead()) return;
        }
        loop_ = target;
        loopStart_ = target == 0 ? 0 : static_cast<double>(target) * loopDur;
        Render(target, std::clamp(t - loopStart_, 0.0, loopDur), true);
        if (Dead()) return;
    }
    position = t;
    Fire(onUpdate);
    if (Dead()) return;
    // For endless loops that have a length, `full` is infinite, so they never complete here.
    if (t >= full) {
        complete = true;
        Fire(onComplete);
    }
}

// The position, loop and flags stay as they are; Restart resets them separately.
void TweenNode::Seek(double t) {
    if (!captured) return;
    const double loopDur = LoopDuration();
    const double full = FullDuration();
    t = std::clamp(t, 0.0, full);
    if (loopDur <= kEpsilon) {
        Render(loops < 0 ? 0 : std::max(0, loops - 1), loopDur, false);
        return;
    }
    const long long loop = LoopAt(t, loopDur);
    double loopTime = loop == 0 ? t : t - static_cast<double>(loop) * loopDur;
    Render(loop, std::clamp(loopTime, 0.0, loopDur), false);
}

void TweenNode::ResetPass() {
    started = false;
    complete = false;
    position = 0;
    loop_ = 0;
    loopStart_ = 0;
}

void TweenNode::Kill(bool completeFirst) {
    if (killed) return;
    if (parent) return;  // a tween inside a sequence lives and dies with it
    if (completeFirst && !complete && moving_ > 0) {
        pendingComplete_ = true;
        return;
    }
    if (completeFirst && !complete) {
        delayElapsed = delay;
        if (loops < 0) {
            // Endless: the end of the loop it is in.
            const double loopDur = LoopDuration();
            double end = loopDur <= kEpsilon ? 0 : (loop_ + 1) * loopDur;
            MoveTo(end);
            if (killed) return;
            complete = true;
            Fire(onComplete);
        } else {
            MoveTo(FullDuration());
        }
        if (killed) return;  // a callback killed it already
    }
    // Set before on-kill runs, so a Kill made from there returns at once.
    killed = true;
    playing = false;
    Fire(onKill, true);
    // Fire may be walking one of these lists; it runs a copy of the callback and tests the size
    // again, so clearing just ends its walk.
    onStart.clear();
    onUpdate.clear();
    onComplete.clear();
    onKill.clear();
}

void TweenNode::Restart() {
    // A killed tween cannot come back, since its callbacks are gone.
    if (killed || parent) return;
    if (moving_ > 0) {
        pendingRestart_ = true;
        return;
    }
    Seek(0);
    ResetPass();
    delayElapsed = 0;
    playing = true;
}

}  // namespace engine
