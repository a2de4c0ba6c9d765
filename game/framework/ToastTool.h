#pragma once
// The desktop's stand-in for the phone's toast: a short message on the
// system layer that goes by itself, and a log line. No game flow calls it;
// developers do.

#include <string>

namespace engine {
class SceneObject;
}

namespace Easy::Dev {

class ToastTool {
public:
    // How long the two kinds stay, in seconds (the phone's long and short toasts).
    static constexpr float kLongSeconds = 3.5f;
    static constexpr float kShortSeconds = 2.0f;

    // The long toast, near the bottom of the screen.
    static void Toast(const std::string& msg);
    // The short toast, in the middle of the screen.
    static void CenterToast(const std::string& msg);

private:
    // Logs the message and shows it on the system layer when there is one;
    // returns the toast's object (null without a main canvas).
    static engine::SceneObject* Show(const std::string& msg, float seconds, bool centred);
};

}  // namespace Easy::Dev
