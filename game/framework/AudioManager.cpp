/*
 * Turns a sound's enum value into a name, the name into a resource path, and leaves the playing to
 * the audio kit it derives from. IsBgmPlaying follows the argument-free PlayBgm and StopAudioBgm,
 * and the music switch's handler reads it to avoid restarting running music.
 */
#include "game/framework/AudioManager.h"

#include "game/data/DataMgr.h"

using AudioTypeDefine::eAudioType;

bool AudioManager::SfxEnabled() const {
    return DataMgr::Instance().SoundEnable;
}

std::string AudioManager::ClipPath(eAudioType type) {
    return "Audio/" + std::string(AudioTypeDefine::AudioTypeName(type));
}

void AudioManager::PlayAudio(eAudioType type) {
    // Without this check a value outside the list would ask for the bare path "Audio/".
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

void ConnectMusicToPlayerRecord() {
    // Its address serves as the connection's owner key, since a free function has no object to
    // pass.
    static const char owner = 0;
    DataMgr::Instance().MusicEnableChanged.Connect(&owner, [](bool on) {
        AudioManager& audio = AudioManager::I();
        if (!on)
            audio.StopAudioBgm();
        else if (!audio.IsBgmPlaying)
            audio.PlayBgm();
    });
}
