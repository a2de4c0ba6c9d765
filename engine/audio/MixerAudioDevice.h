#pragma once
// Sound through SDL_mixer: effects on a fixed set of channels (when all are
// busy the one that started longest ago gives way), one music track, clips
// (WAV or OGG) loaded once and kept by path.

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class MixerAudioDevice : public AudioDevice {
public:
    static constexpr int kChannels = 16;

    // Opens the sound output; null (logged) when there is none.
    static std::unique_ptr<MixerAudioDevice> Open();
    ~MixerAudioDevice() override;

    EffectId PlayEffect(const std::string& clip, float volume = 1) override;
    void StopEffect(EffectId effect) override;
    void PlayMusic(const std::string& clip, bool loop = true, float volume = 1) override;
    void StopMusic() override;
    void PauseMusic() override;
    void ResumeMusic() override;
    void StopEffects() override;
    void SetEffectsVolume(float volume) override;
    void SetMusicVolume(float volume) override;
    void SetMuted(bool muted) override;
    bool muted() const override { return muted_; }
    bool musicPlaying() const override;
    bool musicPaused() const override;

private:
    MixerAudioDevice() = default;
    // The file of a clip, or empty (logged once) when there is none.
    std::string FileOf(const std::string& clip);
    Mix_Chunk* Chunk(const std::string& clip);
    // A free channel, or the oldest one, halted.
    int ChannelForNewEffect();
    void ApplyMusicVolume();

    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, bool> missing_;
    Mix_Music* music_ = nullptr;
    float musicClipVolume_ = 1;
    float effectsVolume_ = 1;
    float musicVolume_ = 1;
    bool muted_ = false;
    // Which effect each channel last started (its EffectId; ids only grow).
    std::vector<EffectId> startedAt_ = std::vector<EffectId>(kChannels, 0);
    EffectId plays_ = 0;
};

}  // namespace engine
