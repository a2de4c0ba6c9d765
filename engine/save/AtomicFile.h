#pragma once
// Replacing a file so that a crash at any moment leaves either the old bytes
// or the new ones on disk, never a half-written file: the bytes go to a
// temporary file in the same folder, are synced, and renamed over the target.

#include <chrono>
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

    // Replaces one file and syncs its folder. False when any step fails; the
    // old file is then untouched. Why it failed goes to `error` when given,
    // else to the log.
    static bool Write(const std::filesystem::path& path, std::string_view bytes,
                      std::string* error = nullptr);

    // Replaces several files: every temporary file is written and synced
    // first, then each is renamed, then each folder is synced once. Answers
    // for each entry whether it reached its place; why each failed goes to
    // `errors` (one per entry, empty for those written) when given, else to
    // the log.
    static std::vector<bool> WriteAll(const std::vector<Entry>& entries,
                                      std::vector<std::string>* errors = nullptr);

    // The temporary file used for `path`: its name + ".tmp" ("Normal.json.tmp").
    // A leftover of a crash is harmless: the next write of the same file
    // truncates it, and RemoveStaleTemps clears it away.
    static std::filesystem::path TempFor(const std::filesystem::path& path);

    // Removes the temporaries that interrupted writes of our JSON files left
    // in `folder` (files named "<name>.json.tmp"; nothing else is touched)
    // once they are older than `minAge`: a younger one may belong to a write
    // in progress. Answers how many it removed (logged when any).
    static int RemoveStaleTemps(const std::filesystem::path& folder,
                                std::chrono::seconds minAge = std::chrono::seconds(60));

    // Test seam: while set, writes stop after the temporary file is synced and
    // before the rename, as if the program died there, and report failure.
    static void SetCrashBeforeRenameForTests(bool crash);
};

}  // namespace engine
