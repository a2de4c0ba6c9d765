#pragma once
// The return notification: whenever the player leaves the game, one local
// notification is scheduled an hour ahead with one of ten localised
// messages; when the player comes back, every notification is cancelled.
// On the desktop, leaving is minimising the window (a pause) or closing it
// (the quit), and coming back is restoring it or the next start. At most
// one is pending: scheduling first cancels what a pause before left.
//
// A scene-component singleton of the main scene.

#include <random>

#include "engine/core/RandomSeed.h"
#include "game/base/SingletonMono.h"
#include "platform/notifications/LocalNotifications.h"

class Notifacation : public SingletonMono<Notifacation> {
public:
    // How far ahead the notification is scheduled.
    static constexpr std::chrono::seconds kDelay{3600};
    // The messages are numbered 1 to this, inclusive.
    static constexpr int kMessageCount = 10;

    // Schedules the notification with a fresh message number.
    void SetNextHourNotify();
    // The notification of message `n`: id n, "MessageTitle_n" and
    // "Message_n" in the current language.
    static platform::LocalNotification BuildNotification(int n);
    // A message number from 1 to kMessageCount, each as likely.
    static int DrawMessageNumber(std::mt19937& random);

    // The generator of the message numbers (tests seed it).
    std::mt19937 random{engine::RandomSeed()};

    void OnPause(bool paused) override;
    void OnQuit() override;

protected:
    void OnStart() override;
};
