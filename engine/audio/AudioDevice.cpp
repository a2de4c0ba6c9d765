/*
 * One static slot owns the device for the whole process; Current fills it whenever it is empty, so
 * Use(nullptr) takes effect at the next call.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>

#include "engine/audio/NullAudioDevice.h"

namespace engine {

namespace {

std::unique_ptr<AudioDevice>& Slot() {
    static std::unique_ptr<AudioDevice> device;
    return device;
}

}  // namespace

AudioDevice& AudioDevice::Current() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<NullAudioDevice>();
    return *slot;
}

void AudioDevice::Use(std::unique_ptr<AudioDevice> device) {
    Slot() = std::move(device);
}

float ClampVolume(float volume) {
    // NaN is unequal to itself, so it never reaches clamp.
    return volume == volume ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

}  // namespace engine
