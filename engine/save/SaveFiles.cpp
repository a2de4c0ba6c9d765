#include "engine/save/SaveFiles.h"

#include <sys/stat.h>

#include <unordered_map>
#include <vector>

#include "engine/core/AssetPaths.h"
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

// A parsed file: its keys, and whether they are newer than the disk.
struct Document {
    Json root = Json::object();
    Stamp stamp;
    bool dirty = false;
};

struct Store {
    std::unordered_map<std::string, Document> documents;  // by full path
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

// Moves a damaged file out of the way so that nothing ever overwrites it.
void MoveAside(const std::filesystem::path& path, const std::string& why) {
    std::filesystem::path aside = path;
    aside += ".corrupt-" + Compact(WallClock::LocalNow());
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) {
        aside = path;
        aside += ".corrupt-" + Compact(WallClock::LocalNow()) + "-" + std::to_string(n);
    }
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        LogError("Save: " + path.string() + " is damaged (" + why +
                 ") and cannot be moved aside: " + ec.message());
        return;
    }
    LogError("Save: " + path.string() + " is damaged (" + why + "); moved to " + aside.string() +
             ", reading it as empty");
}

// The parsed file, read again from disk when it changed there.
Document& Open(const std::filesystem::path& path) {
    Document& doc = TheStore().documents[path.string()];
    Stamp now = StampOf(path);
    if (doc.dirty || now == doc.stamp) return doc;
    doc = Document{};
    if (!now.exists) return doc;
    std::optional<std::string> text = AssetPaths::ReadFile(path);
    if (!text) {
        // Unreadable but maybe intact: leave it alone and keep going with no keys.
        LogError("Save: cannot read " + path.string() + ", using no keys");
        doc.stamp = now;
        return doc;
    }
    Json parsed = Json::parse(*text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        MoveAside(path, parsed.is_discarded() ? "not valid JSON" : "not a JSON object");
        doc.stamp = StampOf(path);
        return doc;
    }
    doc.root = std::move(parsed);
    doc.stamp = now;
    return doc;
}

std::string Serialise(const Json& root) {
    return root.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Writes a changed document now, or leaves it to the open batch.
bool Commit(const std::filesystem::path& path, Document& doc) {
    doc.dirty = true;
    if (TheStore().batchDepth > 0) return true;
    if (!AtomicFile::Write(path, Serialise(doc.root))) return false;
    doc.dirty = false;
    doc.stamp = StampOf(path);
    return true;
}

void FlushBatch() {
    std::vector<AtomicFile::Entry> entries;
    std::vector<Document*> docs;
    for (auto& [path, doc] : TheStore().documents) {
        if (!doc.dirty) continue;
        entries.push_back({path, Serialise(doc.root)});
        docs.push_back(&doc);
    }
    if (entries.empty()) return;
    std::vector<bool> done = AtomicFile::WriteAll(entries);
    for (size_t i = 0; i < docs.size(); ++i) {
        if (!done[i]) continue;
        docs[i]->dirty = false;
        docs[i]->stamp = StampOf(entries[i].path);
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
        LogError("Save: refused file name \"" + std::string(file) + "\"");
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

bool SaveFiles::KeyExists(std::string_view key, std::string_view file) {
    auto path = PathOf(file);
    return path && Open(*path).root.contains(key);
}

std::optional<Json> SaveFiles::LoadJson(std::string_view key, std::string_view file) {
    auto path = PathOf(file);
    if (!path) return std::nullopt;
    const Json& root = Open(*path).root;
    auto it = root.find(key);
    if (it == root.end()) return std::nullopt;
    return *it;
}

bool SaveFiles::SaveJson(std::string_view key, Json value, std::string_view file) {
    auto path = PathOf(file);
    if (!path) return false;
    Document& doc = Open(*path);
    doc.root[std::string(key)] = std::move(value);
    return Commit(*path, doc);
}

bool SaveFiles::DeleteKey(std::string_view key, std::string_view file) {
    auto path = PathOf(file);
    if (!path) return false;
    Document& doc = Open(*path);
    if (!doc.root.contains(key)) return true;
    doc.root.erase(std::string(key));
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
}

}  // namespace engine
