#pragma once
// A handle to a sequence: tweens and callbacks laid out on one timeline and
// played as one tween. Build it before its first frame:
//
//   Sequence seq = Sequence::Create();
//   seq.Append(tween::Fade(group, 1, 0.5f));                      // 0 .. 0.5
//   seq.Join(tween::Scale(body, 1, 0.5f).SetEase(Ease::OutBack));  // 0 .. 0.5
//   seq.AppendInterval(0.2f).AppendCallback([] { ... });         // at 0.7
//
// A tween put into a sequence stops running on its own; the sequence drives
// it and it dies with the sequence, which also dies when any object animated
// by a tween in it is destroyed. The on-start, on-update and on-complete
// callbacks of a tween inside run each time the sequence plays past it (once
// per loop); its on-kill never runs: the sequence's own does. Incremental
// loops of a sequence play as restart loops.

#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

class SequenceNode;

class Sequence : public Tween {
public:
    // A handle to nothing.
    Sequence() = default;
    // A new, empty sequence that starts playing (it completes on its first
    // frame if nothing is added).
    static Sequence Create();

    // At the end of what is there so far.
    Sequence& Append(const Tween& tween);
    // At the same moment as the last thing added.
    Sequence& Join(const Tween& tween);
    // At `seconds` from the sequence's start.
    Sequence& Insert(float seconds, const Tween& tween);
    // A pause at the end.
    Sequence& AppendInterval(float seconds);
    // Callbacks, which take no time.
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& JoinCallback(std::function<void()> fn);
    Sequence& InsertCallback(float seconds, std::function<void()> fn);

private:
    SequenceNode* Seq() const;
};

}  // namespace engine
