/*
 * Checks when coroutine routines resume, and when they are stopped and freed. A routine is started
 * for an owner component, runs at once up to its first wait and is then resumed by engine frames
 * until it ends, fails, is stopped or loses its owner. The routines and their guards write notes
 * with the current frame number into one shared log, and the tests compare that log as a whole, so
 * both the frame and the order within a frame are fixed.
 */
#include "engine/core/Routine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineRunner.h"

namespace engine {
namespace {

constexpr float kStep = 1.0f / 60;

// Global because free coroutine functions and guard destructors write to it without access to the
// fixture.
std::vector<std::string> g_log;

// Note("0") in frame 3 adds "0@3". Before the first tick the frame number is 0.
void Note(const std::string& what) {
    g_log.push_back(what + "@" + std::to_string(Engine::Get().Time().frameCount));
}

// Records its own end, so a test sees when a routine's coroutine is freed.
struct Guard {
    std::string name;
    // Locals of a suspended coroutine are destroyed together with its frame, so this also runs for
    // a routine that is stopped in the middle of a wait.
    ~Guard() { Note(name + ".freed"); }
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes before the log is cleared, so notes that guards write during it do not
        // reach the new test.
        Engine::ResetForTests();
        g_log.clear();
        owner_ = CreateObject("Owner")->AddComponent<Component>();
    }
    static void Frame(float dt = kStep) { Engine::Get().Tick(dt); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    Component* owner_ = nullptr;
};

using Wait = std::function<RoutineWaitAwaiter()>;

// The list is taken by value, because the coroutine needs its own copy after the caller's is gone.
// Its entries are functions, so a wait is created, and its time starts, when its step is reached.
Routine Steps(std::vector<Wait> waits) {
    for (size_t i = 0; i < waits.size(); ++i) {
        co_await waits[i]();
        Note(std::to_string(i));
    }
}

struct WaitCase {
    const char* what;
    std::vector<Wait> waits;
    std::vector<std::string> expected;  // "<step>@<frame it resumed in>"
};

TEST_F(RoutineTest, WaitsResumeInTheExpectedFrames) {
    auto seconds = [](float s) -> Wait { return [s] { return WaitSeconds(s); }; };
    Wait next = [] { return NextFrame(); };
    // In the last case step 0 resumes in frame 1, two steps of time lead to frame 3, and the
    // remaining waits cost one frame each: 4, 5 and 6. A wait of zero or negative length still
    // takes a frame.
    const std::vector<WaitCase> cases = {
        {"one frame", {next}, {"0@1"}},
        {"zero seconds still waits a frame", {seconds(0)}, {"0@1"}},
        {"negative seconds", {seconds(-1)}, {"0@1"}},
        {"one step", {seconds(kStep)}, {"0@1"}},
        {"three steps", {seconds(3 * kStep)}, {"0@3"}},
        {"one second is sixty frames", {seconds(1)}, {"0@60"}},
        {"zero-length waits first, middle and last",
         {seconds(0), seconds(2 * kStep), seconds(0), next, seconds(0)},
         {"0@1", "1@3", "2@4", "3@5", "4@6"}},
    };
    for (const auto& c : cases) {
        // Called again for each case so that frame numbers start from 0.
        SetUp();
        StartRoutine(owner_, Steps(c.waits));
        // Longer than the longest case, which needs 60 frames.
        Frames(70);
        EXPECT_EQ(g_log, c.expected) << c.what;
    }
}

// The long frame ends the first wait in frame 1, and the time left over is not passed on. The
// second wait begins there and needs 0.1 * 60 = 6 frames, ending in frame 7; the third ends in
// frame 13.
TEST_F(RoutineTest, OneLongFrameEndsOnlyTheWaitInProgress) {
    StartRoutine(owner_, Steps({[] { return WaitSeconds(0.1f); }, [] { return WaitSeconds(0.1f); },
                                [] { return WaitSeconds(0.1f); }}));
    Frame(1.0f);  // long enough for all three waits
    Frames(12);   // the later waits count from when they begin
    EXPECT_EQ(g_log, (std::vector<std::string>{"0@1", "1@7", "2@13"}));
}

// At half speed, game time needs 20 frames for ten steps, while real time needs 10. The first note
// therefore comes from the routine that was started second.
TEST_F(RoutineTest, ScaledAndRealTimeWaits) {
    Engine::Get().SetTimeScale(0.5f);
    StartRoutine(owner_, Steps({[] { return WaitSeconds(10 * kStep); }}));
    StartRoutine(owner_, Steps({[] { return WaitRealSeconds(10 * kStep); }}));
    Frames(20);
    EXPECT_EQ(g_log, (std::vector<std::string>{"0@10", "0@20"}));
}

// Sets a flag from its update at a chosen frame and notes its late update.
class Flagger : public Component {
public:
    bool flag = false;
    long raiseAt = 3;

protected:
    void OnUpdate() override {
        if (Time().frameCount == raiseAt) flag = true;
    }
    void OnLateUpdate() override {
        if (Time().frameCount == raiseAt) Note("late");
    }
};

// The flag goes up in the update of frame 3 and the condition is seen in the same frame, before
// the late update. The first end-of-frame wait begins then and ends still in frame 3. The second
// begins at the end of that frame, so it has to wait for the end of frame 4.
TEST_F(RoutineTest, ConditionsAreCheckedAfterUpdatesAndEndOfFrameAfterLateUpdates) {
    auto* f = CreateObject("F")->AddComponent<Flagger>();
    StartRoutine(owner_, Steps({[f] { return WaitUntil([f] { return f->flag; }); },
                                [] { return WaitEndOfFrame(); }, [] { return WaitEndOfFrame(); }}));
    Frames(5);
    EXPECT_EQ(g_log, (std::vector<std::string>{"0@3", "late@3", "1@3", "2@4"}));
}

TEST_F(RoutineTest, AnAlreadyTrueConditionStillWaitsAFrame) {
    StartRoutine(owner_, Steps({[] { return WaitUntil([] { return true; }); }}));
    // Starting the routine must not run past the wait, even though its condition already holds.
    EXPECT_TRUE(g_log.empty());
    Frame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"0@1"}));
}

// An asynchronous request as loaders hand them out.
struct FakeRequest {
    bool done = false;
    bool IsDone() const { return done; }
};

TEST_F(RoutineTest, WaitsForAnAsynchronousRequest) {
    auto req = std::make_shared<FakeRequest>();
    StartRoutine(owner_, Steps({[req] { return WaitFor(req); }}));
    Frames(3);
    // Set between frames 3 and 4, so the routine goes on in frame 4.
    req->done = true;
    Frame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"0@4"}));
}

// Never ends by itself, so a ".freed" note means that it was ended from outside. The start note is
// written during the starting call, before any frame.
Routine Guarded(std::string name) {
    Guard g{name};
    Note(name + ".start");
    for (;;) {
        co_await NextFrame();
        Note(name + ".tick");
    }
}

// The owner is lost after frame 1. In frame 2 the routine must be freed without another tick,
// whichever way the owner went away.
TEST_F(RoutineTest, StopsWhenTheOwnerGoesAway) {
    struct Case {
        const char* what;
        std::function<void(Component*)> act;
    };
    const std::vector<Case> cases = {
        {"destroyed", [](Component* c) { Destroy(c->Object()); }},
        {"component destroyed", [](Component* c) { Destroy(c); }},
        {"disabled", [](Component* c) { c->SetEnabled(false); }},
        {"deactivated", [](Component* c) { c->Object()->SetActive(false); }},
        {"parent deactivated", [](Component* c) { c->Object()->Parent()->SetActive(false); }},
    };
    for (const auto& c : cases) {
        SetUp();
        SceneObject* parent = CreateObject("Parent");
        auto* owner = CreateObject("Child", parent)->AddComponent<Component>();
        StartRoutine(owner, Guarded("r"));
        Frame();
        // Two of the cases destroy the component, which leaves the plain pointer dangling. The
        // weak reference tells whether the owner may still be touched below.
        Weak<Component> alive(owner);
        c.act(owner);
        Frame();
        Frame();
        EXPECT_EQ(g_log, (std::vector<std::string>{"r.start@0", "r.tick@1", "r.freed@2"}))
            << c.what;
        // Coming back does not revive it.
        if (alive) {
            owner->SetEnabled(true);
            owner->Object()->SetActive(true);
            parent->SetActive(true);
        }
        Frame();
        // Still three notes: enabling the owner again has neither resumed nor restarted the
        // routine.
        EXPECT_EQ(g_log.size(), 3u) << c.what;
        EXPECT_EQ(RoutineRunner::Get().RunningCount(), 0) << c.what;
    }
}

// By frame 2 the owner looks active again, so its current state alone cannot tell that it was
// hidden. The old routine must end all the same, and the one started after the owner came back
// must keep running.
TEST_F(RoutineTest, AnOwnerHiddenAndShownInOneFrameStillLosesItsRoutines) {
    StartRoutine(owner_, Guarded("old"));
    Frame();
    owner_->Object()->SetActive(false);
    owner_->Object()->SetActive(true);
    StartRoutine(owner_, Guarded("new"));
    Frame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"old.start@0", "old.tick@1", "new.start@1",
                                               "old.freed@2", "new.tick@2"}));
}

TEST_F(RoutineTest, NotStartedOnAnInactiveOwner) {
    LogCapture log;
    owner_->Object()->SetActive(false);
    RoutineHandle h = StartRoutine(owner_, Guarded("r"));
    EXPECT_FALSE(h);
    Frame();
    // No start note and no freed note: the body, which creates the guard, was never entered.
    EXPECT_TRUE(g_log.empty());
    EXPECT_TRUE(log.Contains("routine not started: Owner"));
}

TEST_F(RoutineTest, ARoutineThatStopsItselfEndsAtItsNextWait) {
    // The routine needs its own handle, which exists only once the starting call has returned.
    // Both sides share it through this pointer, and the first wait makes sure that it is filled in
    // before it is read.
    auto handle = std::make_shared<RoutineHandle>();
    auto body = [handle]() -> Routine {
        Guard g{"self"};
        co_await NextFrame();
        // Stopping does not cut off the running code. The routine goes on to its next wait and is
        // freed there, still in frame 1, so "never" is not reached.
        StopRoutine(*handle);
        Note("after stop");
        co_await NextFrame();
        Note("never");
    };
    *handle = StartRoutine(owner_, body);
    Frames(3);
    EXPECT_EQ(g_log, (std::vector<std::string>{"after stop@1", "self.freed@1"}));
    EXPECT_FALSE(RoutineRunner::Get().IsRunning(*handle));
}

TEST_F(RoutineTest, StoppingFromOutsideFreesAtOnceAndStopAllTakesOnlyThatOwner) {
    auto* other = CreateObject("Other")->AddComponent<Component>();
    RoutineHandle a = StartRoutine(owner_, Guarded("a"));
    StartRoutine(owner_, Guarded("b"));
    StartRoutine(other, Guarded("c"));
    StopRoutine(a);
    // The note carries frame 0, as no tick has run: the routine was freed inside the stopping
    // call.
    EXPECT_EQ(g_log.back(), "a.freed@0");
    StopAllRoutines(owner_);
    Frame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.start@0", "b.start@0", "c.start@0", "a.freed@0",
                                               "b.freed@0", "c.tick@1"}));
}

// With a count of 0 it finishes without waiting at all.
Routine Child(int frames) {
    Guard g{"child"};
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    Note("child.done");
}

Routine Parent(int frames) {
    Note("parent.start");
    // The child is freed before the parent goes on, so its ".freed" note comes ahead of
    // "parent.resumed".
    co_await Child(frames);
    Note("parent.resumed");
    co_await NextFrame();
    Note("parent.done");
}

// The parent with a count of 0 passes through its child in frame 0 and is done in frame 1, after
// its own wait. The one with a count of 2 gets its child back in frame 2 and is done in frame 3. A
// finished child costs no extra frame.
TEST_F(RoutineTest, NestedRoutinesRunToTheEndInsideTheirParent) {
    StartRoutine(owner_, Parent(2));
    StartRoutine(owner_, Parent(0));
    Frames(4);
    EXPECT_EQ(g_log, (std::vector<std::string>{"parent.start@0", "parent.start@0", "child.done@0",
                                               "child.freed@0", "parent.resumed@0", "parent.done@1",
                                               "child.done@2", "child.freed@2", "parent.resumed@2",
                                               "parent.done@3"}));
}

// The child would need five frames and is freed after one, without its "child.done" note. The
// parent has no guard, so its own end leaves no note.
TEST_F(RoutineTest, StoppingAParentFreesTheChildItAwaits) {
    RoutineHandle h = StartRoutine(owner_, Parent(5));
    Frame();
    StopRoutine(h);
    EXPECT_EQ(g_log, (std::vector<std::string>{"parent.start@0", "child.freed@1"}));
}

// Destroying the scene objects does not free their routine on the spot: it goes in the next frame,
// after the host routine has ticked.
TEST_F(RoutineTest, HostRoutinesSurviveASceneChange) {
    StartRoutineOnHost(Guarded("host"));
    StartRoutine(owner_, Guarded("scene"));
    Engine::Get().DestroySceneObjects();
    Frame();
    Frame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"host.start@0", "scene.start@0", "host.tick@1",
                                               "scene.freed@1", "host.tick@2"}));
}

// A lambda's captures live in the lambda object, not in the coroutine. Both the temporary lambda
// and the local string are gone when the routine resumes in frame 1, so the lambda itself has to
// be kept for as long as the routine runs.
TEST_F(RoutineTest, LambdaCapturesOutliveTheStartingCall) {
    {
        std::string word = "kept";
        StartRoutine(owner_, [word]() -> Routine {
            co_await NextFrame();
            Note(word);
        });
    }
    Frame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"kept@1"}));
}

// An exception thrown after a wait must not escape from the tick. The second frame shows that the
// engine carries on, and the count that nothing is left running.
TEST_F(RoutineTest, AnErrorEndsTheRoutineAndIsLogged) {
    LogCapture log;
    StartRoutine(owner_, []() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("boom");
    });
    Frames(2);
    EXPECT_TRUE(log.Contains("routine ended by an error: boom"));
    EXPECT_EQ(RoutineRunner::Get().RunningCount(), 0);
}

}  // namespace
}  // namespace engine
