/*
 * Holds the one device bridge, made on first use. No lock guards it, so calls from several threads
 * need their own ordering.
 */
#include "platform/device/DeviceBridge.h"

#include "platform/device/DesktopDeviceBridge.h"

namespace platform {

namespace {

std::unique_ptr<DeviceBridge>& Installed() {
    static std::unique_ptr<DeviceBridge> bridge;
    return bridge;
}

}  // namespace

DeviceBridge& DeviceBridge::Current() {
    auto& bridge = Installed();
    // After a null was set, this makes a new bridge with every rotation allowed again.
    if (!bridge) bridge = std::make_unique<DesktopDeviceBridge>();
    return *bridge;
}

void DeviceBridge::SetCurrent(std::unique_ptr<DeviceBridge> bridge) {
    Installed() = std::move(bridge);
}

}  // namespace platform
