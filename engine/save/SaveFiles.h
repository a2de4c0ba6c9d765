#pragma once
// The player's save files: typed values under string keys in named JSON files
// ("Normal.json", "Daily.json", ...) in the user data folder.
//
// Every write replaces its file atomically, so a crash leaves the old or the
// new file, never a torn one. A file that cannot be parsed is renamed aside
// (name + ".corrupt-" + time), logged, and read as a file without keys; it is
// never overwritten in place; so is one nested deeper than kJsonMaxDepth. A
// file that parses but held values a loader had to drop (a wrong type, a
// number out of range) is copied aside the same way before the first write
// replaces it (see NoteDroppedValues). Inside a `SaveFiles::Batch` writes
// collect in memory and each changed file is written once when the batch
// closes. Temporary files that interrupted saves left in the folder are
// removed the first time the folder is used. A write that fails keeps its
// changes in memory; the first failure of a spell is logged (once, however
// many files and saves fail after it), and the first write that succeeds
// afterwards writes every change still waiting.
//
// Game thread only.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/save/JsonRecord.h"

namespace engine {

class SaveFiles {
public:
    using Json = nlohmann::json;

    // Holds writes back while it lives; the outermost batch writes every file
    // that changed, each once. Batches nest.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

    // True when the file is on disk (or waits to be written by an open batch).
    static bool FileExists(std::string_view file);
    // Reads a file now: true when it exists and parses. A damaged file is
    // moved aside by this very check, so it answers false for it.
    static bool FileIsSound(std::string_view file);
    // True when the file holds `key`.
    static bool KeyExists(std::string_view key, std::string_view file);

    // The value stored under `key`, or nothing when the key is absent.
    static std::optional<Json> LoadJson(std::string_view key, std::string_view file);

    // The value under `key` as a T (read by ReadValue, so numbers are
    // checked); `fallback` when the key is absent, or when it holds something
    // that is not a T: that is logged and the file noted (NoteDroppedValues).
    template <typename T>
    static T Load(std::string_view key, std::string_view file, T fallback) {
        std::optional<Json> j = LoadJson(key, file);
        if (!j) return fallback;
        T value = fallback;
        if (ReadValue(*j, value)) return value;
        LogWarning("Save: " + LogEscape(key) + " in " + LogEscape(file) +
                   " cannot be read: it holds " + Describe(*j));
        NoteDroppedValues(file);
        return fallback;
    }

    // Tells the store that a loader dropped values of `file` it could not use
    // (Load does this itself; a loader that reads records with ReadField
    // calls it when a field was refused). Before the next write replaces the
    // file, its bytes are copied aside as name + ".corrupt-" + time, once,
    // and logged, so nothing the player had is lost without a trace.
    static void NoteDroppedValues(std::string_view file);

    // A stored value in a few words for a log line: its JSON text, cut short
    // and escaped.
    static std::string Describe(const Json& value);

    // Stores `value` under `key`, keeping the file's other keys. False when
    // the file could not be written (the value stays in memory and goes out
    // with the next write that succeeds).
    static bool SaveJson(std::string_view key, Json value, std::string_view file);
    template <typename T>
    static bool Save(std::string_view key, const T& value, std::string_view file) {
        return SaveJson(key, Json(value), file);
    }

    // Stores a value given as its JSON text, which must be one JSON value as
    // the JSON writer makes it (debug builds refuse and log anything else).
    // Callers that keep the text of large, mostly unchanged values use this
    // so a save does not rebuild them.
    static bool SaveText(std::string_view key, std::string text, std::string_view file);

    // Removes one key from a file (no effect when it is absent).
    static bool DeleteKey(std::string_view key, std::string_view file);
    // Removes a whole file; true when it is gone afterwards.
    static bool DeleteFile(std::string_view file);

    // Where a file lives: the user data folder + its name. File names are
    // plain names; one with a folder part, "..", or a NUL is refused (logged).
    static std::optional<std::filesystem::path> PathOf(std::string_view file);

    // True when some change has not reached its file (a failed write).
    static bool HasUnsavedChanges();

    // Forgets what was read, so the next read comes from disk as in a fresh
    // run (tests that simulate a restart).
    static void ForgetCache();
};

}  // namespace engine
