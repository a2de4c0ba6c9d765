#pragma once
// The vibrator of the desktop build: there is nothing to shake, so each
// pulse is kept in a list and written to the log.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/device/Vibrator.h"

namespace platform {

class DesktopVibrator : public Vibrator {
public:
    // One pulse as it was asked for.
    struct Pulse {
        std::int64_t ms = 0;
        int amplitude = 0;
        friend bool operator==(const Pulse&, const Pulse&) = default;
    };

    // "desktop": no phone maker, so the pulses take the common strengths.
    std::string Brand() const override { return "desktop"; }
    // Records the pulse and logs "vibrate <ms> ms at <amplitude>".
    void Vibrate(std::int64_t ms, int amplitude) override;

    // Every pulse since this vibrator was made, oldest first.
    const std::vector<Pulse>& Pulses() const { return pulses_; }

private:
    std::vector<Pulse> pulses_;
};

}  // namespace platform
