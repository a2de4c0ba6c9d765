#pragma once
// The desktop's attribution service. The install is organic unless a
// developer writes "Attribution.json" in the user data folder with the
// fields the service would report (for example {"network": "Tapjoy",
// "campaign": "Spring IAP"}). Tracked events become one JSON line each in
// "attribution.jsonl" there, and one log line; tokens are written nowhere.

#include <filesystem>
#include <mutex>

#include "platform/attribution/AttributionService.h"

namespace platform {

class DesktopAttribution : public AttributionService {
public:
    // The developer's answer and the record, in the user data folder.
    static constexpr const char* kAnswerFile = "Attribution.json";
    static constexpr const char* kRecordFile = "attribution.jsonl";

    // Reads the answer and reports it once to `changed`, at once.
    void Start(const std::string& appToken, const std::string& environment,
               ChangedCallback changed) override;
    // The answer read at the start; none before it.
    std::optional<InstallAttribution> Attribution() const override;
    // Records the event's label and time.
    void TrackEvent(const AttributionEvent& event) override;

    // The developer's answer now: the file's fields, or an organic install
    // when there is no file (a damaged one is logged and read as none).
    static InstallAttribution ReadAnswer();

private:
    mutable std::mutex mutex_;
    std::optional<InstallAttribution> attribution_;
};

}  // namespace platform
