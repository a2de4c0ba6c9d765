#pragma once
// An older music and effect player, kept for content that still names its
// "sounds/..." clips; no screen uses it (the game plays through
// AudioManager). Music plays on the object "BGM", effects on players added
// to "soundObject" and removed once they have played out. Clips load in a
// later frame.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Lifetime.h"
#include "game/base/MonoController.h"
#include "game/base/SingletonBase.h"
#include "game/framework/AbstarctAudioKit.h"

class MusicManager : public SingletonBase<MusicManager> {
public:
    // Volumes (0 to 1) given to the music and to each new effect.
    float bgmVolume = 1;
    float soundVolume = 1;
    // Whether effects may sound.
    bool soundEnabled = true;

    // Loads the clip at `path` and plays it as looping music.
    void PlayBgm(const std::string& path);
    // Stops the music.
    void StopBgm();
    // Loads the clip at `path` and plays it once on a player of its own.
    void PlaySound(const std::string& path);

    // The effects of the older screens, by their clip names.
    void PlayDeal() { PlaySound("sounds/deal"); }
    void PlayHint() { PlaySound("sounds/hint"); }
    void PlayMagic() { PlaySound("sounds/magic"); }
    void PlayUndo() { PlaySound("sounds/undo"); }
    void PlayAutoCompleteShow() { PlaySound("sounds/auto_complete_show"); }
    void PlayDlgOpen() { PlaySound("sounds/dlg_open"); }
    void PlayDlgClose() { PlaySound("sounds/dlg_close"); }
    void PlayWin() { PlaySound("sounds/win"); }
    void PlayCrownShow() { PlaySound("sounds/crown_show"); }
    void PlayError() { PlaySound("sounds/error"); }
    // "sounds/move_1" and "sounds/move_2" in turn.
    void PlayMove();
    // "sounds/collect_1", then one higher at each call up to "sounds/collect_10".
    void PlayCollect();
    // The next collect sound is "sounds/collect_1" again.
    void ResetCollect() { collectIndex_ = 1; }

    // Takes its clean-up off the per-frame hub.
    ~MusicManager() override;

private:
    friend class SingletonBase<MusicManager>;
    MusicManager();
    // Makes "BGM" and "soundObject" when they do not exist (a fresh engine).
    void EnsureObjects();
    // Calls `play` with the clip at `path` in a later frame, when it exists.
    void WithClip(const std::string& path,
                  std::function<void(std::shared_ptr<const Brakit::Audio::AudioClip>)> play);
    // Removes the effect players that have played out; runs every frame.
    void RemoveFinished();

    engine::Weak<engine::SceneObject> bgmObject_;
    engine::Weak<engine::SceneObject> soundObject_;
    engine::Weak<MonoController> hub_;  // where the clean-up is registered
    Brakit::Audio::AudioPlayer* bgm_ = nullptr;
    std::vector<Brakit::Audio::AudioPlayer*> sounds_;
    std::map<std::string, std::shared_ptr<const Brakit::Audio::AudioClip>> clips_;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);  // for loads in flight
    int moveIndex_ = 1;
    int collectIndex_ = 1;
};
