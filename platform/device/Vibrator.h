#pragma once
// The phone's vibrator, and the maker's brand that tells how strong its
// pulses should be. On a phone this asks the operating system; on the
// desktop `DesktopVibrator` records and logs each pulse. A port (or a test)
// supplies its own through `SetCurrent`.

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class Vibrator {
public:
    virtual ~Vibrator() = default;

    // The device maker as the system names it ("google", "samsung").
    virtual std::string Brand() const = 0;
    // One pulse of `ms` milliseconds at `amplitude` (1 to 255); devices
    // without amplitude control use the duration alone.
    virtual void Vibrate(std::int64_t ms, int amplitude) = 0;

    // The vibrator in use: the desktop one unless another was set.
    static Vibrator& Current();
    // Puts another vibrator in place; null restores a fresh desktop one.
    static void SetCurrent(std::unique_ptr<Vibrator> vibrator);
};

}  // namespace platform
