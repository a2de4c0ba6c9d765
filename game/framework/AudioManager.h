#pragma once
// The game's sounds, played by name: effects obey the player's sound switch,
// the background music the music switch (which reaches it through the
// player record's signal, connected by ConnectMusicToPlayerRecord).
//
//   AudioManager::I().PlayAudio(AudioTypeDefine::eAudioType::Little_Button);

#include <string>

#include "game/framework/AbstarctAudioKit.h"
#include "game/framework/AudioTypeDefine.h"

class AudioManager : public Brakit::Audio::AbstarctAudioKit<AudioManager> {
public:
    // The background music has been started and not stopped since.
    bool IsBgmPlaying = false;

    // The player record's sound switch.
    bool SfxEnabled() const override;

    // Plays the sound's clip ("Audio/<name>") once as an effect.
    void PlayAudio(AudioTypeDefine::eAudioType type);
    // The sound of a tile put down.
    void PlayMoveAudio();
    // Starts the background music over, looping.
    void PlayBgm();
    using AbstarctAudioKit::PlayBgm;
    // Stops the background music.
    void StopAudioBgm();

    // The resource path of a sound's clip: "Audio/Little_Button".
    static std::string ClipPath(AudioTypeDefine::eAudioType type);

private:
    friend class Brakit::Audio::AbstarctAudioKit<AudioManager>;
    AudioManager() = default;
};

// Lets the player record's music switch reach the background music: off
// stops it, on starts it unless it is playing. Called once at start-up.
void ConnectMusicToPlayerRecord();
