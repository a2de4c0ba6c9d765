#pragma once
// Short haptic pulses: a normal one when a tile is picked up or moved and a
// stronger "right" one when a tile lands in its place. Their strengths are
// tuned per device maker and set as soon as the component exists, so a pulse
// asked for in the very first frame already has them.

#include <cstdint>

#include "game/base/SingletonMono.h"

class VibrationSimple : public SingletonMono<VibrationSimple> {
public:
    // The player's "vibration" setting; nothing pulses while it is off.
    bool VibrationEnabled = false;
    // Amplitudes (1 to 255) and durations (ms) of the two pulses.
    int NormalVM = 0;
    int RightVM = 0;
    std::int64_t NormalT = 0;
    std::int64_t RightT = 0;

    // One pulse on the device's vibrator. A duration of 0 ms or less is
    // skipped, the amplitude is held to 1..255, and a vibrator failure is
    // logged, never thrown to the caller (tile input calls this).
    static void Vibrate(std::int64_t ms, int amplitude);

    // The pick-up pulse, when vibration is on.
    void NormalVibration();
    // The placed-right pulse, when vibration is on.
    void RightVibration();

protected:
    // Reads the device brand and sets the constants for it.
    void OnCreate() override;
};
