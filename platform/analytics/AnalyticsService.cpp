/*
 * Keeps one analytics service for the whole process, built on first use. Current() and
 * SetCurrent() take turns through one mutex. It guards only the pointer, so a reference from
 * Current() lasts until the next SetCurrent().
 */
#include "platform/analytics/AnalyticsService.h"

#include <mutex>

#include "platform/analytics/DesktopAnalytics.h"

namespace platform {

namespace {
std::mutex currentMutex;
std::unique_ptr<AnalyticsService> current;
}  // namespace

std::string_view DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

AnalyticsService& AnalyticsService::Current() {
    std::lock_guard lock(currentMutex);
    // Also true after SetCurrent(nullptr), so the desktop service returns at the next call.
    if (!current) current = std::make_unique<DesktopAnalytics>();
    return *current;
}

void AnalyticsService::SetCurrent(std::unique_ptr<AnalyticsService> service) {
    std::unique_ptr<AnalyticsService> replaced;
    {
        std::lock_guard lock(currentMutex);
        replaced = std::move(current);
        current = std::move(service);
    }
    // Ended outside the lock: a check it still runs may answer through Current().
    replaced.reset();
}

}  // namespace platform
