/*
 * Translates the building calls of the handle into child nodes placed at absolute times on a
 * SequenceNode. Each call first locks the node, and once that is gone it does nothing but still
 * returns the handle, so chains keep working.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Log.h"
#include "engine/tween/ProgressTween.h"
#include "engine/tween/SequenceNode.h"
#include "engine/tween/TweenManager.h"

namespace engine {

Sequence Sequence::Create() {
    auto node = std::make_shared<SequenceNode>();
    TweenManager::Get().Add(node);
    Sequence s;
    s.node_ = node;
    return s;
}

// The downcast relies on node_ having been set by Create.
SequenceNode* Sequence::Seq() const {
    auto n = node_.lock();
    return n ? static_cast<SequenceNode*>(n.get()) : nullptr;
}

namespace {

std::shared_ptr<TweenNode> MakeCallback(std::function<void()> fn) {
    auto node = std::make_shared<CallbackTween>();
    node->call = std::move(fn);
    return node;
}

void InsertAt(SequenceNode* s, double at, const Tween& tween) {
    auto child = tween.Node();
    if (!child) {
        LogWarning("tween: a finished tween cannot be added to a sequence");
        return;
    }
    s->Insert(at, child);
}

}  // namespace

Sequence& Sequence::Insert(float seconds, const Tween& tween) {
    if (SequenceNode* s = Seq()) InsertAt(s, seconds, tween);
    return *this;
}

Sequence& Sequence::Append(const Tween& tween) {
    // After a 0.5 s tween and a 0.2 s interval, this places the next one at 0.7.
    if (SequenceNode* s = Seq()) InsertAt(s, s->EndTime(), tween);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    // The last start includes that tween's own delay. After an interval it is the moment the pause
    // begins.
    if (SequenceNode* s = Seq()) InsertAt(s, s->LastStart(), tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (SequenceNode* s = Seq()) s->AddInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    // A callback has no length, so the end time stays put, but a following Join starts at the
    // callback's moment.
    if (SequenceNode* s = Seq()) s->Insert(s->EndTime(), MakeCallback(std::move(fn)));
    return *this;
}

Sequence& Sequence::JoinCallback(std::function<void()> fn) {
    if (SequenceNode* s = Seq()) s->Insert(s->LastStart(), MakeCallback(std::move(fn)));
    return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> fn) {
    if (SequenceNode* s = Seq()) s->Insert(seconds, MakeCallback(std::move(fn)));
    return *this;
}

}  // namespace engine
