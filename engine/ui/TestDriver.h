#pragma once
// Drives the game headless the way a player would: find an object by its
// path (or by a selector below a root, see ObjectSelector), tap it or drag it (pointer events
// queued on engine::Input and taken by the event system in the next frame, as on the device), press
// back, step frames and advance time, read texts and active flags, and dump the tree when a test
// fails.
//
//   TestDriver d;
//   ASSERT_TRUE(d.Tap("Canvas/bot/DeskTopUI/DailyBtn")) << d.LastError();
//   d.Advance(2.0f);
//   EXPECT_TRUE(d.IsActive("Canvas/top/GameWinPanel")) << d.Dump();

#include <string>
#include <string_view>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Math.h"

namespace engine {

class SceneObject;
class EventSystem;

class TestDriver {
public:
    // Uses the current event system, making one when there is none; frames
    // are `frameSeconds` long.
    explicit TestDriver(float frameSeconds = 1.0f / 60.0f);

    float frameSeconds() const { return runner_.frameSeconds(); }
    // The runner that steps the frames.
    HeadlessRunner& runner() { return runner_; }

    // An object by path from a root ("Canvas/bot/GameUI"); null when absent.
    SceneObject* Find(std::string_view path) const;
    // The object a selector ("CloseBtn[1]", "Row/Toggle", "Btn=Play") names
    // below `root`; null, with LastError() saying why, when there is none.
    SceneObject* Pick(const SceneObject* root, std::string_view selector);

    // Presses and releases at the centre of the object's rectangle, one frame
    // each. False (with LastError() saying why) when the object is missing or
    // inactive, or what takes the pointer there is neither the object, a
    // child of it nor one of its parents (something else lies on top).
    bool Tap(std::string_view path);
    bool Tap(SceneObject* object);
    // Presses on `from`, moves in `steps` frames to the centre of `to`, releases.
    bool Drag(std::string_view from, std::string_view to, int steps = 6);
    bool Drag(SceneObject* from, SceneObject* to, int steps = 6);
    // Presses on `from`, moves by `pixels` in `steps` frames, releases.
    bool DragBy(std::string_view from, Vec2 pixels, int steps = 6);
    bool DragBy(SceneObject* from, Vec2 pixels, int steps = 6);
    // Low-level pointer steps, each followed by one frame (screen pixels, y up).
    void PointerDown(Vec2 screen);
    void PointerMove(Vec2 screen);
    void PointerUp(Vec2 screen);

    // The back key (Escape on the desktop), then one frame.
    void PressBack();

    // Runs frames of frameSeconds().
    void Step(int frames = 1);
    // Runs whole frames until at least `seconds` have passed.
    void Advance(float seconds);

    // The screen point at the centre of the object's rectangle.
    static Vec2 ScreenCenter(const SceneObject* object);
    // The string of the Text on the object at `path` ("" when there is none).
    std::string TextOf(std::string_view path) const;
    // Whether the object at `path` exists and is active in the hierarchy.
    bool IsActive(std::string_view path) const;

    // The whole scene (or the tree below `root`), one object a line, with its
    // active flag, components and texts.
    static std::string Dump(const SceneObject* root = nullptr);
    // Why the last Tap or Drag failed.
    const std::string& LastError() const { return error_; }

private:
    bool CheckTarget(SceneObject* object, std::string_view what);
    EventSystem& Events() const;

    HeadlessRunner runner_;
    std::string error_;
};

}  // namespace engine
