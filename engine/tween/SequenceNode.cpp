#include "engine/tween/SequenceNode.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

bool SequenceNode::Insert(double at, std::shared_ptr<TweenNode> child) {
    if (!child) return false;
    if (HasStarted() || killed) {
        LogWarning("tween: cannot add to a sequence that has started");
        return false;
    }
    if (child.get() == this || child->parent || child->killed || child->captured) {
        LogWarning("tween: a tween that has started or is in a sequence cannot be added");
        return false;
    }
    if (!(at >= 0)) at = 0;
    child->parent = this;
    double start = at + std::max(0.0, child->delay);
    double end = start + child->FullDuration();
    // Only a child that starts at the end of an endless one waits forever; one
    // placed at a time of its own plays beside it.
    if (std::isinf(start)) LogWarning("tween: added after an endless tween, it never plays");
    children_.push_back({child, start, end});
    for (const auto& w : child->links) AddLink(w);
    lastStart_ = start;
    duration_ = std::max(duration_, end);
    moments_.push_back(start);
    if (std::isfinite(end)) moments_.push_back(end);
    std::sort(moments_.begin(), moments_.end());
    moments_.erase(std::unique(moments_.begin(), moments_.end()), moments_.end());
    return true;
}

void SequenceNode::AddInterval(double seconds) {
    if (HasStarted()) {
        LogWarning("tween: cannot add to a sequence that has started");
        return;
    }
    if (!(seconds > 0)) return;
    lastStart_ = duration_;
    duration_ += seconds;
}

void SequenceNode::ResetPass() {
    TweenNode::ResetPass();
    for (auto& c : children_) c.node->ResetPass();
    passTime_ = -1;
}

void SequenceNode::RunChildrenTo(double t) {
    for (auto& c : children_) {
        if (c.node->complete || t < c.start - kEpsilon) continue;
        c.node->MoveTo(std::max(0.0, t - c.start));
        if (Dead()) return;
    }
}

void SequenceNode::SeekChildren(double t) {
    // Children not reached yet show their start, the earliest one winning;
    // then those reached show their state at t, in order.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it)
        if (t < it->start) it->node->Seek(0);
    for (auto& c : children_)
        if (t >= c.start) c.node->Seek(t - c.start);
}

void SequenceNode::Render(long long loop, double loopTime, bool events) {
    const bool backward = loopType == LoopType::Yoyo && (loop & 1);
    if (!events || backward) {
        SeekChildren(backward ? duration_ - loopTime : loopTime);
        return;
    }
    // Forward: stop at every moment a child starts or ends on the way.
    auto it = std::upper_bound(moments_.begin(), moments_.end(), passTime_ + kEpsilon / 2);
    for (; it != moments_.end() && *it < loopTime - kEpsilon / 2; ++it) {
        RunChildrenTo(*it);
        if (Dead()) return;
        passTime_ = *it;
    }
    RunChildrenTo(loopTime);
    if (Dead()) return;
    passTime_ = std::max(passTime_, loopTime);
}

void SequenceNode::BeginLoop(long long next) {
    const bool yoyo = loopType == LoopType::Yoyo;
    if (yoyo && (next & 1)) return;  // the backward half starts from where the forward one ended
    if (!yoyo) {
        for (auto it = children_.rbegin(); it != children_.rend(); ++it) it->node->Seek(0);
    }
    for (auto& c : children_) c.node->ResetPass();
    passTime_ = -1;
}

}  // namespace engine
