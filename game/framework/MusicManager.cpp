/*
 * Plays looping music on one lasting player and each effect on a new player that is removed once
 * it falls silent. Requests go through WithClip, which plays a cached clip at once or loads it
 * first and caches it. A per-frame callback on the hub sweeps the finished effect players. The
 * scene objects and the hub are held weakly, so EnsureObjects can make or register again whatever
 * has gone.
 */
#include "game/framework/MusicManager.h"

#include <algorithm>

#include "game/base/MonoController.h"

using Brakit::Audio::AudioClip;
using Brakit::Audio::AudioPlayer;

namespace {

// The destructor passes an empty function here, so removing the listener relies on the owner and
// the label alone; both must stay the same as when it was added.
Callback<> CleanUp(MusicManager* owner, std::function<void()> fn) {
    return Callback<>::Bind(owner, "RemoveFinished", std::move(fn));
}

}  // namespace

MusicManager::MusicManager() {
    EnsureObjects();
}

MusicManager::~MusicManager() {
    if (MonoController* hub = MonoController::TryGet())
        hub->RemoveUpdateListener(CleanUp(this, {}));
}

void MusicManager::EnsureObjects() {
    if (!bgmObject_) {
        engine::SceneObject* music = engine::CreateObject("BGM");
        music->SetSurvivesSceneChange(true);
        bgmObject_ = music;
        bgm_ = music->AddComponent<AudioPlayer>(/*music=*/true);
    }
    if (!soundObject_) {
        engine::SceneObject* sounds = engine::CreateObject("soundObject");
        sounds->SetSurvivesSceneChange(true);
        soundObject_ = sounds;
        // The old players belonged to the object that has gone, so their raw pointers are dropped
        // without being touched.
        sounds_.clear();
    }
    if (!hub_) {
        hub_ = &MonoController::Instance();
        hub_->AddUpdateListener(CleanUp(this, [this] { RemoveFinished(); }));
    }
}

void MusicManager::WithClip(const std::string& path,
                            std::function<void(std::shared_ptr<const AudioClip>)> play) {
    if (auto it = clips_.find(path); it != clips_.end()) {
        // A cached null plays nothing, and the path is not loaded again.
        if (it->second) play(it->second);
        return;
    }
    // The callback captures `this`, which may be destroyed before the load ends. The token dies
    // with the manager, so an expired one means `this` must not be used.
    std::weak_ptr<char> alive = alive_;
    engine::Resources::LoadAsync<AudioClip>(
        path, [this, alive, path, play = std::move(play)](std::shared_ptr<const AudioClip> clip) {
            if (alive.expired()) return;
            clips_[path] = clip;
            EnsureObjects();
            play(std::move(clip));
        });
}

void MusicManager::PlayBgm(const std::string& path) {
    WithClip(path, [this](std::shared_ptr<const AudioClip> clip) {
        bgm_->clip = std::move(clip);
        bgm_->loop = true;
        bgm_->volume = bgmVolume;
        bgm_->Play();
    });
}

void MusicManager::StopBgm() {
    EnsureObjects();
    bgm_->Stop();
}

void MusicManager::PlaySound(const std::string& path) {
    if (!soundEnabled) return;
    WithClip(path, [this](std::shared_ptr<const AudioClip> clip) {
        AudioPlayer* player = soundObject_->AddComponent<AudioPlayer>();
        player->clip = std::move(clip);
        player->volume = soundVolume;
        player->Play();
        sounds_.push_back(player);
    });
}

void MusicManager::PlayMove() {
    PlaySound("sounds/move_" + std::to_string(moveIndex_));
    moveIndex_ = moveIndex_ == 1 ? 2 : 1;
}

void MusicManager::PlayCollect() {
    PlaySound("sounds/collect_" + std::to_string(collectIndex_));
    // Stays at 10 once there, since min(10 + 1, 10) is 10, until ResetCollect.
    collectIndex_ = std::min(collectIndex_ + 1, 10);
}

void MusicManager::RemoveFinished() {
    if (!soundObject_) {
        sounds_.clear();
        return;
    }
    // The predicate destroys a finished player in the same pass that drops its pointer, so the
    // list keeps no pointer to it.
    std::erase_if(sounds_, [](AudioPlayer* p) {
        if (p->isPlaying()) return false;
        engine::Destroy(p);
        return true;
    });
}
