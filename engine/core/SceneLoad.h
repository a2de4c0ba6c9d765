#pragma once
// One scene load in progress, as Scenes::LoadAsync hands it out. The load
// itself takes a frame; its progress then stops at 0.9 for as long as
// activation is held. Once allowed, the old scene's roots (all but those
// marked to survive) go at the end of that frame, and the new scene is
// built at the start of the next, when the progress reaches 1.

#include <functional>
#include <string>
#include <vector>

namespace engine {

class SceneLoad {
public:
    explicit SceneLoad(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    float progress() const { return progress_; }
    bool IsDone() const { return done_; }

    // Whether the scene may switch as soon as it is loaded (true unless held).
    bool allowSceneActivation() const { return allow_; }
    void SetAllowSceneActivation(bool allow) { allow_ = allow; }

    // Runs `fn` once the new scene is built (at once when it already is).
    void OnDone(std::function<void()> fn) {
        if (done_)
            fn();
        else
            onDone_.push_back(std::move(fn));
    }

private:
    friend class Scenes;
    enum class Stage { Loading, Loaded, Switching, Done };
    std::string name_;
    Stage stage_ = Stage::Loading;
    long requestFrame_ = 0;
    float progress_ = 0;
    bool allow_ = true;
    bool done_ = false;
    std::vector<std::function<void()>> onDone_;
};

}  // namespace engine
