#include "engine/save/SaveFiles.h"

#include <sys/stat.h>

#include <map>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/core/AssetPaths.h"
#include "engine/core/JsonText.h"
#include "engine/core/UserData.h"
#include "engine/core/WallClock.h"
#include "engine/save/AtomicFile.h"

namespace engine {
namespace {

using Json = SaveFiles::Json;

// Which version of a file on disk a parsed copy came from.
struct Stamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long mtimeNs = 0;
    friend bool operator==(const Stamp&, const Stamp&) = default;
};

// One key of a file: its value, its JSON text, or both. A value saved as
// text is parsed only when someone reads it; a value saved as JSON is
// serialised only when its file is written, and only once until it changes.
struct Entry {
    Json value;
    bool hasValue = false;
    std::string text;
    bool hasText = false;
};

// A parsed file: its keys in name order, whether they are newer than the
// disk, and whether a copy of the disk's bytes must go aside before a write.
struct Document {
    std::map<std::string, Entry, std::less<>> keys;
    Stamp stamp;
    bool dirty = false;
    bool keepCopy = false;
};

struct Store {
    std::unordered_map<std::string, Document> documents;  // by full path
    std::set<std::string> sweptFolders;                   // stale temporaries removed
    std::set<std::string> failing;  // files whose last write failed, by full path
    int batchDepth = 0;
};

Store& TheStore() {
    static Store s;
    return s;
}

Stamp StampOf(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    return {true, st.st_dev, st.st_ino, st.st_size,
            static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

std::string Compact(const LocalDateTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return buf;
}

// A name beside `path` that is free: name + ".corrupt-" + time (+ "-n").
std::filesystem::path AsideName(const std::filesystem::path& path) {
    std::filesystem::path aside = path;
    aside += ".corrupt-" + Compact(WallClock::LocalNow());
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) {
        aside = path;
        aside += ".corrupt-" + Compact(WallClock::LocalNow()) + "-" + std::to_string(n);
    }
    return aside;
}

// Moves a damaged file out of the way so that nothing ever overwrites it.
void MoveAside(const std::filesystem::path& path, const std::string& why) {
    std::filesystem::path aside = AsideName(path);
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        LogError("Save: " + LogEscape(path.string()) + " is damaged (" + why +
                 ") and cannot be moved aside: " + ec.message());
        return;
    }
    LogError("Save: " + LogEscape(path.string()) + " is damaged (" + why + "); moved to " +
             LogEscape(aside.string()) + ", reading it as empty");
}

// Copies a file whose values were dropped on load aside, before it is replaced.
void KeepCopy(const std::filesystem::path& path, Document& doc) {
    if (!doc.keepCopy) return;
    doc.keepCopy = false;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    std::filesystem::path aside = AsideName(path);
    std::filesystem::copy_file(path, aside, ec);
    if (ec)
        LogError("Save: cannot keep a copy of " + LogEscape(path.string()) + ": " + ec.message());
    else
        LogWarning("Save: " + LogEscape(path.string()) +
                   " had values that could not be read; its old bytes are kept as " +
                   LogEscape(aside.string()));
}

// Removes what interrupted saves left in `folder`, once per run and folder.
void SweepOnce(const std::filesystem::path& folder) {
    if (!TheStore().sweptFolders.insert(folder.string()).second) return;
    AtomicFile::RemoveStaleTemps(folder);
}

// The parsed file, read again from disk when it changed there.
Document& Open(const std::filesystem::path& path) {
    SweepOnce(path.parent_path());
    Document& doc = TheStore().documents[path.string()];
    Stamp now = StampOf(path);
    if (doc.dirty || now == doc.stamp) return doc;
    doc = Document{};
    if (!now.exists) return doc;
    std::optional<std::string> text = AssetPaths::ReadFile(path);
    if (!text) {
        // Unreadable but maybe intact: leave it alone and keep going with no keys.
        LogError("Save: cannot read " + LogEscape(path.string()) + ", using no keys");
        doc.stamp = now;
        return doc;
    }
    JsonError why = JsonError::None;
    Json parsed = ParseJson(*text, &why);
    if (parsed.is_discarded() || !parsed.is_object()) {
        MoveAside(path, parsed.is_discarded() ? engine::Describe(why) : "not a JSON object");
        doc.stamp = StampOf(path);
        return doc;
    }
    for (auto& [key, value] : parsed.items()) {
        Entry& entry = doc.keys[key];
        entry.value = std::move(value);
        entry.hasValue = true;
    }
    doc.stamp = now;
    return doc;
}

std::string Dump(const Json& j) {
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The file's text: one JSON object, built from each key's cached text.
std::string Serialise(Document& doc) {
    size_t size = 2;
    for (auto& [key, entry] : doc.keys) {
        if (!entry.hasText) {
            entry.text = Dump(entry.value);
            entry.hasText = true;
        }
        size += key.size() + entry.text.size() + 4;
    }
    std::string out;
    out.reserve(size);
    out += '{';
    for (const auto& [key, entry] : doc.keys) {
        if (out.size() > 1) out += ',';
        out += Dump(Json(key));
        out += ':';
        out += entry.text;
    }
    out += '}';
    return out;
}

// A write that failed. The first failure of a spell is logged as an error:
// a folder that cannot be written fails every file at every save, and the
// player needs to hear it once, not a line per file and save.
void WriteFailed(const std::string& path, const std::string& why) {
    std::set<std::string>& failing = TheStore().failing;
    if (failing.empty())
        LogError("Save: " + LogEscape(why) +
                 "; the game plays on and saves every change as soon as it can write");
    else
        LogDebug("Save: still " + LogEscape(why));
    failing.insert(path);
}

// A write that reached the disk; the end of a spell of failures is logged once.
void Written(const std::string& path) {
    std::set<std::string>& failing = TheStore().failing;
    if (failing.erase(path) && failing.empty())
        LogInfo("Save: the save files can be written again; every change is saved");
}

void FlushBatch();

// Writes a changed document now, or leaves it to the open batch. After a
// spell of failed writes, the first write that succeeds takes every change
// still waiting in memory with it.
bool Commit(const std::filesystem::path& path, Document& doc) {
    doc.dirty = true;
    if (TheStore().batchDepth > 0) return true;
    KeepCopy(path, doc);
    std::string why;
    if (!AtomicFile::Write(path, Serialise(doc), &why)) {
        if (!why.empty()) WriteFailed(path.string(), why);
        return false;
    }
    doc.dirty = false;
    doc.stamp = StampOf(path);
    const bool catchUp = !TheStore().failing.empty();
    Written(path.string());
    if (catchUp) FlushBatch();
    return true;
}

void FlushBatch() {
    std::vector<AtomicFile::Entry> entries;
    std::vector<Document*> docs;
    for (auto& [path, doc] : TheStore().documents) {
        if (!doc.dirty) continue;
        KeepCopy(path, doc);
        entries.push_back({path, Serialise(doc)});
        docs.push_back(&doc);
    }
    if (entries.empty()) return;
    std::vector<std::string> errors;
    std::vector<bool> done = AtomicFile::WriteAll(entries, &errors);
    for (size_t i = 0; i < docs.size(); ++i) {
        if (!done[i]) {
            if (!errors[i].empty()) WriteFailed(entries[i].path.string(), errors[i]);
            continue;
        }
        docs[i]->dirty = false;
        docs[i]->stamp = StampOf(entries[i].path);
        Written(entries[i].path.string());
    }
}

}  // namespace

SaveFiles::Batch::Batch() {
    ++TheStore().batchDepth;
}

SaveFiles::Batch::~Batch() {
    if (--TheStore().batchDepth == 0) FlushBatch();
}

std::optional<std::filesystem::path> SaveFiles::PathOf(std::string_view file) {
    bool plain =
        !file.empty() && file != "." && file != ".." && file.find('/') == std::string_view::npos &&
        file.find('\\') == std::string_view::npos && file.find('\0') == std::string_view::npos;
    if (!plain) {
        LogError("Save: refused file name \"" + LogEscape(file) + "\"");
        return std::nullopt;
    }
    return UserData::Folder() / std::string(file);
}

bool SaveFiles::FileExists(std::string_view file) {
    auto path = PathOf(file);
    if (!path) return false;
    auto it = TheStore().documents.find(path->string());
    if (it != TheStore().documents.end() && it->second.dirty) return true;
    return StampOf(*path).exists;
}

bool SaveFiles::FileIsSound(std::string_view file) {
    auto path = PathOf(file);
    if (!path || !FileExists(file)) return false;
    Open(*path);
    return FileExists(file);
}

bool SaveFiles::KeyExists(std::string_view key, std::string_view file) {
    auto path = PathOf(file);
    return path && Open(*path).keys.contains(key);
}

std::optional<Json> SaveFiles::LoadJson(std::string_view key, std::string_view file) {
    auto path = PathOf(file);
    if (!path) return std::nullopt;
    Document& doc = Open(*path);
    auto it = doc.keys.find(key);
    if (it == doc.keys.end()) return std::nullopt;
    Entry& entry = it->second;
    if (!entry.hasValue) {
        entry.value = ParseJson(entry.text);
        entry.hasValue = true;
    }
    return entry.value;
}

void SaveFiles::NoteDroppedValues(std::string_view file) {
    if (auto path = PathOf(file)) Open(*path).keepCopy = true;
}

std::string SaveFiles::Describe(const Json& value) {
    constexpr size_t kShown = 80;
    std::string text = Dump(value);
    if (text.size() > kShown) text = text.substr(0, kShown) + "...";
    return LogEscape(text);
}

bool SaveFiles::SaveJson(std::string_view key, Json value, std::string_view file) {
    auto path = PathOf(file);
    if (!path) return false;
    Document& doc = Open(*path);
    auto it = doc.keys.find(key);
    if (it == doc.keys.end()) {
        it = doc.keys.emplace(std::string(key), Entry{}).first;
    } else if (it->second.hasValue && it->second.value == value) {
        // Unchanged: a file whose keys all stay as they are is not written again.
        return doc.dirty ? Commit(*path, doc) : true;
    }
    it->second.value = std::move(value);
    it->second.hasValue = true;
    it->second.hasText = false;
    return Commit(*path, doc);
}

bool SaveFiles::SaveText(std::string_view key, std::string text, std::string_view file) {
    auto path = PathOf(file);
    if (!path) return false;
    Document& doc = Open(*path);
    auto it = doc.keys.find(key);
    if (it != doc.keys.end() && it->second.hasText && it->second.text == text)
        return doc.dirty ? Commit(*path, doc) : true;
#ifndef NDEBUG
    // One bad value would make the whole file unreadable at the next start;
    // the text comes from the JSON writer, so checking it is for debug builds.
    if (!Json::accept(text)) {
        LogError("Save: refused " + std::string(key) + " for " + std::string(file) +
                 ": not one JSON value");
        return false;
    }
#endif
    if (it == doc.keys.end()) it = doc.keys.emplace(std::string(key), Entry{}).first;
    it->second.text = std::move(text);
    it->second.hasText = true;
    it->second.hasValue = false;
    return Commit(*path, doc);
}

bool SaveFiles::DeleteKey(std::string_view key, std::string_view file) {
    auto path = PathOf(file);
    if (!path) return false;
    Document& doc = Open(*path);
    auto it = doc.keys.find(key);
    if (it == doc.keys.end()) return true;
    doc.keys.erase(it);
    return Commit(*path, doc);
}

bool SaveFiles::DeleteFile(std::string_view file) {
    auto path = PathOf(file);
    if (!path) return false;
    TheStore().documents.erase(path->string());
    std::error_code ec;
    std::filesystem::remove(*path, ec);
    if (ec) {
        LogError("Save: cannot delete " + path->string() + ": " + ec.message());
        return false;
    }
    return true;
}

bool SaveFiles::HasUnsavedChanges() {
    for (const auto& entry : TheStore().documents)
        if (entry.second.dirty) return true;
    return false;
}

void SaveFiles::ForgetCache() {
    TheStore().documents.clear();
    TheStore().sweptFolders.clear();
    TheStore().failing.clear();
}

}  // namespace engine
