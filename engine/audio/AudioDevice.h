#pragma once
// Where sounds go: effects played over each other, and one music track.
// Clips are named by resource path under assets/Resources without extension
// ("Audio/click"); a clip that cannot be found is logged once and skipped.
// The program picks the device at start-up (UseMixer, or a test's null
// device); until then the null device takes every call, so headless runs
// stay silent and record what would have played.

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// One effect as it sounds: what PlayEffect answers and StopEffect takes.
// 0 is no effect (nothing was played).
using EffectId = std::uint64_t;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // The device in use.
    static AudioDevice& Current();
    // Replaces the device in use (null goes back to a fresh null device).
    static void Use(std::unique_ptr<AudioDevice> device);

    // Plays an effect once at `volume` (0..1, times the effects volume);
    // answers which, for StopEffect (0 when nothing plays: a missing clip).
    virtual EffectId PlayEffect(const std::string& clip, float volume = 1) = 0;
    // Silences that one effect if it still sounds; others play on. An effect
    // that has ended, or whose channel a newer one took, is left alone.
    virtual void StopEffect(EffectId effect) = 0;
    // Starts `clip` as the music, replacing any, looping when asked.
    virtual void PlayMusic(const std::string& clip, bool loop = true, float volume = 1) = 0;
    virtual void StopMusic() = 0;
    // Holds the music where it is; ResumeMusic goes on from there. Nothing
    // happens without music, and a new PlayMusic or StopMusic ends the pause.
    virtual void PauseMusic() = 0;
    virtual void ResumeMusic() = 0;
    // Stops every effect that is still sounding.
    virtual void StopEffects() = 0;

    // Overall volumes, 0..1 (clamped).
    virtual void SetEffectsVolume(float volume) = 0;
    virtual void SetMusicVolume(float volume) = 0;
    // Silences everything without forgetting the volumes or the music.
    virtual void SetMuted(bool muted) = 0;
    virtual bool muted() const = 0;
    // Music is sounding: started, neither stopped nor paused.
    virtual bool musicPlaying() const = 0;
    // Music is held by PauseMusic.
    virtual bool musicPaused() const = 0;
};

// Clamps a volume to 0..1; NaN counts as 0.
float ClampVolume(float volume);

}  // namespace engine
