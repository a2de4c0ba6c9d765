#include "game/framework/AudioManager.h"

#include "game/data/DataHooks.h"
#include "game/data/DataMgr.h"

using AudioTypeDefine::eAudioType;

bool AudioManager::SfxEnabled() const {
    return DataMgr::Instance().SoundEnable;
}

std::string AudioManager::ClipPath(eAudioType type) {
    return "Audio/" + std::string(AudioTypeDefine::AudioTypeName(type));
}

void AudioManager::PlayAudio(eAudioType type) {
    if (AudioTypeDefine::AudioTypeName(type).empty()) {
        engine::LogWarning("no sound " + std::to_string(static_cast<int>(type)));
        return;
    }
    PlaySfx(ClipPath(type), [](Brakit::Audio::AudioPlayer&) {});
}

void AudioManager::PlayMoveAudio() {
    PlayAudio(eAudioType::Put);
}

void AudioManager::PlayBgm() {
    PlayBgm(ClipPath(eAudioType::BGM),
            [](Brakit::Audio::AudioPlayer& player) { player.loop = true; });
    IsBgmPlaying = true;
}

void AudioManager::StopAudioBgm() {
    StopBgm();
    IsBgmPlaying = false;
}

void InstallAudioHooks() {
    DataHooks& hooks = DataHooks::Get();
    hooks.IsMusicPlaying = [] { return AudioManager::I().IsBgmPlaying; };
    hooks.PlayMusic = [] { AudioManager::I().PlayBgm(); };
    hooks.StopMusic = [] { AudioManager::I().StopAudioBgm(); };
}
