/*
 * Sends each message to the live captures and then, if its level is high enough, through one
 * spdlog logger to stderr and a rotating file. All of it shares a single LogState guarded by one
 * mutex, which the functions that write or change settings take first. Changing a sink means
 * changing the state's fields and then calling Rebuild, since a logger keeps the sinks it was made
 * with.
 */
#include "engine/core/Log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    LogLevel minLevel = LogLevel::Info;
    std::shared_ptr<spdlog::sinks::stderr_sink_mt> toStderr =
        std::make_shared<spdlog::sinks::stderr_sink_mt>();
    // Null while no log file is in use.
    std::shared_ptr<spdlog::sinks::rotating_file_sink_mt> file;
    bool stderrOn = true;
    std::unique_ptr<spdlog::logger> logger;
    std::vector<LogCapture*> captures;

    LogState() { Rebuild(); }

    // The logger is our own (not in spdlog's registry), remade whenever its
    // sinks change; every line is flushed, so a crash loses none.
    void Rebuild() {
        // Callers hold the mutex, except the constructor, which runs before anyone else can reach
        // the state. With both sinks off the logger has none and writes nothing.
        std::vector<spdlog::sink_ptr> sinks;
        if (stderrOn) sinks.push_back(toStderr);
        if (file) sinks.push_back(file);
        logger = std::make_unique<spdlog::logger>("numgrid", sinks.begin(), sinks.end());
        logger->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
        // The logger lets every level through, so minLevel in Log is the only filter.
        logger->set_level(spdlog::level::trace);
        logger->flush_on(spdlog::level::trace);
    }
};

LogState& State() {
    // Made on first use, so logging works even from other static initializers.
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpdlog(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return spdlog::level::debug;
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

void Log(LogLevel level, std::string_view message) {
    LogState& s = State();
    // The mutex is not recursive: nothing that runs while it is held may call Log.
    std::lock_guard lock(s.mutex);
    // Captures come before the level check, so a Debug line is recorded even when the minimum is
    // Info.
    for (LogCapture* c : s.captures) c->lines_.push_back({level, std::string(message)});
    if (level < s.minLevel || !s.logger) return;
    // Passed as a plain string view, not as a format string, so braces in a message are written as
    // they stand.
    s.logger->log(ToSpdlog(level), spdlog::string_view_t(message.data(), message.size()));
}

std::string LogEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be -61, pass the test for c < 0x20
        // and be escaped.
        auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    // Room for the backslash, the x, two hex digits and the closing NUL: 0x1B
                    // becomes \x1B.
                    char buf[5];
                    std::snprintf(buf, sizeof buf, "\\x%02X", c);
                    out += buf;
                } else {
                    out += ch;
                }
        }
    }
    return out;
}

void SetLogLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().minLevel = level;
}

void SetLogToStderr(bool on) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.stderrOn == on) return;
    s.stderrOn = on;
    s.Rebuild();
}

bool SetLogFile(const std::string& path, std::size_t maxBytes, std::size_t keep) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.file.reset();
    bool ok = true;
    if (!path.empty()) {
        try {
            s.file = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
                path, std::max<std::size_t>(maxBytes, 1), keep);
        } catch (const spdlog::spdlog_ex& e) {
            // Log would lock the mutex this function already holds, so the failure goes straight
            // to stderr, even when SetLogToStderr has turned that off.
            std::fprintf(stderr, "cannot open the log file %s: %s\n", LogEscape(path).c_str(),
                         e.what());
            ok = false;
        }
    }
    // Needed after a failure too: file is null by then, and the old logger would otherwise go on
    // writing to the previous file.
    s.Rebuild();
    return ok;
}

LogCapture::LogCapture() {
    std::lock_guard lock(State().mutex);
    // Log writes through this pointer, so the capture must stay at one address and take itself off
    // the list when it dies.
    State().captures.push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(State().mutex);
    auto& v = State().captures;
    // Removal goes by address, so captures may end in any order.
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

bool LogCapture::Has(std::string_view text) const {
    return Count(text) > 0;
}

bool LogCapture::Contains(std::string_view part) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const Line& l) { return l.text.find(part) != std::string::npos; });
}

int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.text == text; }));
}

}  // namespace engine
