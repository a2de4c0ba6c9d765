// The return notification: one scheduled an hour ahead at each leave, with a
// fresh localised message, and every one cancelled at each return.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Engine.h"
#include "game/i18n/Localizer.h"
#include "game/services/Notifacation.h"
#include "platform/notifications/DesktopNotifications.h"
#include "tests/support/World.h"

namespace {

class NotifacationTest : public numgrid_test::GameWorld {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::Get().Tick(1.0f / 60);
    }
    // The notification component of the main scene, with the language loaded.
    Notifacation& Start() {
        Localizer::Instance();
        Notifacation& n = Notifacation::Instance();
        n.random.seed(7);
        Frames(2);
        return n;
    }
};

TEST_F(NotifacationTest, EachLeaveSchedulesOneLocalisedNotificationAndEachReturnCancelsIt) {
    Start();
    numgrid_test::FakeNotifications& notes = notifications();
    EXPECT_EQ(notes.cancels, 1);  // a start is a return
    std::set<int> ids;
    for (int i = 0; i < 20; ++i) {
        engine::Engine::Get().SendPause(true);
        ASSERT_EQ(notes.pending.size(), 1u);
        const platform::LocalNotification& n = notes.pending.front();
        ASSERT_GE(n.id, 1);
        ASSERT_LE(n.id, 10);
        ids.insert(n.id);
        EXPECT_EQ(n.delay, std::chrono::hours(1));
        EXPECT_EQ(n.title, Localizer::GetString("MessageTitle_" + std::to_string(n.id)));
        EXPECT_EQ(n.message, Localizer::GetString("Message_" + std::to_string(n.id)));
        EXPECT_NE(n.title.front(), '*');  // the key is there in English
        EXPECT_EQ(n.ticker, "Ticker");
        EXPECT_TRUE(n.sound && n.vibrate && n.lights);
        EXPECT_EQ(n.largeIcon, "app_icon");
        EXPECT_EQ(n.smallIconColor, (std::array<float, 4>{0, 0.5f, 0, 1}));

        engine::Engine::Get().SendPause(false);
        EXPECT_TRUE(notes.pending.empty());
    }
    EXPECT_GT(ids.size(), 3u);  // the message is drawn afresh each time
    EXPECT_EQ(notes.scheduled.size(), 20u);

    // Two leaves without a return between them still leave one pending.
    engine::Engine::Get().SendPause(true);
    engine::Engine::Get().SendPause(true);
    EXPECT_EQ(notes.pending.size(), 1u);
    // Closing the window is the desktop's leave.
    engine::Engine::Get().SendPause(false);
    engine::Engine::Get().SendQuit();
    EXPECT_EQ(notes.pending.size(), 1u);
}

TEST_F(NotifacationTest, TheDesktopKeepsThePendingNotificationByTheGameClock) {
    platform::LocalNotifications::SetCurrent(std::make_unique<platform::DesktopNotifications>());
    Start();
    using platform::DesktopNotifications;
    engine::Engine::Get().SendPause(true);  // at 9:30
    auto pending = DesktopNotifications::ReadPending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].due, (engine::LocalDateTime{2026, 3, 14, 10, 30, 0}));
    EXPECT_EQ(pending[0].notification.title,
              Localizer::GetString("MessageTitle_" + std::to_string(pending[0].notification.id)));

    engine::WallClock::Advance(std::chrono::minutes(20));
    engine::Engine::Get().SendPause(false);
    EXPECT_TRUE(DesktopNotifications::ReadPending().empty());
    EXPECT_TRUE(std::filesystem::exists(DataFolder() / DesktopNotifications::kFile));

    engine::WallClock::Advance(std::chrono::minutes(5));
    engine::Engine::Get().SendPause(true);  // at 9:55
    pending = DesktopNotifications::ReadPending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].due, (engine::LocalDateTime{2026, 3, 14, 10, 55, 0}));
}

TEST(NotifacationDrawTest, MessageNumbersRunFromOneToTenInclusive) {
    std::mt19937 random(12345);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int n = Notifacation::DrawMessageNumber(random);
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 10);
        seen.insert(n);
    }
    EXPECT_EQ(seen.size(), 10u);
}

}  // namespace
