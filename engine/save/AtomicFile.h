#pragma once
// Replacing a file so that a crash at any moment leaves either the old bytes
// or the new ones on disk, never a half-written file: the bytes go to a
// temporary file in the same folder, are synced, and renamed over the target.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AtomicFile {
public:
    // One file to replace and its new content.
    struct Entry {
        std::filesystem::path path;
        std::string bytes;
    };

    // Replaces one file and syncs its folder. False (logged) when any step fails;
    // the old file is then untouched.
    static bool Write(const std::filesystem::path& path, std::string_view bytes);

    // Replaces several files: every temporary file is written and synced
    // first, then each is renamed, then each folder is synced once. Answers
    // for each entry whether it reached its place.
    static std::vector<bool> WriteAll(const std::vector<Entry>& entries);

    // The temporary file used for `path` (a leftover of a crash is harmless:
    // the next write of the same file truncates it).
    static std::filesystem::path TempFor(const std::filesystem::path& path);

    // Test seam: while set, writes stop after the temporary file is synced and
    // before the rename, as if the program died there, and report failure.
    static void SetCrashBeforeRenameForTests(bool crash);
};

}  // namespace engine
