/*
 * Checks an address and passes it to xdg-open as one argument, or gives the same argument list to
 * a launcher if one is set. PercentEncode and Mailto build addresses that Open can take. A true
 * result from Spawn means that the program started, not that the address was shown.
 */
#include "platform/device/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"

extern char** environ;

namespace platform {

namespace {

std::mutex launcherMutex;
UrlOpener::Launcher launcher;

// Only the text is lowered, so the prefix must be given in lower case.
bool HasPrefixNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// Starts the program without a shell and reaps it when it ends.
bool Spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    // These pointers borrow from args, which outlives the spawn call.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // Searches PATH for the program and returns an error number, zero meaning success.
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    // Someone must wait for the child or it stays a zombie; a detached thread does so while the
    // caller goes on at once.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace

bool UrlOpener::IsAllowed(std::string_view url) {
    // Unsigned matters: as signed char, bytes from 0x80 up would be negative and refused as
    // control characters.
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f) return false;
    bool https = HasPrefixNoCase(url, "https://") && url.size() > 8;
    bool mailto = HasPrefixNoCase(url, "mailto:") && url.size() > 7;
    return https || mailto;
}

bool UrlOpener::Open(std::string_view url) {
    if (!IsAllowed(url)) {
        engine::LogWarning("refused to open an address that is not https: or mailto:");
        return false;
    }
    Launcher launch;
    {
        std::lock_guard lock(launcherMutex);
        // The copy lets the launcher run unlocked, so it may call SetLauncher itself.
        launch = launcher;
    }
    std::vector<std::string> argv{"xdg-open", std::string(url)};
    bool started = launch ? launch(argv) : Spawn(argv);
    if (!started) engine::LogWarning("could not start xdg-open");
    return started;
}

std::string UrlOpener::PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High four bits first: '/' is 0x2F, giving 2 and 15, so "%2F". UTF-8 text is encoded
            // byte by byte.
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string UrlOpener::Mailto(std::string_view address, std::string_view subject,
                              std::string_view body) {
    std::string url = "mailto:";
    // The address keeps its @; everything else that is not plain is encoded.
    for (char c : address) url += c == '@' ? std::string("@") : PercentEncode(std::string(1, c));
    // Encoding keeps the fields apart: the subject "A&B" becomes "A%26B" and cannot begin a new
    // field.
    url += "?subject=" + PercentEncode(subject);
    url += "&body=" + PercentEncode(body);
    return url;
}

void UrlOpener::SetLauncher(Launcher l) {
    std::lock_guard lock(launcherMutex);
    launcher = std::move(l);
}

}  // namespace platform
