#pragma once
// The desktop analytics service: every event becomes one JSON line in
// "analytics.jsonl" in the user data folder, and one line of the debug log,
// so a run can be checked for what a phone would have sent.

#include <filesystem>
#include <mutex>
#include <thread>

#include "platform/analytics/AnalyticsService.h"

namespace platform {

class DesktopAnalytics : public AnalyticsService {
public:
    // Records into `file`; empty means "analytics.jsonl" in the user data folder.
    explicit DesktopAnalytics(std::filesystem::path file = {});
    ~DesktopAnalytics() override;

    // Available when the record file can be opened for appending; answers
    // on a thread of its own, as a phone's service does.
    void CheckDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    void LogEvent(const std::string& name,
                  const std::vector<AnalyticsParameter>& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;

    // The file the events go to.
    std::filesystem::path File() const;

private:
    // Appends one line to the record file; false when it cannot be written.
    bool Append(const std::string& line);

    mutable std::mutex mutex_;
    std::filesystem::path file_;
    std::thread checker_;
};

}  // namespace platform
