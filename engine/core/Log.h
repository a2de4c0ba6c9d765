#pragma once
// The engine's log: one line per message, to stderr and to a log file in the
// user data folder. Tests capture the lines, since many behaviours are known
// by the exact text they log.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// Writes one message at a level. Messages below the minimum level are dropped.
void Log(LogLevel level, std::string_view message);
inline void LogDebug(std::string_view m) { Log(LogLevel::Debug, m); }
inline void LogInfo(std::string_view m) { Log(LogLevel::Info, m); }
inline void LogWarning(std::string_view m) { Log(LogLevel::Warning, m); }
inline void LogError(std::string_view m) { Log(LogLevel::Error, m); }

// The lowest level that is written to stderr and the file (Info by default;
// captures see every level).
void SetLogLevel(LogLevel level);

// Sends the log to a file as well (appending); an empty path stops it.
void SetLogFile(const std::string& path);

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
