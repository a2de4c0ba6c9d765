// The tween timeline driven pass by pass with chosen steps, as the frame loop
// drives it: callbacks run once each, in time order, however the time is cut.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// Every test shares the one TweenManager, so the fixture clears it on both sides of a test. The
// helpers build tweens whose callbacks append to `events`; a test runs passes and then compares
// the whole list, which catches a missing, repeated or misplaced callback alike.
class TimelineTest : public ::testing::Test {
protected:
    // The setters and callbacks hold references to a test's locals and to this fixture. A tween
    // left in the manager would write through them during a later test.
    void SetUp() override { TweenManager::Get().Clear(); }
    void TearDown() override { TweenManager::Get().Clear(); }

    // Runs passes of the given lengths (scaled and real time alike).
    void Run(const std::vector<double>& steps) {
        // Steps are doubles so that tables can hold plain literals; the cast narrows each one on
        // its own, so rounding happens per pass.
        for (double dt : steps)
            TweenManager::Get().Update(static_cast<float>(dt), static_cast<float>(dt));
    }
    // A tween of `value` with every callback recorded under `name`.
    Tween Value(float& value, float to, float seconds, const std::string& name) {
        // `value` is held by reference in both the getter and the setter, so it must outlive the
        // tween or the next clearing of the manager.
        return Recorded(tween::To<float>([&value] { return value; },
                                         [&value](const float& v) { value = v; }, to, seconds),
                        name);
    }
    // A Tween is a handle: the copy taken here refers to the caller's tween. That is why tests can
    // write Recorded(seq, "seq"), drop the result and still see the sequence's own events.
    Tween Recorded(Tween t, const std::string& name) {
        t.OnStart([this, name] { events.push_back(name + ".start"); })
            .OnComplete([this, name] { events.push_back(name + ".complete"); })
            .OnKill([this, name] { events.push_back(name + ".kill"); });
        return t;
    }
    std::function<void()> Mark(const std::string& name) {
        // The name is captured by value, because the callback runs long after the argument is
        // gone.
        return [this, name] { events.push_back(name); };
    }

    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

// Callbacks at the start, in the middle and at the end, around two tweens.
TEST_F(TimelineTest, EveryCallbackRunsOnceInOrderHoweverTimeIsCut) {
    // One list serves all the cases. The children "one" and "two" report a start and a complete
    // but no kill; the kill at the end belongs to the sequence.
    const Events all = {"seq.start",    "a", "one.start",    "one.complete", "b", "two.start",
                        "two.complete", "c", "seq.complete", "seq.kill"};
    struct Case {
        const char* name;
        std::vector<double> steps;
    };
    // The two tweens make a sequence of 0.2 s, and the steps of each row add up to that or more:
    // twelve sixtieths are 0.2 s, five steps of 0.05 are 0.25 s.
    const std::vector<Case> cases = {
        {"small steps", {0.05, 0.05, 0.05, 0.05, 0.05}},
        {"zero first, middle and last", {0, 0.1, 0, 0.1, 0}},
        {"sixtieths", std::vector<double>(12, 1.0 / 60)},
        {"one step over everything", {0.25}},
        {"a huge step", {1e9}},
        {"steps landing on every boundary", {0.1, 0.1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        // SetUp runs once for the whole test, so each case clears the manager itself. A sequence
        // left over from a failed case would still point at that round's x and y.
        TweenManager::Get().Clear();
        float x = 0, y = 0;
        Sequence seq = Sequence::Create();
        Recorded(seq, "seq");
        seq.AppendCallback(Mark("a"))
            .Append(Value(x, 1, 0.1f, "one").SetEase(Ease::Linear))
            .AppendCallback(Mark("b"))
            .Append(Value(y, 2, 0.1f, "two").SetEase(Ease::Linear))
            .AppendCallback(Mark("c"));
        Run(c.steps);
        // The 0.1 would also finish a sequence whose rounded steps fell just short of 0.2 s.
        Run({0.1, 0});  // nothing runs twice afterwards
        EXPECT_EQ(events, all);
        EXPECT_FLOAT_EQ(x, 1);
        EXPECT_FLOAT_EQ(y, 2);
        EXPECT_FALSE(seq.IsActive());
    }
}

TEST_F(TimelineTest, ZeroStepsStartWithoutMovingTime) {
    float x = 0;
    Sequence seq = Sequence::Create();
    // "a" and the start of "one" both lie at time 0, so a pass of length zero reaches them. "b"
    // lies at 0.1 s and must wait, and the two further zero passes must not repeat anything.
    seq.AppendCallback(Mark("a")).Append(Value(x, 1, 0.1f, "one")).AppendCallback(Mark("b"));
    Run({0, 0, 0});
    EXPECT_EQ(events, (Events{"a", "one.start"}));
    EXPECT_FLOAT_EQ(x, 0);
    EXPECT_TRUE(seq.IsPlaying());
}

TEST_F(TimelineTest, EmptyAndZeroLengthSequencesCompleteOnTheNextPassOnce) {
    Sequence empty = Sequence::Create();
    Recorded(empty, "empty");
    Sequence calls = Sequence::Create();
    Recorded(calls, "calls");
    // JoinCallback puts "y" at the same time as "x", so the order in which they were added
    // decides.
    calls.AppendCallback(Mark("x")).JoinCallback(Mark("y"));
    // Building a sequence runs nothing, not even its start callback; that waits for a pass.
    EXPECT_TRUE(events.empty());
    Run({0});
    // Both sequences have ended by now, so neither a zero step nor a real one may add to the list.
    Run({0, 1});
    EXPECT_EQ(events, (Events{"empty.start", "empty.complete", "empty.kill", "calls.start", "x",
                              "y", "calls.complete", "calls.kill"}));
}

// Joined children of different lengths: the shorter one ends first even
// when one step passes both ends.
TEST_F(TimelineTest, OneStepRunsJoinedEndsInTimeOrder) {
    float a = 0, b = 0;
    Sequence seq = Sequence::Create();
    // Both tweens start at 0 and end at 0.3 s and 0.1 s. With the callback at 0.2 s the order by
    // time is short, callback, long, which differs from the order in which they were added.
    seq.Append(Value(a, 1, 0.3f, "long")).Join(Value(b, 1, 0.1f, "short"));
    seq.InsertCallback(0.2f, Mark("at 0.2"));
    Run({1});
    EXPECT_EQ(events,
              (Events{"long.start", "short.start", "short.complete", "at 0.2", "long.complete"}));
}

TEST_F(TimelineTest, ACallbackThatKillsItsOwnSequenceStopsIt) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "kill completing" : "kill");
        events.clear();
        TweenManager::Get().Clear();
        float x = 0;
        Sequence seq = Sequence::Create();
        Recorded(seq, "seq");
        // "killer" and "after" both sit at 0.1 s, and the second pass goes from 0.05 to 0.15 s.
        // The kill therefore has to stop work that is already due in the same pass.
        seq.Append(Value(x, 1, 0.1f, "one"))
            .AppendCallback([&, complete] {
                events.push_back("killer");
                seq.Kill(complete);
            })
            .AppendCallback(Mark("after"));
        Run({0.05, 0.1, 0.1});
        Events want = {"seq.start", "one.start", "one.complete", "killer"};
        // Kill(true) plays what is left before it ends the sequence, so "after" and the complete
        // callback still come, ahead of the kill. Kill(false) goes straight to the kill.
        if (complete) want.push_back("after"), want.push_back("seq.complete");
        want.push_back("seq.kill");
        EXPECT_EQ(events, want);
        EXPECT_FALSE(seq.IsActive());
    }
}

TEST_F(TimelineTest, KillLeavesTheValueAndCompleteJumpsToTheEnd) {
    float kept = 0, done = 0;
    Tween a = Value(kept, 1, 1, "a").SetEase(Ease::Linear);
    // OnComplete adds to the callback that Value has already set and does not replace it:
    // "b.complete" and "b.second" both run, in that order.
    Tween b = Value(done, 1, 1, "b").SetEase(Ease::Linear).OnComplete(Mark("b.second"));
    Run({0.5});
    // Kill stops the tween where it stands, at 0.5, without a complete callback. Complete on `b`
    // sets the end value and runs the complete callbacks, then the kill.
    a.Kill();
    b.Complete();
    a.Kill();  // again: nothing more
    // A further second shows that neither value is written again once its tween has ended.
    Run({1});
    EXPECT_FLOAT_EQ(kept, 0.5f);
    EXPECT_FLOAT_EQ(done, 1);
    EXPECT_EQ(events, (Events{"a.start", "b.start", "a.kill", "b.complete", "b.second", "b.kill"}));
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 0);
    Tween copy = a;
    EXPECT_TRUE(copy == a);  // handles of ended tweens still tell them apart
    EXPECT_FALSE(a == b);
    // A default Tween refers to nothing, so it must not equal the handle of a tween that has
    // ended.
    EXPECT_FALSE(a == Tween());
}

TEST_F(TimelineTest, LoopsRestartYoyoIncrementalAndForEver) {
    struct Case {
        // One loop lasts 1 s and moves x from 0 to 1. `at` is the length of a single pass, so a
        // case may cross many loops in one step; `want` is x afterwards.
        int loops;
        LoopType type;
        double at;
        float want;
        bool active;
    };
    // Yoyo at 1.25 is 0.25 into the way back, so 1 - 0.25 = 0.75, and two yoyo loops end at the
    // start value 0. Incremental at 2.5 has two whole loops behind it and half of the third,
    // giving 2.5; at 9 it stops at 3. The endless yoyo has done 100000 loops, an even number, so
    // it moves forward again and shows 0.25. That time is exact as a float, so the cast in Run
    // loses nothing.
    const std::vector<Case> cases = {
        {3, LoopType::Restart, 1.25, 0.25f, true},     {3, LoopType::Restart, 3, 1, false},
        {2, LoopType::Yoyo, 1.25, 0.75f, true},        {2, LoopType::Yoyo, 2, 0, false},
        {3, LoopType::Incremental, 2.5, 2.5f, true},   {3, LoopType::Incremental, 9, 3, false},
        {-1, LoopType::Yoyo, 1e5 + 0.25, 0.25f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.loops << " loops, at " << c.at);
        TweenManager::Get().Clear();
        float x = 0;
        Tween t = tween::To<float>([&] { return x; }, [&](const float& v) { x = v; }, 1, 1)
                      .SetEase(Ease::Linear)
                      .SetLoops(c.loops, c.type);
        Run({c.at});
        EXPECT_NEAR(x, c.want, 1e-4);
        EXPECT_EQ(t.IsActive(), c.active);
    }
}

TEST_F(TimelineTest, SequenceLoopsReplayTheirCallbacksAndRewind) {
    float x = 0;
    Sequence seq = Sequence::Create();
    Recorded(seq, "seq");
    seq.AppendCallback(Mark("a")).Append(Value(x, 1, 0.1f, "move").SetRelative());
    seq.SetLoops(2);
    // The first loop ends at 0.1 s, and the remaining 0.05 s of this one step is spent in the
    // second loop.
    Run({0.15});
    EXPECT_NEAR(x, 0.75f, 1e-5);  // rewound to 0, then half way (out-quad) again
    // This reaches 0.2 s, the end of the second loop. The callbacks inside the sequence run once
    // per loop, while its own start, complete and kill run once for the whole.
    Run({0.05});
    EXPECT_EQ(events, (Events{"seq.start", "a", "move.start", "move.complete", "a", "move.start",
                              "move.complete", "seq.complete", "seq.kill"}));
    EXPECT_FLOAT_EQ(x, 1);  // relative to the first start, not stacked
}

TEST_F(TimelineTest, YoyoSequenceShowsItsChildrenBackwardsWithoutCallbacks) {
    float x = 0;
    Sequence seq = Sequence::Create();
    // Both tweens drive x. The second takes its start value when it begins at 0.5 s, where x is 1,
    // so it runs from 1 to 3 and shows 2 at 0.75 s.
    seq.Append(Value(x, 1, 0.5f, "a").SetEase(Ease::Linear));
    seq.Append(Value(x, 3, 0.5f, "b").SetEase(Ease::Linear));
    seq.SetLoops(2, LoopType::Yoyo);
    Run({0.75});
    EXPECT_NEAR(x, 2, 1e-5);
    Run({0.5});  // 0.25 s into the way back
    EXPECT_NEAR(x, 2, 1e-5);
    // Now 1.75 s in all, so 0.75 s into the way back. That mirrors 0.25 s of the way forward, half
    // way through the first tween.
    Run({0.5});
    EXPECT_NEAR(x, 0.5f, 1e-5);
    Run({0.25});
    EXPECT_NEAR(x, 0, 1e-5);
    EXPECT_FALSE(seq.IsActive());
    // The way back moves x through both children again but adds no events.
    EXPECT_EQ(events, (Events{"a.start", "a.complete", "b.start", "b.complete"}));
}

TEST_F(TimelineTest, EndlessChildLoopsKeepTheSequenceRunning) {
    float spin = 0, pulse = 1, glow = 0, never = 0;
    // The capture has to exist before the sequence is built, since the warning is logged while a
    // child is being added.
    LogCapture log;
    Sequence seq = Sequence::Create();
    seq.Append(tween::To<float>([&] { return spin; }, [&](const float& v) { spin = v; }, -360, 20)
                   .SetEase(Ease::Linear)
                   .SetLoops(-1));
    seq.Insert(0.12f,
               tween::To<float>([&] { return pulse; }, [&](const float& v) { pulse = v; }, 0.2f, 1)
                   .SetEase(Ease::Linear)
                   .SetLoops(-1, LoopType::Yoyo));
    seq.Join(Value(glow, 1, 1, "glow").SetEase(Ease::Linear));
    // Placed beside the endless ones, these play: nothing to warn of.
    EXPECT_FALSE(log.Contains("never plays"));
    // Append places a child after the end of what is there, and endless loops have no end. The
    // tween is accepted with a warning but is never reached: its value stays 0 and it has no start
    // event.
    seq.Append(Value(never, 1, 1, "never"));
    EXPECT_TRUE(log.Contains("never plays"));
    // `pulse` was inserted at 0.12 s, so it has run 25.5 s: 25 whole loops and half of one going
    // back, half way between 0.2 and 1.
    Run({25.62});
    EXPECT_NEAR(spin, -101.16f, 1e-2);  // 5.62 s into its second turn
    EXPECT_NEAR(pulse, 0.6f, 1e-3);     // half way back in its 26th loop
    EXPECT_FLOAT_EQ(glow, 1);
    EXPECT_FLOAT_EQ(never, 0);
    EXPECT_EQ(events, (Events{"glow.start", "glow.complete"}));
    EXPECT_TRUE(seq.IsPlaying());
}

TEST_F(TimelineTest, DelayTimeScaleRealTimeAndPause) {
    float delayed = 0, fast = 0, real = 0, paused = 0;
    // `v` is a reference to the caller's variable, so the lambdas stay valid after `make` returns,
    // as long as that variable lives.
    auto make = [&](float& v) {
        return tween::To<float>([&v] { return v; }, [&v](const float& x) { v = x; }, 1, 1)
            .SetEase(Ease::Linear);
    };
    make(delayed).SetDelay(0.5f);
    make(fast).SetTimeScale(2);
    make(real).SetRealTime();
    Tween p = make(paused).Pause();
    // The first argument is game time, the second real time. `delayed` is still inside its 0.5 s,
    // `fast` counts 0.25 twice over, and `real` follows the second argument.
    TweenManager::Get().Update(0.25f, 0.75f);  // game time runs slower than real time
    EXPECT_FLOAT_EQ(delayed, 0);
    EXPECT_FLOAT_EQ(fast, 0.5f);
    EXPECT_FLOAT_EQ(real, 0.75f);
    EXPECT_FLOAT_EQ(paused, 0);
    p.Play();
    // `delayed` has now had 0.75 s, of which 0.5 was delay, so it shows 0.25. `paused` counts from
    // Play alone, without the 0.25 s that passed before it.
    TweenManager::Get().Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(delayed, 0.25f);
    EXPECT_FLOAT_EQ(paused, 0.5f);
    EXPECT_FALSE(p.IsActive() && !p.IsPlaying());
}

TEST_F(TimelineTest, DelayedCallsWaitTheirTime) {
    tween::DelayedCall(0.5f, Mark("scaled"));
    tween::DelayedCall(0.5f, Mark("real"), true);
    tween::DelayedCall(0, Mark("now"));
    // Game time stands still here, yet the call with no delay runs, and the real-time one is due
    // exactly at 0.5 s.
    TweenManager::Get().Update(0, 0.5f);
    EXPECT_EQ(events, (Events{"real", "now"}));
    TweenManager::Get().Update(0.5f, 0);
    EXPECT_EQ(events, (Events{"real", "now", "scaled"}));
}

TEST_F(TimelineTest, TweensMadeInAPassStartInTheNextOne) {
    float x = 0;
    // The tween is made while the manager is in the middle of a pass. It must not use up that
    // pass's 0.5 s, or x would have reached 1 after the second pass instead of 0.5.
    tween::DelayedCall(0, [&] { Value(x, 1, 1, "late").SetEase(Ease::Linear); });
    Run({0.5});
    EXPECT_TRUE(events.empty());
    Run({0.5});
    EXPECT_FLOAT_EQ(x, 0.5f);
}

TEST_F(TimelineTest, PausedSequenceWaitsThenStarts) {
    float x = 0;
    Sequence seq = Sequence::Create();
    Recorded(seq, "seq");
    seq.Append(Value(x, 1, 0.3f, "fade"));
    seq.Pause();
    // The two paused seconds are longer than the whole sequence, so time counted during the pause
    // would show in the events.
    Run({1, 1});
    EXPECT_TRUE(events.empty());
    seq.Play();
    Run({0.3});
    EXPECT_EQ(events,
              (Events{"seq.start", "fade.start", "fade.complete", "seq.complete", "seq.kill"}));
}

TEST_F(TimelineTest, RestartReplaysFromTheStart) {
    float x = 0;
    Tween t = Value(x, 1, 1, "t").SetEase(Ease::Linear).SetDelay(0.5f);
    Run({1});
    EXPECT_FLOAT_EQ(x, 0.5f);
    // Restart writes the start value back at once, without waiting for a pass.
    t.Restart();
    EXPECT_FLOAT_EQ(x, 0);
    // The delay applies again after a restart: 0.75 - 0.5 leaves 0.25 s of movement.
    Run({0.75});
    EXPECT_FLOAT_EQ(x, 0.25f);
    EXPECT_EQ(events, (Events{"t.start", "t.start"}));
}

TEST_F(TimelineTest, ACompletedTweenRestartedByItsCallbackPlaysAgain) {
    int coins = 10, rounds = 0;
    Tween t = tween::To<int>([&] { return coins; }, [&](const int& v) { coins = v; }, 20, 1)
                  .SetEase(Ease::Linear);
    // The lambda restarts the tween from inside its own completion, so the tween must not be ended
    // behind it. `rounds` lets this happen once; without that check the tween would play for ever.
    t.OnComplete([&] {
        if (++rounds < 2) t.Restart();
    });
    Run({0.54});
    EXPECT_EQ(coins, 15);  // whole numbers, rounded
    Run({0.5});
    EXPECT_EQ(coins, 10);  // restarted from its first start value
    EXPECT_TRUE(t.IsPlaying());
    // The first pass ends the second round, where the callback no longer restarts; the other shows
    // that the tween has really ended.
    Run({1, 1});
    EXPECT_EQ(coins, 20);
    EXPECT_EQ(rounds, 2);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TimelineTest, NestedSequencesAndMisuse) {
    float x = 0, y = 0;
    Sequence inner = Sequence::Create();
    // The interval counts towards the length: 0.2 + 0.1 makes 0.3 s for the inner sequence, and
    // with the 0.1 s before it the outer one lasts 0.4 s.
    inner.AppendInterval(0.2f).Append(Value(y, 1, 0.1f, "inner"));
    Sequence outer = Sequence::Create();
    outer.Append(Value(x, 1, 0.1f, "first")).Append(inner).AppendCallback(Mark("end"));
    EXPECT_FLOAT_EQ(outer.Duration(), 0.4f);

    LogCapture log;
    Tween started = Value(x, 2, 1, "started");
    // This pass starts the outer sequence, and from then on it takes no more children.
    Run({0.05});
    outer.Append(started);  // the outer sequence has started: refused
    inner.Kill();           // inside a sequence: ignored
    EXPECT_TRUE(log.Contains("cannot add to a sequence that has started"));
    EXPECT_TRUE(log.Contains("inside a sequence is ignored"));
    // The refused tween still runs on its own, so its kill is carried out and recorded, unlike
    // that of the inner sequence.
    started.Kill();
    Run({0.5});
    // "inner.start" and "inner.complete" come from the tween of that name; neither sequence has
    // recorders of its own.
    EXPECT_EQ(events, (Events{"first.start", "started.start", "started.kill", "first.complete",
                              "inner.start", "inner.complete", "end"}));
    EXPECT_FLOAT_EQ(y, 1);
}

}  // namespace
}  // namespace engine
