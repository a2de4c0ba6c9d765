/*
 * Drives the input state through queued events and engine frames, and compares what a component
 * sees with expected text. An event goes into a queue, the next frame turns it into button, touch
 * and pointer state, and that state then holds until the following frame. Reader records it once
 * per update as a summary line. The last test covers the headless runner itself: how many frames
 * it runs for a given time or condition.
 */
#include "engine/core/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"

namespace engine {
namespace {

// The input state as one line: "down0 up0 held0 held1 back touch:began@(x,y)".
std::string Summary() {
    std::string s;
    for (int b = 0; b < Input::kButtons; ++b) {
        if (Input::ButtonDown(b)) s += "down" + std::to_string(b) + " ";
        if (Input::ButtonUp(b)) s += "up" + std::to_string(b) + " ";
        if (Input::Button(b)) s += "held" + std::to_string(b) + " ";
    }
    if (Input::BackDown()) s += "back ";
    if (Input::TouchCount() == 1) {
        // The names are indexed by the numeric value of the touch phase, so their order has to
        // match the order of that enum.
        static const char* kPhase[] = {"began", "moved", "still", "ended"};
        Touch t = Input::GetTouch();
        s += std::string("touch:") + kPhase[static_cast<int>(t.phase)];
    }
    Vec2 p = Input::PointerPosition();
    // The casts drop any fraction, so the test data keeps to whole coordinates.
    s += "@" + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
    return s;
}

// Reads the state from its update and its late update; both must agree.
class Reader : public Component {
public:
    std::vector<std::string> seen;
    // Events to queue from inside the next update, after that update's state has been recorded.
    std::vector<InputEvent> queueDuringUpdate;

protected:
    void OnUpdate() override {
        seen.push_back(Summary());
        for (auto& e : queueDuringUpdate) Input::Queue(e);
        // Emptied so that the events are queued in one frame only.
        queueDuringUpdate.clear();
    }
    void OnLateUpdate() override {
        // OnUpdate has added this frame's entry, so seen.back() exists. A difference is written
        // into that entry, which makes the test's comparison fail and shows where it happened.
        // This also catches an event queued during the update that takes effect too early.
        if (Summary() != seen.back()) seen.back() += " (changed before late update)";
    }
};

using K = InputEvent::Kind;

struct InputCase {
    const char* what;
    std::vector<std::vector<InputEvent>> frames;  // events arriving before each frame
    std::vector<std::string> expected;            // the state seen in each frame
};

// The quick tap has press and release in one frame: both edges show, held0 does not, the touch is
// in its began phase, and the pointer is already at the release point 30,40. Events with buttons 7
// and -1 set no button, yet they still move the pointer, hence "@6,6".
TEST(InputTest, EventsShowInTheFrameAfterTheyArrive) {
    const InputEvent down{K::PointerDown, {10, 20}, 0};
    const InputEvent move{K::PointerMove, {30, 40}, 0};
    const InputEvent up{K::PointerUp, {30, 40}, 0};
    const std::vector<InputCase> cases = {
        {"press, hold, move, release",
         {{down}, {}, {move}, {up}, {}},
         {"down0 held0 touch:began@10,20", "held0 touch:still@10,20", "held0 touch:moved@30,40",
          "up0 touch:ended@30,40", "@30,40"}},
        {"a quick tap inside one frame",
         {{down, up}, {}},
         {"down0 up0 touch:began@30,40", "@30,40"}},
        {"secondary button is no touch",
         {{{K::PointerDown, {5, 5}, 1}}, {{K::PointerUp, {5, 5}, 1}}},
         {"down1 held1 @5,5", "up1 @5,5"}},
        {"buttons out of range are ignored",
         {{{K::PointerDown, {5, 5}, 7}, {K::PointerDown, {6, 6}, -1}}},
         {"@6,6"}},
        {"a release without a press is no release", {{up}}, {"@30,40"}},
        {"back key for one frame", {{{K::BackKey, {}, 0}}, {}}, {"back @0,0", "@0,0"}},
    };
    for (const auto& c : cases) {
        // A fresh engine for each case keeps the pointer position and held buttons of one case out
        // of the next.
        Engine::ResetForTests();
        auto* reader = CreateObject("R")->AddComponent<Reader>();
        Engine::Get().Tick(1.0f / 60);  // the reader starts
        // Drops what was recorded in the start-up frame, so that the first entry belongs to the
        // first row of events.
        reader->seen.clear();
        for (const auto& events : c.frames) {
            for (const auto& e : events) Input::Queue(e);
            Engine::Get().Tick(1.0f / 60);
        }
        EXPECT_EQ(reader->seen, c.expected) << c.what;
    }
}

TEST(InputTest, EventsQueuedDuringAFrameWaitForTheNext) {
    Engine::ResetForTests();
    auto* reader = CreateObject("R")->AddComponent<Reader>();
    HeadlessRunner run;
    run.Step();
    reader->seen.clear();
    reader->queueDuringUpdate = {{K::PointerDown, {1, 2}, 0}};
    run.Step(2);
    // The first step records its state before the press is queued, and the late update must agree
    // with it. The press therefore appears in the second step.
    EXPECT_EQ(reader->seen, (std::vector<std::string>{"@0,0", "down0 held0 touch:began@1,2"}));
    EXPECT_EQ(Input::FrameEvents().size(), 1u);
}

TEST(InputTest, QueriesBetweenFramesSeeTheLastFrame) {
    Engine::ResetForTests();
    HeadlessRunner run;
    run.PointerDown({3, 4});
    EXPECT_FALSE(Input::ButtonDown(0));
    run.Step();
    // The release is only queued here. Until the next step the queries still describe the frame of
    // the press, so the button counts as both down and held.
    run.PointerUp({3, 4});
    EXPECT_TRUE(Input::ButtonDown(0));
    EXPECT_TRUE(Input::Button(0));
    run.Step();
    EXPECT_TRUE(Input::ButtonUp(0));
}

// Advance rounds a part of a step up to a whole one: 0.001 s runs 1 frame, 2.5 s runs 2.5 * 60 =
// 150, and zero or negative time runs none.
TEST(HeadlessRunnerTest, AdvanceRunsWholeStepsAndRunUntilStopsInTime) {
    struct Case {
        float seconds;
        int frames;
    };
    for (Case c : {Case{0, 0}, Case{-1, 0}, Case{0.001f, 1}, Case{1.0f / 60, 1}, Case{1, 60},
                   Case{2.5f, 150}}) {
        Engine::ResetForTests();
        HeadlessRunner run;
        EXPECT_EQ(run.Advance(c.seconds), c.frames) << c.seconds;
        EXPECT_EQ(Engine::Get().Time().frameCount, c.frames) << c.seconds;
    }

    Engine::ResetForTests();
    HeadlessRunner run;
    auto frame = [] { return Engine::Get().Time().frameCount; };
    // The condition is tested before the first step, so one that already holds runs no frame.
    EXPECT_TRUE(run.RunUntil([&] { return true; }, 1));
    EXPECT_EQ(frame(), 0);
    EXPECT_TRUE(run.RunUntil([&] { return frame() >= 30; }, 1));
    EXPECT_EQ(frame(), 30);
    // A condition that never holds uses up the whole limit: 1 s is 60 frames, so the count goes
    // from 30 to 90 and the clock to 90 / 60 = 1.5 s.
    EXPECT_FALSE(run.RunUntil([] { return false; }, 1));
    EXPECT_EQ(frame(), 90);
    EXPECT_NEAR(Engine::Get().Time().time, 1.5, 1e-4);
}

}  // namespace
}  // namespace engine
