/*
 * Keeps the list of running tweens and drives it from two frame hooks: one advances the playing
 * tweens after the update, the other kills those whose objects went away since. Ending a tween
 * only marks it; Compact later erases ended and nested entries together, and not while a pass is
 * walking the list. Walks go by index because callbacks can append tweens. A destruction count and
 * a changed flag let the end-of-frame walk be skipped when no link can have broken.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/tween/TweenNode.h"

namespace engine {
namespace {

// Held by the engine's frame hooks; tells the manager when that engine is gone.
struct HookGuard {
    TweenManager* manager;
    std::weak_ptr<char> managerLife;
    ~HookGuard() {
        if (!managerLife.expired()) manager->Clear();
    }
};

}  // namespace

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() {
    // Releasing the token here makes a guard destroyed later see that the manager is gone and
    // leave it alone.
    life_.reset();
}

TweenManager& TweenManager::Get() {
    static TweenManager manager;
    return manager;
}

void TweenManager::EnsureHooked() {
    if (!hookToken_.expired()) return;
    auto guard = std::make_shared<HookGuard>(HookGuard{this, life_});
    // The manager holds the guard weakly and the hooks own it, so once the engine drops its hooks
    // the token expires and the next Add hooks in again.
    hookToken_ = guard;
    Engine& engine = Engine::Get();
    engine.AddFrameHook(FramePhase::AfterUpdate, [this, guard] {
        const FrameTime& t = Engine::Get().Time();
        Update(t.deltaTime, t.unscaledDeltaTime);
    });
    engine.AddFrameHook(FramePhase::EndOfFrame, [this, guard] { SweepLinks(); });
}

void TweenManager::Add(std::shared_ptr<TweenNode> tween) {
    if (!tween) return;
    EnsureHooked();
    tweens_.push_back(std::move(tween));
    linksChanged_ = true;
}

void TweenManager::Update(float dt, float unscaledDt) {
    if (updating_) return;
    updating_ = true;
    // Tweens added by callbacks during the pass wait for the next one.
    const size_t n = tweens_.size();
    const uint64_t destructions = Engine::DestructionCount();
    linksChanged_ = false;
    bool moved = false;
    for (size_t i = 0; i < n && i < tweens_.size(); ++i) {
        TweenNode* t = tweens_[i].get();
        // A tween killed through its handle, or put into a sequence after it was added, is still
        // listed; it is noticed here and dropped by Compact.
        if (t->killed || t->parent) {
            ended_ = true;
            continue;
        }
        // Paused tweens are checked too, so they die with their objects. The count is read afresh
        // because an earlier tween's callback may have destroyed something.
        if (!t->LinksStillAlive(Engine::DestructionCount())) {
            t->Kill(false);
            ended_ = true;
            continue;
        }
        if (!t->playing) continue;
        t->Advance(static_cast<double>(t->realTime ? unscaledDt : dt) * t->timeScale);
        moved = true;
        if (t->killed) ended_ = true;
    }
    updating_ = false;
    NoteLinksVerified(destructions);
    // Whatever moved has to be drawn again.
    if (moved && !hookToken_.expired()) Engine::Get().MarkDirty();
    Compact();
}

void TweenManager::SweepLinks() {
    const uint64_t destructions = Engine::DestructionCount();
    if (linksVerifiedAt_ != destructions || linksChanged_) {
        linksChanged_ = false;
        // The size is read again each round, so tweens added by on-kill callbacks are checked as
        // well.
        for (size_t i = 0; i < tweens_.size(); ++i) {
            TweenNode* t = tweens_[i].get();
            if (!t->killed && !t->parent && !t->LinksStillAlive(Engine::DestructionCount())) {
                t->Kill(false);
                ended_ = true;
            }
        }
        NoteLinksVerified(destructions);
    }
    Compact();
}

void TweenManager::NoteLinksVerified(uint64_t destructionsBefore) {
    // Only when the walk that just ended saw every tween's links at one and
    // the same moment: nothing destroyed and nothing added meanwhile.
    const bool still = Engine::DestructionCount() == destructionsBefore && !linksChanged_;
    // The all-ones value stands for no verified count, so the next sweep walks the list.
    linksVerifiedAt_ = still ? destructionsBefore : ~uint64_t{0};
    if (!still) linksChanged_ = true;
}

void TweenManager::Compact() {
    if (updating_ || !ended_) return;
    ended_ = false;
    std::erase_if(tweens_, [](const auto& t) { return t->killed || t->parent; });
}

int TweenManager::KillTweensOf(const SceneObject* target, bool complete, bool children) {
    if (!target) return 0;
    int count = 0;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        TweenNode* t = tweens_[i].get();
        if (t->killed || t->parent) continue;
        bool hit = std::any_of(t->links.begin(), t->links.end(), [&](const auto& w) {
            SceneObject* o = w.Get();
            return o && (o == target || (children && target->IsAncestorOf(o)));
        });
        if (!hit) continue;
        // If this tween is in the middle of a move, a completing kill is only noted and carried
        // out afterwards, yet it is counted here.
        t->Kill(complete);
        ended_ = true;
        ++count;
    }
    Compact();
    return count;
}

int TweenManager::KillAll(bool complete) {
    int count = 0;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        TweenNode* t = tweens_[i].get();
        if (t->killed || t->parent) continue;
        t->Kill(complete);
        ended_ = true;
        ++count;
    }
    Compact();
    return count;
}

void TweenManager::Clear() {
    // Moved out first: freeing a tween frees its callbacks, which must not
    // find the list half torn down.
    auto old = std::move(tweens_);
    tweens_.clear();
    // With the flag set, handles read as inactive even if something still holds the node, and no
    // on-kill callback runs.
    for (auto& t : old) t->killed = true;
    old.clear();
}

int TweenManager::ActiveCount() const {
    // Ended tweens stay listed until Compact runs, so they are filtered out.
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(),
                                          [](const auto& t) { return !t->killed && !t->parent; }));
}

uint32_t TweenManager::NextSeed() {
    // xorshift32: cheap and the same on every machine.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    return seed_;
}

}  // namespace engine
