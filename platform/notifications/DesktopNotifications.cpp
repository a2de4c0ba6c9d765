/*
 * Records scheduled notifications as a JSON list in one file, which is the whole state: no copy
 * stays in memory. Scheduling reads the list, changes it and writes it back whole, and cancelling
 * writes an empty one; both hold the service's mutex, so two calls on one service cannot lose each
 * other's entry. Reading is forgiving, since the file may be edited by hand: an entry with a bad
 * field keeps that field's default, and one without a usable time is left out and so disappears at
 * the next write.
 */
#include "platform/notifications/DesktopNotifications.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/UserData.h"
#include "engine/save/AtomicFile.h"

namespace platform {

namespace {

// Guards the pointer, not calls on the service. A reference from Current stays good until
// SetCurrent replaces the service.
std::mutex currentMutex;
std::unique_ptr<LocalNotifications> current;

std::filesystem::path FilePath() {
    return engine::UserData::Folder() / DesktopNotifications::kFile;
}

// Stores the due time instead of the delay, so an entry rewritten along with others keeps its
// time. Read back, it has a delay of zero.
nlohmann::ordered_json ToJson(const DesktopNotifications::Pending& p) {
    const LocalNotification& n = p.notification;
    return {{"id", n.id},
            {"due", engine::WallClock::ToIso(p.due)},
            {"title", n.title},
            {"message", n.message},
            {"ticker", n.ticker},
            {"sound", n.sound},
            {"vibrate", n.vibrate},
            {"lights", n.lights},
            {"smallIcon", n.smallIcon},
            {"smallIconColor", n.smallIconColor},
            {"largeIcon", n.largeIcon}};
}

// The fields of one entry read as they were written; a field of another kind
// (a hand-edited file) keeps its default and marks the entry `damaged`.
class EntryReader {
public:
    explicit EntryReader(const nlohmann::json& entry) : entry_(entry) {}

    void Read(const char* key, std::string& out) {
        if (const nlohmann::json* v = Find(key)) {
            if (v->is_string())
                out = v->get<std::string>();
            else
                damaged = true;
        }
    }
    void Read(const char* key, bool& out) {
        if (const nlohmann::json* v = Find(key)) {
            if (v->is_boolean())
                out = v->get<bool>();
            else
                damaged = true;
        }
    }
    // Non-negative numbers are compared as unsigned first: 18446744073709551615 read as a signed
    // 64-bit value would be -1 and pass as an id.
    void Read(const char* key, int& out) {
        if (const nlohmann::json* v = Find(key)) {
            // A whole number of int's range; a fraction or a huge number cannot be an id.
            const bool fits = v->is_number_unsigned()
                                  ? v->get<uint64_t>() <= uint64_t{INT32_MAX}
                                  : v->is_number_integer() && v->get<int64_t>() >= INT32_MIN &&
                                        v->get<int64_t>() <= INT32_MAX;
            if (fits)
                out = static_cast<int>(v->get<int64_t>());
            else
                damaged = true;
        }
    }

    bool damaged = false;

private:
    // Null means the key is absent, which is not damage: the field keeps its default.
    const nlohmann::json* Find(const char* key) const {
        auto it = entry_.find(key);
        return it == entry_.end() ? nullptr : &*it;
    }

    const nlohmann::json& entry_;
};

// One entry of the file; false when it has no readable time to show at.
bool FromJson(const nlohmann::json& j, DesktopNotifications::Pending& p) {
    if (!j.is_object()) return false;
    LocalNotification& n = p.notification;
    EntryReader read(j);
    // Read first so the warning below can name the entry; an id of the wrong kind is reported as
    // 0.
    read.Read("id", n.id);
    read.Read("title", n.title);
    read.Read("message", n.message);
    read.Read("ticker", n.ticker);
    read.Read("sound", n.sound);
    read.Read("vibrate", n.vibrate);
    read.Read("lights", n.lights);
    read.Read("smallIcon", n.smallIcon);
    read.Read("largeIcon", n.largeIcon);
    // An array of another length leaves the default white; in an array of four, an element that is
    // not a number becomes 0.
    if (auto it = j.find("smallIconColor"); it != j.end() && it->is_array() && it->size() == 4)
        for (size_t i = 0; i < 4; ++i)
            n.smallIconColor[i] = (*it)[i].is_number() ? (*it)[i].get<float>() : 0;
    std::string due;
    read.Read("due", due);
    if (read.damaged)
        engine::LogWarning(std::string("notifications: notification ") + std::to_string(n.id) +
                           " in " + DesktopNotifications::kFile +
                           " has fields of the wrong kind; they read as their defaults");
    return engine::WallClock::ParseIso(due, p.due);
}

}  // namespace

LocalNotifications& LocalNotifications::Current() {
    std::lock_guard lock(currentMutex);
    if (!current) current = std::make_unique<DesktopNotifications>();
    return *current;
}

void LocalNotifications::SetCurrent(std::unique_ptr<LocalNotifications> service) {
    std::lock_guard lock(currentMutex);
    // Destroys the old service while the lock is held, so a service's destructor must not call
    // Current or SetCurrent.
    current = std::move(service);
}

std::vector<DesktopNotifications::Pending> DesktopNotifications::ReadPending() {
    std::vector<Pending> out;
    std::ifstream in(FilePath(), std::ios::binary);
    if (!in) return out;
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, broken text yields a discarded value; is_object() is false for it, so
    // it takes the same path as a wrong shape.
    nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    auto list = j.is_object() ? j.find("pending") : j.end();
    if (!j.is_object() || list == j.end() || !list->is_array()) {
        engine::LogWarning(std::string("notifications: ") + kFile +
                           " is damaged; it counts as no notification");
        return out;
    }
    for (const auto& entry : *list) {
        Pending p;
        if (FromJson(entry, p)) out.push_back(std::move(p));
    }
    return out;
}

void DesktopNotifications::WritePending(const std::vector<Pending>& pending) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Pending& p : pending) list.push_back(ToJson(p));
    nlohmann::ordered_json file = {{"pending", std::move(list)}};
    // The replace handler turns invalid UTF-8 in a title or message into a replacement character;
    // the default handler would throw.
    engine::AtomicFile::Write(
        FilePath(), file.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

void DesktopNotifications::Schedule(const LocalNotification& notification) {
    std::lock_guard lock(mutex_);
    std::vector<Pending> pending = ReadPending();
    // The replacement goes to the end: with ids 1, 2, 3 stored, scheduling 2 again gives 1, 3, 2.
    std::erase_if(pending, [&](const Pending& p) { return p.notification.id == notification.id; });
    engine::LocalDateTime due =
        engine::WallClock::ToLocal(engine::WallClock::Now() + notification.delay);
    pending.push_back({notification, due});
    WritePending(pending);
    engine::LogInfo("notification " + std::to_string(notification.id) + " scheduled for " +
                    engine::WallClock::ToIso(due) + ": " + notification.title +
                    " (the desktop shows nothing)");
}

void DesktopNotifications::CancelAll() {
    std::lock_guard lock(mutex_);
    size_t count = ReadPending().size();
    // A damaged file also counts 0 but exists, so it is still overwritten with an empty list. With
    // no file, nothing is written or logged.
    if (count == 0 && !std::filesystem::exists(FilePath())) return;
    WritePending({});
    engine::LogInfo("notifications cancelled: " + std::to_string(count));
}

}  // namespace platform
