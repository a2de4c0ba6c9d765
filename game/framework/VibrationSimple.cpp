/*
 * Turns a request for one of two fixed pulses into a range-checked call on the device vibrator.
 * OnCreate must run first: until it has picked a set of values both durations are 0, and Vibrate
 * skips a pulse of 0 ms.
 */
#include "game/framework/VibrationSimple.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "platform/device/Vibrator.h"

void VibrationSimple::OnCreate() {
    SingletonMono<VibrationSimple>::OnCreate();
    std::string brand;
    // A failed read is only logged; control goes on to the else values below, so the durations are
    // set either way.
    try {
        brand = platform::Vibrator::Current().Brand();
    } catch (const std::exception& e) {
        engine::LogError(std::string("device brand unreadable: ") + e.what());
    } catch (...) {
        engine::LogError("device brand unreadable");
    }
    engine::LogInfo("device brand " + brand);
    // The match is exact and case-sensitive.
    if (brand == "google") {
        NormalVM = 132;
        RightVM = 173;
        NormalT = 13;
        RightT = 13;
    } else {
        NormalVM = 255;
        RightVM = 255;
        NormalT = 49;
        RightT = 90;
    }
}

void VibrationSimple::Vibrate(std::int64_t ms, int amplitude) {
    if (ms <= 0) {
        engine::LogWarning("vibration of " + std::to_string(ms) + " ms skipped");
        return;
    }
    // For example 300 becomes 255 and 0 becomes 1, both with a warning, while 132 passes
    // unchanged.
    int held = std::clamp(amplitude, 1, 255);
    if (held != amplitude)
        engine::LogWarning("vibration amplitude " + std::to_string(amplitude) + " held to " +
                           std::to_string(held));
    try {
        platform::Vibrator::Current().Vibrate(ms, held);
    } catch (const std::exception& e) {
        engine::LogError(std::string("vibration failed: ") + e.what());
    } catch (...) {
        engine::LogError("vibration failed");
    }
}

void VibrationSimple::NormalVibration() {
    if (VibrationEnabled) Vibrate(NormalT, NormalVM);
}

void VibrationSimple::RightVibration() {
    if (VibrationEnabled) Vibrate(RightT, RightVM);
}
