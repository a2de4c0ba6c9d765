#pragma once
// The device bridge of the desktop build.

#include <string>

#include "platform/device/DeviceBridge.h"

namespace platform {

class DesktopDeviceBridge : public DeviceBridge {
public:
    // The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty,
    // the order in which the C library picks the language of messages.
    std::string LocaleName() const override;
};

}  // namespace platform
