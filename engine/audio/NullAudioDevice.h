#pragma once
// A silent device that records what was asked of it, for tests and for
// machines without sound.

#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class NullAudioDevice : public AudioDevice {
public:
    // One request to play.
    struct Played {
        std::string clip;
        bool music = false;
        bool loop = false;
        float volume = 1;  // as it would sound: clip volume times the overall one, 0 when muted
    };

    // Effects sound until stopped here: the device keeps no time.
    EffectId PlayEffect(const std::string& clip, float volume = 1) override;
    void StopEffect(EffectId effect) override;
    void PlayMusic(const std::string& clip, bool loop = true, float volume = 1) override;
    void StopMusic() override;
    void PauseMusic() override { paused_ = !music_.empty(); }
    void ResumeMusic() override { paused_ = false; }
    void StopEffects() override { sounding_.clear(); }
    void SetEffectsVolume(float volume) override { effectsVolume_ = ClampVolume(volume); }
    void SetMusicVolume(float volume) override { musicVolume_ = ClampVolume(volume); }
    void SetMuted(bool muted) override { muted_ = muted; }
    bool muted() const override { return muted_; }
    bool musicPlaying() const override { return !music_.empty() && !paused_; }
    bool musicPaused() const override { return paused_; }
    // The effects still sounding (played, not stopped), oldest first.
    const std::vector<EffectId>& sounding() const { return sounding_; }

    // Everything played so far, oldest first.
    const std::vector<Played>& played() const { return played_; }
    // The music now playing, or empty.
    const std::string& music() const { return music_; }
    float effectsVolume() const { return effectsVolume_; }
    float musicVolume() const { return musicVolume_; }
    void ClearRecord() { played_.clear(); }

private:
    std::vector<Played> played_;
    std::vector<EffectId> sounding_;
    EffectId lastEffect_ = 0;
    std::string music_;
    bool paused_ = false;
    float effectsVolume_ = 1;
    float musicVolume_ = 1;
    bool muted_ = false;
};

}  // namespace engine
