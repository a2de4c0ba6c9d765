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

    // The turns the screen may make by itself as the device is held.
    struct AutoRotation {
        bool portrait = true;
        bool landscapeLeft = true;
        bool landscapeRight = true;
        friend bool operator==(const AutoRotation&, const AutoRotation&) = default;
    };
    // Lets the screen turn by itself only to these. A phone hands them to its
    // system; a desktop window has nothing to turn and only keeps them.
    virtual void SetAutoRotation(const AutoRotation& allowed) { autoRotation_ = allowed; }
    virtual AutoRotation GetAutoRotation() const { return autoRotation_; }

    // The bridge in use: the desktop one unless another was set.
    static DeviceBridge& Current();
    // Puts another bridge in place (a port, or a test); null restores the desktop one.
    static void SetCurrent(std::unique_ptr<DeviceBridge> bridge);

private:
    AutoRotation autoRotation_;
};

}  // namespace platform
