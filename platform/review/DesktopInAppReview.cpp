/*
 * Stands in for a store's rating flow: each step appends a line to a record file and answers
 * success. Completions run on the caller's thread before the call returns. No lock is held then,
 * so a completion may launch the flow straight from a request's answer.
 */
#include "platform/review/DesktopInAppReview.h"

#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/UserData.h"
#include "engine/core/WallClock.h"

namespace platform {

namespace {

std::mutex currentMutex;
std::unique_ptr<InAppReview> current;

void Record(const char* step) {
    nlohmann::ordered_json line = {
        {"time", engine::WallClock::ToIso(engine::WallClock::LocalNow())}, {"review", step}};
    std::filesystem::path path = engine::UserData::Folder() / DesktopInAppReview::kRecordFile;
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << line.dump() << '\n';
    // Flushing here brings out a failed open or write, which the stream would otherwise keep to
    // itself; the caller still gets its answer.
    if (!out.flush()) engine::LogWarning("review: cannot write " + path.string());
    engine::LogInfo(std::string("review: ") + step + " (the desktop has no store to rate in)");
}

}  // namespace

InAppReview& InAppReview::Current() {
    std::lock_guard lock(currentMutex);
    if (!current) current = std::make_unique<DesktopInAppReview>();
    return *current;
}

void InAppReview::SetCurrent(std::unique_ptr<InAppReview> service) {
    std::lock_guard lock(currentMutex);
    // The old service is destroyed under the lock, so its destructor must not call Current.
    current = std::move(service);
}

void DesktopInAppReview::RequestReviewFlow(std::function<void(const ReviewFlowAnswer&)> done) {
    Record("request");
    if (done) done(ReviewFlowAnswer{0, "desktop"});
}

void DesktopInAppReview::LaunchReviewFlow(const std::string& /*reviewInfo*/,
                                          std::function<void(int errorCode)> done) {
    Record("launch");
    if (done) done(0);
}

}  // namespace platform
