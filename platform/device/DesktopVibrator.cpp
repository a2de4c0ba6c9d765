/*
 * Keeps each pulse exactly as asked, with no limits applied, in a list that only grows.
 */
#include "platform/device/DesktopVibrator.h"

#include "engine/core/Log.h"

namespace platform {

void DesktopVibrator::Vibrate(std::int64_t ms, int amplitude) {
    pulses_.push_back({ms, amplitude});
    engine::LogInfo("vibrate " + std::to_string(ms) + " ms at " + std::to_string(amplitude));
}

}  // namespace platform
