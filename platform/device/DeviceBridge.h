#pragma once
// The game's line to the phone it runs on. On a phone this asks the
// operating system; on the desktop `DesktopDeviceBridge` answers from the
// environment. A port supplies its own bridge through `SetCurrent`.

#include <memory>
#include <string>

namespace platform {

class DeviceBridge {
public:
    virtual ~DeviceBridge() = default;

    // The device's locale name as the system writes it ("pt_BR.UTF-8",
    // "zh-TW"); empty when the system names none.
    virtual std::string LocaleName() const = 0;

    // The bridge in use: the desktop one unless another was set.
    static DeviceBridge& Current();
    // Puts another bridge in place (a port, or a test); null restores the desktop one.
    static void SetCurrent(std::unique_ptr<DeviceBridge> bridge);
};

}  // namespace platform
