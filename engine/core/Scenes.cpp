/*
 * Changes scenes through a single pending request that two frame hooks move along. Load and
 * LoadAsync make the request; the end-of-frame hook, once activation is allowed, destroys the old
 * objects, and the next frame-start hook builds the new scene and runs the callbacks. BuildNow
 * does both steps on the spot, without a request. CanStart guards all three, refusing unknown
 * names and any change while a request is pending.
 */
#include "engine/core/Scenes.h"

#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Made on first call, so scenes can be registered during static initialization; std::less<> allows
// lookup by string_view.
std::map<std::string, Scenes::Builder, std::less<>>& Builders() {
    static std::map<std::string, Scenes::Builder, std::less<>> builders;
    return builders;
}
}  // namespace

Scenes::Scenes(Engine& engine) : engine_(engine) {
    engine_.AddFrameHook(FramePhase::FrameStart, [this] { AtFrameStart(); });
    engine_.AddFrameHook(FramePhase::EndOfFrame, [this] { AtEndOfFrame(); });
}

Scenes& Scenes::Current() {
    return Engine::Get().Service<Scenes>();
}

void Scenes::Register(std::string name, Builder build) {
    Builders()[std::move(name)] = std::move(build);
}

bool Scenes::IsRegistered(std::string_view name) {
    return Builders().count(name) > 0;
}

void Scenes::Unregister(std::string_view name) {
    auto& b = Builders();
    if (auto it = b.find(name); it != b.end()) b.erase(it);
}

const std::string& Scenes::ActiveName() {
    return Current().active_;
}

bool Scenes::CanStart(std::string_view name) const {
    if (!IsRegistered(name)) {
        LogError("unknown scene " + std::string(name));
        return false;
    }
    if (pending_) {
        LogWarning("scene " + std::string(name) + " not loaded: " + pending_->name() +
                   " is loading");
        return false;
    }
    return true;
}

void Scenes::Build(const std::string& name) {
    // Set first, so a builder that asks for ActiveName gets its own scene.
    active_ = name;
    auto it = Builders().find(name);
    if (it != Builders().end() && it->second) it->second();
    LogInfo("scene " + name + " built");
}

bool Scenes::BuildNow(std::string_view name) {
    Scenes& s = Current();
    if (!s.CanStart(name)) return false;
    s.engine_.DestroySceneObjects();
    s.Build(std::string(name));
    return true;
}

std::shared_ptr<SceneLoad> Scenes::Begin(std::string_view name) {
    if (!CanStart(name)) return nullptr;
    pending_ = std::make_shared<SceneLoad>(std::string(name));
    pending_->requestFrame_ = engine_.Time().frameCount;
    return pending_;
}

bool Scenes::Load(std::string_view name) {
    Scenes& s = Current();
    auto load = s.Begin(name);
    if (!load) return false;
    // Skips the Loading stage: a Load during frame 10's updates can switch at the end of frame 10,
    // while a LoadAsync made then is Loaded at the start of 11 and built at the start of 12.
    load->stage_ = SceneLoad::Stage::Loaded;
    load->progress_ = 0.9f;
    return true;
}

std::shared_ptr<SceneLoad> Scenes::LoadAsync(std::string_view name) {
    return Current().Begin(name);
}

void Scenes::AtFrameStart() {
    if (!pending_) return;
    SceneLoad& load = *pending_;
    if (load.stage_ == SceneLoad::Stage::Loading &&
        engine_.Time().frameCount > load.requestFrame_) {
        load.stage_ = SceneLoad::Stage::Loaded;
        load.progress_ = 0.9f;
    } else if (load.stage_ == SceneLoad::Stage::Switching) {
        // Keep the request alive through its callbacks, which may load again.
        std::shared_ptr<SceneLoad> done = std::move(pending_);
        Build(done->name());
        done->stage_ = SceneLoad::Stage::Done;
        done->progress_ = 1;
        // Set before the callbacks run, so an OnDone made inside one runs at once instead of
        // joining a list already emptied.
        done->done_ = true;
        auto callbacks = std::move(done->onDone_);
        for (auto& fn : callbacks) fn();
    }
}

void Scenes::AtEndOfFrame() {
    // The switch checks allow_ only here, so holding activation again once the stage is Switching
    // has no effect.
    if (!pending_ || pending_->stage_ != SceneLoad::Stage::Loaded || !pending_->allow_) return;
    pending_->stage_ = SceneLoad::Stage::Switching;
    engine_.DestroySceneObjects();
}

}  // namespace engine
