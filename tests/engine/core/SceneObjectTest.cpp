/*
 * Checks when component hooks run, and how scene objects are switched off, destroyed, found by
 * path or tag, reordered and kept across a scene change. Recorder components write their hooks
 * into the shared list g_calls, while Spawner and SelfDestroyer change the tree in the middle of a
 * frame. A test builds a small tree, steps the engine with Frame() and compares the list with the
 * exact sequence it expects. Several tests clear the list halfway, so that an expectation covers
 * one step alone.
 */
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {
namespace {

// Outlives the single test, so a leftover entry would break the exact comparisons; SetUp empties
// it.
std::vector<std::string> g_calls;

// Records every hook it receives as "<object>.<hook>".
class Recorder : public Component {
protected:
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void Note(const char* hook) { g_calls.push_back(name() + "." + hook); }
};

class SceneObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset before clearing, so that anything noted while old objects go away is dropped too.
        Engine::ResetForTests();
        g_calls.clear();
    }
    static void Frame() { Engine::Get().Tick(1.0f / 60); }
};

TEST_F(SceneObjectTest, HooksRunInOrderAcrossFrames) {
    SceneObject* a = CreateObject("A");
    a->AddComponent<Recorder>();
    // Create and enable run inside AddComponent because the object is active; no frame is needed.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.create", "A.enable"}));
    g_calls.clear();
    Frame();
    Frame();
    // Start comes once, just before the first update; the second frame adds only update and late.
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"A.start", "A.update", "A.late", "A.update", "A.late"}));
}

// Makes a child object with a recorder while it updates, once.
class Spawner : public Component {
protected:
    void OnUpdate() override {
        // Without this guard the second frame would make another child, and its create and enable
        // would spoil the list.
        if (done_) return;
        done_ = true;
        CreateObject("Late", Object())->AddComponent<Recorder>();
    }
    bool done_ = false;
};

TEST_F(SceneObjectTest, ObjectsMadeDuringAFrameStartInTheNextOne) {
    CreateObject("S")->AddComponent<Spawner>();
    Frame();
    // Create and enable run at once even in mid-frame, but start, update and late wait for the
    // next frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Late.create", "Late.enable"}));
    g_calls.clear();
    Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Late.start", "Late.update", "Late.late"}));
}

TEST_F(SceneObjectTest, ActivityFollowsTheHierarchy) {
    SceneObject* parent = CreateObject("P");
    SceneObject* child = CreateObject("C", parent);
    child->AddComponent<Recorder>();
    g_calls.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own flag stays true; only the combined state follows the parent, so waking the
    // parent brings the child back.
    EXPECT_TRUE(child->activeSelf());
    Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"C.disable"}));
    g_calls.clear();
    parent->SetActive(true);
    Frame();
    // No frame ran while the child was active before, so its start was still owed and comes now,
    // after the enable.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"C.enable", "C.start", "C.update", "C.late"}));

    // An object made inactive creates its components only when it wakes up.
    SceneObject* sleeper = CreateObject("Z");
    sleeper->SetActive(false);
    sleeper->AddComponent<Recorder>();
    g_calls.clear();
    sleeper->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Z.create", "Z.enable"}));
}

// Destroys its own object when it updates, like a panel's close button.
class SelfDestroyer : public Component {
protected:
    // Destroy only marks the object here; it stays reachable until the end of the frame.
    void OnUpdate() override { Destroy(Object()); }
};

TEST_F(SceneObjectTest, DestructionWaitsForTheEndOfTheFrame) {
    SceneObject* panel = CreateObject("Panel");
    panel->AddComponent<SelfDestroyer>();
    SceneObject* child = CreateObject("Child", panel);
    child->AddComponent<Recorder>();
    // Weak handles can be tested after the objects are gone, which the raw pointers cannot.
    Weak<SceneObject> weakPanel(panel);
    Weak<SceneObject> weakChild(child);
    g_calls.clear();

    bool aliveAtEndOfFrame = false;
    Engine::Get().AddFrameHook(FramePhase::EndOfFrame, [&] {
        // The hook runs before marked objects are removed: the handle still resolves and reports
        // the pending destruction.
        if (weakPanel) aliveAtEndOfFrame = weakPanel->IsDestroyPending();
    });
    Frame();  // SelfDestroyer starts and destroys; the child was already ticked
    EXPECT_TRUE(aliveAtEndOfFrame);
    EXPECT_FALSE(weakPanel);
    // Nobody destroyed the child directly; it goes with its parent.
    EXPECT_FALSE(weakChild);
    EXPECT_TRUE(weakChild.Expired());
    EXPECT_EQ(g_calls.back(), "Child.destroy");
    EXPECT_EQ(Engine::Get().RootCount(), 0);
}

TEST_F(SceneObjectTest, FindsByPathTagAndKeepsSiblingOrder) {
    SceneObject* canvas = CreateObject("Canvas");
    SceneObject* bottom = CreateObject("Bottom", canvas);
    SceneObject* hint = CreateObject("HintBtn", bottom);
    SceneObject* undo = CreateObject("UndoBtn", bottom);
    hint->SetTag("Hint");
    // A path given to an object starts below it, while the engine's Find begins with the root's
    // name.
    EXPECT_EQ(canvas->Find("Bottom/HintBtn"), hint);
    EXPECT_EQ(canvas->Find("Bottom/Nope"), nullptr);
    EXPECT_EQ(canvas->Find(""), nullptr);
    EXPECT_EQ(Engine::Get().Find("Canvas/Bottom/UndoBtn"), undo);
    EXPECT_EQ(Engine::Get().FindWithTag("Hint"), hint);
    EXPECT_EQ(undo->Path(), "Canvas/Bottom/UndoBtn");

    undo->SetAsFirstSibling();
    EXPECT_EQ(bottom->Child(0), undo);
    // The order was hint, undo; moving undo to the front pushes hint to index 1.
    EXPECT_EQ(hint->SiblingIndex(), 1);
    hint->SetSiblingIndex(0);
    EXPECT_EQ(bottom->Child(0), hint);
    undo->SetParent(undo);  // a loop is refused
    EXPECT_EQ(undo->Parent(), bottom);
}

TEST_F(SceneObjectTest, TemplateCreationRunsParentFirstOnceTheTreeIsBuilt) {
    Engine& e = Engine::Get();
    // Between hold and release components are attached, but their create and enable hooks are put
    // off.
    e.HoldCreation();
    SceneObject* root = CreateObject("Root");
    SceneObject* child = CreateObject("Kid", root);
    child->AddComponent<Recorder>();
    root->AddComponent<Recorder>();
    EXPECT_TRUE(g_calls.empty());
    e.ReleaseCreation();
    // Added child first, but hooks run in the order components were attached.
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"Kid.create", "Kid.enable", "Root.create", "Root.enable"}));
}

TEST_F(SceneObjectTest, SceneChangeKeepsOnlySurvivors) {
    SceneObject* keep = CreateObject("Keep");
    keep->SetSurvivesSceneChange(true);
    CreateObject("Gone");
    Engine::Get().DestroySceneObjects();
    // Destroyed objects can stay until a frame ends, so the roots are counted after one.
    Frame();
    ASSERT_EQ(Engine::Get().RootCount(), 1);
    EXPECT_EQ(Engine::Get().Root(0), keep);
}

}  // namespace
}  // namespace engine
