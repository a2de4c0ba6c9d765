// The return notification: one scheduled an hour ahead at each leave, with a
// fresh localised message, and every one cancelled at each return.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "engine/core/Engine.h"
#include "game/i18n/Localizer.h"
#include "game/services/Notifacation.h"
#include "platform/notifications/DesktopNotifications.h"
#include "tests/support/World.h"

namespace {

class NotifacationTest : public numgrid_test::GameWorld {
protected:
    // Ticks `n` frames of a sixtieth of a second.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::Get().Tick(1.0f / 60);
    }
    // The notification component of the main scene, with the language loaded.
    Notifacation& Start() {
        Localizer::Instance();
        Notifacation& n = Notifacation::Instance();
        // A fixed seed makes the drawn messages, and so the count of different ids below, the same
        // on each run.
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
        // Each pass is one leave and one return, so no notification carries over into the next
        // pass.
        engine::Engine::Get().SendPause(true);
        ASSERT_EQ(notes.pending.size(), 1u);
        // This refers into `pending`, which the return below empties, so `n` must not be used
        // after that.
        const platform::LocalNotification& n = notes.pending.front();
        ASSERT_GE(n.id, 1);
        ASSERT_LE(n.id, 10);
        ids.insert(n.id);
        EXPECT_EQ(n.delay, std::chrono::hours(1));
        // The id doubles as the number in both text keys: id 4 must carry MessageTitle_4 and
        // Message_4.
        EXPECT_EQ(n.title, Localizer::GetString("MessageTitle_" + std::to_string(n.id)));
        EXPECT_EQ(n.message, Localizer::GetString("Message_" + std::to_string(n.id)));
        // Both sides of the two checks above come from the same lookup and would agree on a
        // missing key too; this one rules that out.
        EXPECT_NE(n.title.front(), '*');  // the key is there in English
        EXPECT_EQ(n.ticker, "Ticker");
        EXPECT_TRUE(n.sound && n.vibrate && n.lights);
        EXPECT_EQ(n.largeIcon, "app_icon");
        EXPECT_EQ(n.smallIconColor, (std::array<float, 4>{0, 0.5f, 0, 1}));

        engine::Engine::Get().SendPause(false);
        EXPECT_TRUE(notes.pending.empty());
    }
    EXPECT_GT(ids.size(), 3u);  // the message is drawn afresh each time
    // Cancelling empties `pending` but leaves `scheduled` alone, so it counts all twenty leaves.
    EXPECT_EQ(notes.scheduled.size(), 20u);

    // Two leaves without a return between them still leave one pending.
    engine::Engine::Get().SendPause(true);
    // The fake replaces only an entry of the same id, so when the two draws differ, a single
    // pending entry means the second leave took the first away.
    engine::Engine::Get().SendPause(true);
    EXPECT_EQ(notes.pending.size(), 1u);
    // Closing the window is the desktop's leave.
    engine::Engine::Get().SendPause(false);
    // The return just before emptied the list, so the one entry found comes from the quit.
    engine::Engine::Get().SendQuit();
    EXPECT_EQ(notes.pending.size(), 1u);
}

TEST_F(NotifacationTest, TheDesktopKeepsThePendingNotificationByTheGameClock) {
    // Replaces the world's fake before the component starts, so that its first cancel already goes
    // to the desktop service.
    platform::LocalNotifications::SetCurrent(std::make_unique<platform::DesktopNotifications>());
    Start();
    using platform::DesktopNotifications;
    engine::Engine::Get().SendPause(true);  // at 9:30
    auto pending = DesktopNotifications::ReadPending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].due, (engine::LocalDateTime{2026, 3, 14, 10, 30, 0}));
    EXPECT_EQ(pending[0].notification.title,
              Localizer::GetString("MessageTitle_" + std::to_string(pending[0].notification.id)));

    // It is now 9:50, forty minutes before the notification falls due, so the empty list comes
    // from the return and not from its time having passed.
    engine::WallClock::Advance(std::chrono::minutes(20));
    engine::Engine::Get().SendPause(false);
    EXPECT_TRUE(DesktopNotifications::ReadPending().empty());
    // Cancelling empties the list but keeps the file.
    EXPECT_TRUE(std::filesystem::exists(DataFolder() / DesktopNotifications::kFile));

    engine::WallClock::Advance(std::chrono::minutes(5));
    engine::Engine::Get().SendPause(true);  // at 9:55
    pending = DesktopNotifications::ReadPending();
    ASSERT_EQ(pending.size(), 1u);
    // An hour from the second leave, not from the first.
    EXPECT_EQ(pending[0].due, (engine::LocalDateTime{2026, 3, 14, 10, 55, 0}));
}

TEST_F(NotifacationTest, AHandEditedFileReadsFieldsOfTheWrongKindAsTheirDefaults) {
    using platform::DesktopNotifications;
    // The fields of a sound entry, without braces, which are added where the file is written. Its
    // `sound` is false, unlike the default, so reading it back proves the field was read.
    const std::string good =
        R"("id": 4, "title": "Daily", "sound": false, "due": "2026-03-14T10:30:00")";
    struct Case {
        const char* entry;
        size_t read;  // entries kept
        int id;
        const char* title;
        bool sound;
    };
    // A field of the wrong kind falls back alone: id to 0, title to empty, sound to true. An id
    // must also be a whole number that fits an int, so 1.5, 1e300 and 3000000000 (above
    // 2147483647) read as 0 while -2 stays. Only a `due` that is no text drops the whole entry.
    const Case cases[] = {
        {R"({"id": "4", "title": "Daily", "due": "2026-03-14T10:30:00"})", 1, 0, "Daily", true},
        {R"({"id": 1.5, "title": 7, "due": "2026-03-14T10:30:00"})", 1, 0, "", true},
        {R"({"id": 1e300, "sound": "no", "due": "2026-03-14T10:30:00"})", 1, 0, "", true},
        {R"({"id": 3000000000, "sound": 0, "due": "2026-03-14T10:30:00"})", 1, 0, "", true},
        {R"({"id": -3000000000, "lights": "", "due": "2026-03-14T10:30:00"})", 1, 0, "", true},
        {R"({"id": -2, "title": ["Daily"], "sound": false, "due": "2026-03-14T10:30:00"})", 1, -2,
         "", false},
        {R"({"id": 4, "title": "Daily", "due": 20260314})", 0, 0, "", true},
        {R"({"id": 4, "title": "Daily", "due": null})", 0, 0, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // Opening the stream empties the previous case's file, and the temporary closes at the end
        // of the statement, so the text is on disk before ReadPending looks.
        std::ofstream(DataFolder() / DesktopNotifications::kFile)
            << R"({"pending": [)" << c.entry << ", {" << good << "}]}";
        const auto pending = DesktopNotifications::ReadPending();
        ASSERT_EQ(pending.size(), c.read + 1);  // the sound entry after it is always read
        EXPECT_EQ(pending.back().notification.id, 4);
        EXPECT_FALSE(pending.back().notification.sound);
        // With the entry dropped, the first one read is the sound entry, and the checks below
        // would compare the wrong one.
        if (c.read == 0) continue;
        EXPECT_EQ(pending[0].notification.id, c.id);
        EXPECT_EQ(pending[0].notification.title, c.title);
        EXPECT_EQ(pending[0].notification.sound, c.sound);
        EXPECT_EQ(pending[0].due, (engine::LocalDateTime{2026, 3, 14, 10, 30, 0}));
    }
}

TEST(NotifacationDrawTest, MessageNumbersRunFromOneToTenInclusive) {
    std::mt19937 random(12345);
    std::set<int> seen;
    // The chance that 2000 even draws miss one of ten numbers is practically nil, and the fixed
    // seed repeats the same draws each run.
    for (int i = 0; i < 2000; ++i) {
        int n = Notifacation::DrawMessageNumber(random);
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 10);
        seen.insert(n);
    }
    // Ten different values within 1 to 10 must be all of them, both ends included.
    EXPECT_EQ(seen.size(), 10u);
}

}  // namespace
