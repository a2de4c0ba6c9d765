/*
 * Answers attribution from a local JSON file and appends tracked events to another. Start reads
 * the answer, stores it under mutex_ and then calls the callback on the caller's own thread.
 * Attribution() hands out a copy of what Start stored. The installed service has a separate mutex
 * of its own.
 */
#include "platform/attribution/DesktopAttribution.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/UserData.h"
#include "engine/core/WallClock.h"

namespace platform {

namespace {

std::mutex currentMutex;
std::unique_ptr<AttributionService> current;

// A missing key and a value of another type both give empty text, so {"network": 5} reads as no
// network instead of throwing.
std::string Field(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

AttributionService& AttributionService::Current() {
    std::lock_guard lock(currentMutex);
    if (!current) current = std::make_unique<DesktopAttribution>();
    return *current;
}

void AttributionService::SetCurrent(std::unique_ptr<AttributionService> service) {
    std::lock_guard lock(currentMutex);
    current = std::move(service);
}

InstallAttribution DesktopAttribution::ReadAnswer() {
    InstallAttribution organic;
    organic.network = "Organic";
    std::filesystem::path path = engine::UserData::Folder() / kAnswerFile;
    std::ifstream in(path, std::ios::binary);
    // Having no file is the ordinary case, so it is not logged.
    if (!in) return organic;
    std::stringstream text;
    text << in.rdbuf();
    // The false turns parse exceptions off. Broken text then gives a discarded value, which is no
    // object and takes the same branch as a valid array.
    nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    if (!j.is_object()) {
        engine::LogWarning(std::string("attribution: ") + kAnswerFile +
                           " is not a JSON object; the install counts as organic");
        return organic;
    }
    // Starts blank, not from the organic answer: an object without "network" reports an empty
    // network.
    InstallAttribution a;
    a.adid = Field(j, "adid");
    a.network = Field(j, "network");
    a.adgroup = Field(j, "adgroup");
    a.campaign = Field(j, "campaign");
    a.creative = Field(j, "creative");
    a.clickLabel = Field(j, "clickLabel");
    a.trackerName = Field(j, "trackerName");
    a.trackerToken = Field(j, "trackerToken");
    a.costType = Field(j, "costType");
    // Only a JSON number counts, so "1.5" in quotes leaves the cost unset, while 0 is kept as a
    // known cost.
    if (auto it = j.find("costAmount"); it != j.end() && it->is_number())
        a.costAmount = it->get<double>();
    a.costCurrency = Field(j, "costCurrency");
    a.fbInstallReferrer = Field(j, "fbInstallReferrer");
    return a;
}

void DesktopAttribution::Start(const std::string& /*appToken*/, const std::string& /*environment*/,
                               ChangedCallback changed) {
    InstallAttribution a = ReadAnswer();
    {
        std::lock_guard lock(mutex_);
        attribution_ = a;
    }
    engine::LogInfo("attribution: the desktop reports the network \"" + a.network + "\"");
    // Called after the lock is released, so the callback may call Attribution() and already finds
    // this answer there.
    if (changed) changed(a);
}

std::optional<InstallAttribution> DesktopAttribution::Attribution() const {
    std::lock_guard lock(mutex_);
    return attribution_;
}

void DesktopAttribution::TrackEvent(const AttributionEvent& event) {
    nlohmann::ordered_json line = {
        {"time", engine::WallClock::ToIso(engine::WallClock::LocalNow())}, {"event", event.label}};
    std::filesystem::path path = engine::UserData::Folder() / kRecordFile;
    {
        // Held through opening, writing and flushing, so two threads cannot mix their lines.
        std::lock_guard lock(mutex_);
        std::ofstream out(path, std::ios::app | std::ios::binary);
        out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        // A failed write is only logged; the caller is not told.
        if (!out.flush()) engine::LogWarning("attribution: cannot write " + path.string());
    }
    engine::LogInfo("attribution event " + event.label);
}

}  // namespace platform
