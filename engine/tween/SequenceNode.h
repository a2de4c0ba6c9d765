#pragma once
// The timeline of a sequence: child tweens placed at times, played as the
// sequence's own time passes them.
//
// A step forward is cut at every moment where a child starts or ends, so one
// long step runs the children's callbacks in time order, exactly as small
// steps would; children that share a moment run in the order they were
// added. On a restart loop the children are rewound (last added first) and
// their callbacks run again in the new loop. The backward half of a yoyo
// loop only shows the children's values; their callbacks do not run backwards.

#include <memory>
#include <vector>

#include "engine/tween/TweenNode.h"

namespace engine {

class SequenceNode : public TweenNode {
public:
    // Places `child` at `at` seconds (its own delay is added). False, with a
    // log line, when the child cannot go in (already started, nested or dead)
    // or the sequence has already started.
    bool Insert(double at, std::shared_ptr<TweenNode> child);
    // Lengthens the sequence by a pause of `seconds`.
    void AddInterval(double seconds);

    // Where the next appended tween goes, and where a joined one goes.
    double EndTime() const { return duration_; }
    double LastStart() const { return lastStart_; }
    bool HasStarted() const { return captured; }

    double LoopDuration() const override { return duration_; }
    void ResetPass() override;

protected:
    void Capture() override {}
    void Render(long long loop, double loopTime, bool events) override;
    void BeginLoop(long long next) override;

private:
    struct Child {
        std::shared_ptr<TweenNode> node;
        double start;
        double end;
    };
    // Runs every child forward to the sequence time `t`.
    void RunChildrenTo(double t);
    // Shows every child at the sequence time `t`, without callbacks.
    void SeekChildren(double t);

    std::vector<Child> children_;
    std::vector<double> moments_;  // sorted starts and ends of the children
    double duration_ = 0;
    double lastStart_ = 0;
    double passTime_ = -1;  // how far this loop has run (-1: not at all)
};

}  // namespace engine
