#pragma once
// Opens a web page or the mail composer with the desktop's handler
// (xdg-open). Only https: and mailto: addresses are opened; the address is
// passed as one argument to the handler, never through a shell. A port (or
// a test) puts its own launcher in place.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class UrlOpener {
public:
    // Starts a program with these arguments (the first is the program);
    // false when it could not be started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    // Opens `url` when it is https: or mailto: and free of control
    // characters; false (logged) otherwise or when the handler cannot start.
    static bool Open(std::string_view url);
    // Whether `url` is one the game may open.
    static bool IsAllowed(std::string_view url);
    // A mailto: address with the subject and body percent-encoded.
    static std::string Mailto(std::string_view address, std::string_view subject,
                              std::string_view body);
    // Percent-encodes everything but the unreserved characters.
    static std::string PercentEncode(std::string_view text);

    // Replaces the launcher; null restores xdg-open.
    static void SetLauncher(Launcher launcher);
};

}  // namespace platform
