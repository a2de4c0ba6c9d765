#pragma once
// The desktop's in-app review: there is no store to rate in, so each request
// and launch is written as one JSON line to "review.jsonl" in the user data
// folder and to the log, and answered at once as a phone answers when the
// rating sheet was shown.

#include "platform/review/InAppReview.h"

namespace platform {

class DesktopInAppReview : public InAppReview {
public:
    static constexpr const char* kRecordFile = "review.jsonl";

    void RequestReviewFlow(std::function<void(const ReviewFlowAnswer&)> done) override;
    void LaunchReviewFlow(const std::string& reviewInfo,
                          std::function<void(int errorCode)> done) override;
};

}  // namespace platform
