#pragma once
// The phone's in-app review: the game asks for a review flow, then launches
// it; the store shows its own rating sheet. On the desktop
// `DesktopInAppReview` records and logs the request instead. A port (or a
// test) supplies its own through `SetCurrent`.

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

// The answer to a request for a review flow.
struct ReviewFlowAnswer {
    int errorCode = 0;                      // 0: no error
    std::optional<std::string> reviewInfo;  // what a launch needs; none when the store gave nothing
};

class InAppReview {
public:
    virtual ~InAppReview() = default;

    // Asks for a review flow; `done` is called once, on any thread.
    virtual void RequestReviewFlow(std::function<void(const ReviewFlowAnswer&)> done) = 0;
    // Launches the flow a request gave; `done` gets the error code (0 when
    // the flow ran), once, on any thread.
    virtual void LaunchReviewFlow(const std::string& reviewInfo,
                                  std::function<void(int errorCode)> done) = 0;

    // The service in use: the desktop one unless another was set.
    static InAppReview& Current();
    // Puts another service in place; null restores a fresh desktop one.
    static void SetCurrent(std::unique_ptr<InAppReview> service);
};

}  // namespace platform
