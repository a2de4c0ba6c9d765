#pragma once
// The engine's log: one line per message, each with its time and level, to
// stderr and to a log file in the user data folder that rotates (a few files
// of about a megabyte, the oldest dropped). Writing goes through spdlog; this
// is the face the game sees. Tests capture the lines, since many behaviours
// are known by the exact text they log.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// Writes one message at a level. Messages below the minimum level are dropped.
void Log(LogLevel level, std::string_view message);
inline void LogDebug(std::string_view m) {
    Log(LogLevel::Debug, m);
}
inline void LogInfo(std::string_view m) {
    Log(LogLevel::Info, m);
}
inline void LogWarning(std::string_view m) {
    Log(LogLevel::Warning, m);
}
inline void LogError(std::string_view m) {
    Log(LogLevel::Error, m);
}

// `text` made safe for one log line: control characters (a NUL, a line feed,
// an escape), DEL and backslashes become C-style escapes ("\n", "\x00",
// "\\"), so a file name from outside can neither split a line nor hide in one.
// Everything else, UTF-8 included, stays as it is.
std::string LogEscape(std::string_view text);

// The lowest level that is written to stderr and the file (Info by default;
// captures see every level).
void SetLogLevel(LogLevel level);

// How big the log file grows before it is rotated, and how many older files
// are kept beside it (numgrid.1.log, numgrid.2.log, ...).
inline constexpr std::size_t kLogFileBytes = 1024 * 1024;
inline constexpr std::size_t kLogFilesKept = 3;

// Sends the log to a file as well (appending, rotated as above); an empty
// path stops it. False (said on stderr) when the file cannot be opened.
bool SetLogFile(const std::string& path, std::size_t maxBytes = kLogFileBytes,
                std::size_t keep = kLogFilesKept);

// Silences stderr (the test runner does, so only failures print).
void SetLogToStderr(bool on);

// Records every message written while it lives. Captures nest; each sees all.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return lines_; }
    // True when some message equals `text` exactly.
    bool Has(std::string_view text) const;
    // True when some message contains `part`.
    bool Contains(std::string_view part) const;
    // How many messages equal `text` exactly.
    int Count(std::string_view text) const;
    void Clear() { lines_.clear(); }

private:
    friend void Log(LogLevel, std::string_view);
    std::vector<Line> lines_;
};

}  // namespace engine
