#include "engine/audio/NullAudioDevice.h"

namespace engine {

void NullAudioDevice::PlayEffect(const std::string& clip, float volume) {
    played_.push_back({clip, false, false, muted_ ? 0 : ClampVolume(volume) * effectsVolume_});
}

void NullAudioDevice::PlayMusic(const std::string& clip, bool loop, float volume) {
    music_ = clip;
    played_.push_back({clip, true, loop, muted_ ? 0 : ClampVolume(volume) * musicVolume_});
}

void NullAudioDevice::StopMusic() {
    music_.clear();
}

}  // namespace engine
