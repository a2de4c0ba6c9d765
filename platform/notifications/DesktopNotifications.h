#pragma once
// The desktop's local notifications: nothing is shown outside the game. The
// notifications scheduled and not cancelled are kept in
// "notifications.json" in the user data folder (each with the local time it
// would show at, by the game's clock), and each schedule and cancel is
// written to the log.
//
//   {"pending": [{"id": 3, "due": "2026-03-14T10:30:00", "title": "...", ...}]}

#include <mutex>
#include <vector>

#include "engine/core/WallClock.h"
#include "platform/notifications/LocalNotifications.h"

namespace platform {

class DesktopNotifications : public LocalNotifications {
public:
    static constexpr const char* kFile = "notifications.json";

    // One pending notification and when it would show.
    struct Pending {
        LocalNotification notification;
        engine::LocalDateTime due;
    };

    void Schedule(const LocalNotification& notification) override;
    void CancelAll() override;

    // What the file holds now (empty when it is missing or damaged).
    static std::vector<Pending> ReadPending();

private:
    static void WritePending(const std::vector<Pending>& pending);

    std::mutex mutex_;
};

}  // namespace platform
