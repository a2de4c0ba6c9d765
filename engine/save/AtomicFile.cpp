/*
 * Write and WriteAll share the same steps, and an entry is renamed only after its own temporary
 * file was written, synced and closed without error. The helpers leave the reason for a failure in
 * `why`, and the public methods pass it to the caller or the log. Both read the crash flag between
 * sync and rename. RemoveStaleTemps stands apart and clears what a run that died between those
 * steps left behind.
 */
#include "engine/save/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>
#include <thread>

#include "engine/core/Log.h"

namespace engine {
namespace {

bool crashBeforeRename = false;

std::string Why() {
    return std::strerror(errno);
}

// Writes and syncs the temporary file of `path`; false, with `why` set, on any failure.
bool WriteTemp(const std::filesystem::path& temp, std::string_view bytes, std::string& why) {
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = "cannot create " + temp.string() + ": " + Why();
        return false;
    }
    // Builds the message before close and unlink, because either call may overwrite the errno that
    // Why reads.
    auto fail = [&](const char* step) {
        why = std::string("cannot ") + step + " " + temp.string() + ": " + Why();
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    };
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        // A write may take only part of the bytes: with 10 left and 4 taken, `p` moves on by 4 and
        // the loop asks for the other 6. An interrupted call is repeated; a result of 0 counts as
        // failure, so the loop cannot spin forever.
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return fail("write");
        p += n;
        left -= static_cast<size_t>(n);
    }
    // Must come before the rename, or a power cut could leave the new name pointing at content
    // that never reached the disk.
    if (::fsync(fd) != 0) return fail("sync");
    // Does not go through `fail`, which would close the descriptor a second time.
    if (::close(fd) != 0) {
        why = "cannot close " + temp.string() + ": " + Why();
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

bool Rename(const std::filesystem::path& temp, const std::filesystem::path& path,
            std::string& why) {
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        why = "cannot replace " + path.string() + ": " + Why();
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

// Hands a failure to the caller, or logs it when the caller did not ask.
void Report(const std::string& why, std::string* error) {
    if (error)
        *error = why;
    else
        LogError("Save: " + why);
}

// Makes the renames in a folder durable. A failure is logged but the files
// are already in place, so the write still counts.
void SyncFolder(const std::filesystem::path& folder) {
    // A bare name such as "a.json" has an empty parent path, which open would reject, so the
    // current folder stands in.
    std::filesystem::path dir = folder.empty() ? std::filesystem::path(".") : folder;
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        LogWarning("Save: cannot open folder " + dir.string() + ": " + Why());
        return;
    }
    if (::fsync(fd) != 0) LogWarning("Save: cannot sync folder " + dir.string() + ": " + Why());
    ::close(fd);
}

}  // namespace

std::filesystem::path AtomicFile::TempFor(const std::filesystem::path& path) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    return temp;
}

int AtomicFile::RemoveStaleTemps(const std::filesystem::path& folder, std::chrono::seconds minAge) {
    namespace fs = std::filesystem;
    constexpr std::string_view kSuffix = ".json.tmp";
    int removed = 0;
    std::error_code ec;
    auto now = fs::file_time_type::clock::now();
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        // The size test keeps the subtraction from wrapping below zero and skips a file named just
        // ".json.tmp". For "a.json.tmp", 10 characters against 9, the comparison starts at index
        // 1.
        if (name.size() <= kSuffix.size() ||
            name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0)
            continue;
        std::error_code fileEc;
        // is_regular_file follows links, so a link to a regular file needs the second test to be
        // left alone.
        if (!it->is_regular_file(fileEc) || it->is_symlink(fileEc)) continue;
        auto written = it->last_write_time(fileEc);
        // With the default of 60 seconds, a file 59 seconds old stays; one dated in the future has
        // a negative age and stays too.
        if (fileEc || now - written < minAge) continue;
        if (fs::remove(it->path(), fileEc)) ++removed;
    }
    if (removed > 0)
        LogInfo("Save: removed " + std::to_string(removed) + " temporary file" +
                (removed == 1 ? "" : "s") + " left by interrupted saves");
    return removed;
}

void AtomicFile::SetCrashBeforeRenameForTests(bool crash) {
    crashBeforeRename = crash;
}

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes,
                       std::string* error) {
    std::filesystem::path temp = TempFor(path);
    std::string why;
    if (!WriteTemp(temp, bytes, why)) {
        Report(why, error);
        return false;
    }
    // Leaves the temporary file in place and `error` untouched, so a caller can tell this from a
    // real failure by the empty reason.
    if (crashBeforeRename) return false;
    if (!Rename(temp, path, why)) {
        Report(why, error);
        return false;
    }
    SyncFolder(path.parent_path());
    return true;
}

std::vector<bool> AtomicFile::WriteAll(const std::vector<Entry>& entries,
                                       std::vector<std::string>* errors) {
    // The files are written and synced side by side: the file system then
    // commits them together, which costs little more than syncing one.
    std::vector<char> written(entries.size(), 0);
    std::vector<std::string> why(entries.size());
    {
        // The closing brace of this block joins the threads, so `written` and `why` are complete
        // before they are read below. Entry 0 runs on the calling thread, so a single entry starts
        // no thread.
        std::vector<std::jthread> writers;
        for (size_t i = 1; i < entries.size(); ++i)
            writers.emplace_back([&, i] {
                written[i] = WriteTemp(TempFor(entries[i].path), entries[i].bytes, why[i]);
            });
        if (!entries.empty())
            written[0] = WriteTemp(TempFor(entries[0].path), entries[0].bytes, why[0]);
    }
    std::vector<bool> done(written.begin(), written.end());
    if (crashBeforeRename) {
        if (errors) *errors = std::vector<std::string>(entries.size());
        return std::vector<bool>(entries.size(), false);
    }
    std::set<std::filesystem::path> folders;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!done[i]) continue;
        // One failed rename does not stop the others; entries succeed or fail one by one, not as a
        // group.
        done[i] = Rename(TempFor(entries[i].path), entries[i].path, why[i]);
        if (done[i]) folders.insert(entries[i].path.parent_path());
    }
    for (const auto& folder : folders) SyncFolder(folder);
    if (errors)
        *errors = std::move(why);
    else
        for (size_t i = 0; i < entries.size(); ++i)
            if (!done[i] && !why[i].empty()) LogError("Save: " + why[i]);
    return done;
}

}  // namespace engine
