/*
 * Keeps one process-wide vibrator, built on first use; replacing it destroys the old one, so a
 * reference from Current must not be kept across SetCurrent.
 */
#include "platform/device/Vibrator.h"

#include "platform/device/DesktopVibrator.h"

namespace platform {

namespace {

std::unique_ptr<Vibrator>& Installed() {
    static std::unique_ptr<Vibrator> vibrator;
    return vibrator;
}

}  // namespace

Vibrator& Vibrator::Current() {
    auto& vibrator = Installed();
    if (!vibrator) vibrator = std::make_unique<DesktopVibrator>();
    return *vibrator;
}

void Vibrator::SetCurrent(std::unique_ptr<Vibrator> vibrator) {
    Installed() = std::move(vibrator);
}

}  // namespace platform
