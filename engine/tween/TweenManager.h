#pragma once
// Runs every tween. The engine calls Update once a frame, after the
// components' per-frame ticks, with the frame's scaled and unscaled time.
//
// A tween made before a frame's pass (in a component's tick, a button's
// click, a test's set-up) takes its first step in that pass, with that
// frame's time: shown, then stepping 0.3 s of frames completes a 0.3 s
// tween. A tween made during the pass itself, by a tween callback, takes its
// first step in the next frame's pass. The first step starts the tween (a
// zero-length one, or a sequence of callbacks, completes there, once).
//
// Tweens linked to scene objects (every shortcut links its target) are killed,
// with their on-kill callbacks, as soon as one of those objects is destroyed:
// at the next pass, or at the end of the frame for one destroyed after the
// pass, while the object still exists. When the engine is replaced (tests),
// the tweens of the old one are dropped without callbacks.

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class SceneObject;
class TweenNode;

class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The manager of the running program.
    static TweenManager& Get();

    // Starts running a new tween (and hooks into the current engine's frames).
    void Add(std::shared_ptr<TweenNode> tween);
    // A running tween was given another object to die with.
    void LinkAdded() { linksChanged_ = true; }
    // One pass: every running tween advances by `dt` (real-time ones by
    // `unscaledDt`), times its own time scale.
    void Update(float dt, float unscaledDt);
    // Kills every tween that animates `target` (or, with `children`, anything
    // below it too); returns how many. A sequence holding such a tween dies whole.
    int KillTweensOf(const SceneObject* target, bool complete = false, bool children = false);
    // Kills every tween.
    int KillAll(bool complete = false);
    // Drops every tween without running any callback.
    void Clear();
    // Running tweens not inside a sequence.
    int ActiveCount() const;
    // The seed for the next shake that was not given one, from a fixed
    // starting point so runs repeat exactly.
    uint32_t NextSeed();
    void SetSeed(uint32_t seed) { seed_ = seed; }

private:
    void EnsureHooked();
    // Kills tweens whose linked objects are gone or being destroyed.
    void SweepLinks();
    // Called after a walk that checked every tween's links, begun at
    // `destructionsBefore`.
    void NoteLinksVerified(uint64_t destructionsBefore);
    void Compact();

    std::vector<std::shared_ptr<TweenNode>> tweens_;
    bool updating_ = false;
    bool ended_ = false;  // some tweens in the list are dead or nested
    // The destruction count at which every tween's links were last found
    // alive (none such when a tween or link came since): the end-of-frame
    // sweep has nothing to do while it holds.
    uint64_t linksVerifiedAt_ = ~uint64_t{0};
    bool linksChanged_ = true;
    uint32_t seed_ = 0x9e3779b9u;
    // Lives as long as the engine's hooks: when it expires, the engine the
    // hooks were in is gone.
    std::weak_ptr<void> hookToken_;
    std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

}  // namespace engine
