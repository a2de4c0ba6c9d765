#pragma once
// The phone's local notifications: one shown by the system after a delay,
// even when the game is closed, until it is cancelled. On the desktop
// `DesktopNotifications` records them instead of showing anything. A port
// (or a test) supplies its own through `SetCurrent`.

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// One notification as the game asks for it.
struct LocalNotification {
    int id = 0;
    std::chrono::seconds delay{0};  // from the moment it is scheduled
    std::string title;
    std::string message;
    std::string ticker;  // the status-bar text of older systems
    bool sound = true;
    bool vibrate = true;
    bool lights = true;
    std::string smallIcon;                            // a picture of the system's own set
    std::array<float, 4> smallIconColor{1, 1, 1, 1};  // red, green, blue, alpha
    std::string largeIcon;                            // a picture shipped with the app
};

class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;

    // Schedules one notification; one of the same id is replaced.
    virtual void Schedule(const LocalNotification& notification) = 0;
    // Cancels every notification scheduled and not yet shown.
    virtual void CancelAll() = 0;

    // The service in use: the desktop one unless another was set.
    static LocalNotifications& Current();
    // Puts another service in place; null restores a fresh desktop one.
    static void SetCurrent(std::unique_ptr<LocalNotifications> service);
};

}  // namespace platform
