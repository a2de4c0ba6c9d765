/*
 * Logs each play request apart from the current state, so stopping an effect or the music leaves
 * the log untouched.
 */
#include "engine/audio/NullAudioDevice.h"

namespace engine {

EffectId NullAudioDevice::PlayEffect(const std::string& clip, float volume) {
    // The volume is fixed here: clip 0.5 under an overall 0.5 logs 0.25, whatever is set later.
    played_.push_back({clip, false, false, muted_ ? 0 : ClampVolume(volume) * effectsVolume_});
    sounding_.push_back(++lastEffect_);
    return lastEffect_;
}

void NullAudioDevice::StopEffect(EffectId effect) {
    std::erase(sounding_, effect);
}

void NullAudioDevice::PlayMusic(const std::string& clip, bool loop, float volume) {
    music_ = clip;
    paused_ = false;
    played_.push_back({clip, true, loop, muted_ ? 0 : ClampVolume(volume) * musicVolume_});
}

void NullAudioDevice::StopMusic() {
    music_.clear();
    paused_ = false;
}

}  // namespace engine
