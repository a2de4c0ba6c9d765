#include "game/services/Notifacation.h"

#include <string>

#include "game/i18n/Localizer.h"

int Notifacation::DrawMessageNumber(std::mt19937& random) {
    return std::uniform_int_distribution<int>(1, kMessageCount)(random);
}

platform::LocalNotification Notifacation::BuildNotification(int n) {
    platform::LocalNotification note;
    note.id = n;
    note.delay = kDelay;
    // A key the language lacks shows the localiser's neutral text; the
    // notification still goes out.
    note.title = Localizer::GetString("MessageTitle_" + std::to_string(n));
    note.message = Localizer::GetString("Message_" + std::to_string(n));
    note.ticker = "Ticker";
    note.sound = true;
    note.vibrate = true;
    note.lights = true;
    note.smallIcon = "message";
    note.smallIconColor = {0, 0.5f, 0, 1};
    note.largeIcon = "app_icon";
    return note;
}

void Notifacation::SetNextHourNotify() {
    platform::LocalNotifications& notifications = platform::LocalNotifications::Current();
    notifications.CancelAll();
    notifications.Schedule(BuildNotification(DrawMessageNumber(random)));
}

void Notifacation::OnStart() {
    // A start is a return to the game: what the last leave scheduled is void.
    platform::LocalNotifications::Current().CancelAll();
}

void Notifacation::OnPause(bool paused) {
    if (paused)
        SetNextHourNotify();
    else
        platform::LocalNotifications::Current().CancelAll();
}

void Notifacation::OnQuit() {
    SetNextHourNotify();
}
