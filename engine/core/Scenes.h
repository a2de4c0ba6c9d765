#pragma once
// The program's scenes (the splash and "MainScene"), each a registered
// function that builds its objects. One scene is active at a time; changing
// scene destroys every root not marked to survive (SceneObject::
// SetSurvivesSceneChange) and builds the next scene in its place.
//
//   Scenes::Register("MainScene", BuildMainScene);
//   auto load = Scenes::LoadAsync("MainScene");
//   load->SetAllowSceneActivation(false);   // progress waits at 0.9
//   ...
//   load->SetAllowSceneActivation(true);    // switches at the end of the frame

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/SceneLoad.h"

namespace engine {

class Engine;

class Scenes {
public:
    using Builder = std::function<void()>;

    // Made by the engine on first use; runs scene changes at frame edges.
    explicit Scenes(Engine& engine);

    // Registers a scene's builder under its name (a later one replaces it).
    static void Register(std::string name, Builder build);
    static bool IsRegistered(std::string_view name);
    // Forgets a scene (tests).
    static void Unregister(std::string_view name);

    // Builds a scene at once (the first scene, before any frame runs); the
    // previous scene's roots go at the end of the frame. False when unknown.
    static bool BuildNow(std::string_view name);
    // Changes scene: the old one goes at the end of this frame, the new one
    // is built at the start of the next. False when unknown or another
    // change is under way (logged).
    static bool Load(std::string_view name);
    // Loads in the background (see SceneLoad); null when unknown or another
    // change is under way (logged).
    static std::shared_ptr<SceneLoad> LoadAsync(std::string_view name);

    // The name of the scene built last ("" before the first).
    static const std::string& ActiveName();

private:
    static Scenes& Current();
    bool CanStart(std::string_view name) const;
    std::shared_ptr<SceneLoad> Begin(std::string_view name);
    void AtFrameStart();
    void AtEndOfFrame();
    void Build(const std::string& name);

    Engine& engine_;
    std::shared_ptr<SceneLoad> pending_;
    std::string active_;
};

}  // namespace engine
