/*
 * Forwards each call on a handle to the node it weakly refers to; when that node is gone, a query
 * gives a default and a setter changes nothing. Settings and callbacks are written straight into
 * the node, even one inside a sequence, while play, pause, restart and kill first pass a shared
 * check that admits only unkilled, unnested nodes. Setters return the handle itself so that calls
 * can be chained.
 */
#include "engine/tween/Tween.h"

#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

// Dead() also covers a completion or restart that a callback asked for and that is still waiting,
// so the handle reads as inactive until it is carried out.
bool Tween::IsActive() const {
    auto n = node_.lock();
    return n && !n->Dead() && !n->complete;
}

// The playing flag is read from the root, since pausing a sequence changes only its top node.
bool Tween::IsPlaying() const {
    auto n = node_.lock();
    return n && IsActive() && n->Root()->playing;
}

float Tween::Elapsed() const {
    auto n = node_.lock();
    return n ? static_cast<float>(n->position) : 0.0f;
}

float Tween::Duration(bool includeLoops) const {
    auto n = node_.lock();
    if (!n) return 0;
    return static_cast<float>(includeLoops ? n->FullDuration() : n->LoopDuration());
}

// The raw pointer outlives the local lock, so it is good only while something else owns the node.
// A killed node gives null silently; a nested one also logs.
TweenNode* Tween::Top(const char* what) const {
    auto n = node_.lock();
    if (!n || n->killed) return nullptr;
    if (n->parent) {
        LogWarning(std::string("tween: ") + what + " on a tween inside a sequence is ignored");
        return nullptr;
    }
    return n.get();
}

Tween& Tween::SetEase(const Easing& easing) {
    if (auto n = node_.lock()) {
        float overshoot = n->easing.overshoot, period = n->easing.period;
        n->easing = easing;
        // Without a curve the shape already on the node is carried over, so SetEaseShape works
        // before or after SetEase.
        if (!easing.curve) n->easing.overshoot = overshoot, n->easing.period = period;
    }
    return *this;
}

Tween& Tween::SetEaseShape(float overshoot, float period) {
    if (auto n = node_.lock()) {
        n->easing.overshoot = overshoot;
        n->easing.period = period > 0 ? period : 0.3f;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto n = node_.lock()) n->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    auto n = node_.lock();
    if (!n) return *this;
    if (count == 0 || count < -1) {
        LogWarning("tween: loop count " + std::to_string(count) + " taken as 1");
        count = 1;
    }
    if (count < 0 && n->LoopDuration() <= TweenNode::kEpsilon) {
        LogWarning("tween: endless loops of a tween without length play once");
        count = 1;
    }
    n->loops = count;
    n->loopType = type;
    return *this;
}

Tween& Tween::SetTimeScale(float scale) {
    // The timeline only plays forward, so a negative scale becomes 0, which holds the tween still.
    if (auto n = node_.lock()) n->timeScale = scale >= 0 ? scale : 0;
    return *this;
}

Tween& Tween::SetRealTime(bool on) {
    if (auto n = node_.lock()) n->realTime = on;
    return *this;
}

Tween& Tween::SetRelative(bool on) {
    if (auto n = node_.lock()) n->relative = on;
    return *this;
}

Tween& Tween::SetLink(SceneObject* object) {
    if (auto n = node_.lock(); n && object) n->AddLink(Weak<SceneObject>(object));
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
    // Kill empties the callback lists; a callback added after that would never run and would only
    // hold on to its captures.
    if (auto n = node_.lock(); n && !n->killed) n->onStart.push_back(std::move(fn));
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (auto n = node_.lock(); n && !n->killed) n->onUpdate.push_back(std::move(fn));
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (auto n = node_.lock(); n && !n->killed) n->onComplete.push_back(std::move(fn));
    return *this;
}

Tween& Tween::OnKill(std::function<void()> fn) {
    if (auto n = node_.lock(); n && !n->killed) n->onKill.push_back(std::move(fn));
    return *this;
}

Tween& Tween::Play() {
    if (TweenNode* n = Top("Play")) n->playing = true;
    return *this;
}

Tween& Tween::Pause() {
    if (TweenNode* n = Top("Pause")) n->playing = false;
    return *this;
}

Tween& Tween::Restart() {
    if (TweenNode* n = Top("Restart")) n->Restart();
    return *this;
}

void Tween::Kill(bool complete) {
    auto keep = node_.lock();  // the kill may drop the manager's reference
    if (TweenNode* n = Top("Kill")) n->Kill(complete);
}

}  // namespace engine
