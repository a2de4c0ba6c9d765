/*
 * Works out the install platform and campaign in one chain of routines: remote defaults,
 * attribution data, a fetch, then activation, after which the remote flags may replace the
 * platform. Each step awaits the next, so the routine started first ends only when the chain has
 * ended. The classification queries read the resulting fields and ask the remote flags anew at
 * each call, so their answers are settled only once the chain is over.
 */
#include "game/services/AttributionStatus.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "platform/attribution/AttributionService.h"
#include "platform/remoteconfig/RemoteConfig.h"

namespace {

const char* YesNo(bool v) {
    return v ? "True" : "False";
}

}  // namespace

std::map<std::string, std::string> AttributionStatus::RemoteDefaults() {
    return {{std::string(kFromIAPAD), "false"}, {std::string(kFromIAAAD), "false"}};
}

std::string AttributionStatus::LowerAscii(std::string_view text) {
    std::string out(text);
    // Only 'A' to 'Z' move: 'T' is 84, and 84 - 65 + 97 gives 116, 't'.
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::optional<bool> AttributionStatus::ParseFlag(std::string_view text) {
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

bool AttributionStatus::RemoteFlag(std::string_view key) {
    std::optional<std::string> value = platform::RemoteConfig::Current().Value(std::string(key));
    if (!value) {
        engine::LogWarning("remote configuration has no value for " + std::string(key));
        return false;
    }
    // The match is exact, so "True" or "1" counts as unreadable and ends as false with a warning.
    std::optional<bool> flag = ParseFlag(*value);
    if (!flag) {
        engine::LogWarning("remote configuration: " + std::string(key) + " is \"" + *value +
                           "\", not true or false; taken as false");
        return false;
    }
    return *flag;
}

engine::Routine AttributionStatus::intitializeAsync() {
    auto defaults = ServiceCall<bool>::Make();
    platform::RemoteConfig::Current().SetDefaultsAsync(RemoteDefaults(), defaults->Completer());
    co_await defaults->Wait();
    co_await UpdateAttributioDataAsync(nullptr);
}

engine::Routine AttributionStatus::UpdateAttributioDataAsync(std::function<void()> callback) {
    updateCallback = std::move(callback);
    std::optional<platform::InstallAttribution> attribution =
        platform::AttributionService::Current().Attribution();
    // An attribution that names no network says nothing about the install: it stays organic.
    if (attribution && !attribution->network.empty() && attribution->network != organicName) {
        platform = attribution->network;
        campaignName = attribution->campaign;
    }
    co_await UpdateFirebaseDataAsync();
}

engine::Routine AttributionStatus::UpdateFirebaseDataAsync() {
    engine::LogInfo("Fetching data...");
    auto fetch = ServiceCall<bool>::Make();
    platform::RemoteConfig::Current().FetchAsync(std::chrono::seconds(0), fetch->Completer());
    // Only the end of the call is awaited; whether it succeeded is read from the fetch information
    // in FetchComplete.
    co_await fetch->Wait();
    co_await FetchComplete(fetch);
}

engine::Routine AttributionStatus::FetchComplete(std::shared_ptr<ServiceCall<bool>> fetch) {
    // This exit and the next leave `platform` as the attribution set it and keep `updateCallback`
    // stored, uncalled.
    if (!fetch || !fetch->IsCompleted()) {
        engine::LogError("Retrieval hasn't finished.");
        co_return;
    }
    platform::RemoteConfig& remote = platform::RemoteConfig::Current();
    platform::FetchInfo info = remote.Info();
    if (info.lastFetchStatus != platform::FetchStatus::Success) {
        engine::LogError("FetchComplete was unsuccessful\nLastFetchStatus: " +
                         std::string(platform::FetchStatusName(info.lastFetchStatus)));
        co_return;
    }
    auto activate = ServiceCall<bool>::Make();
    remote.ActivateAsync(activate->Completer());
    // The flags are read after activation has ended, so that they reflect the values just fetched.
    co_await activate->Wait();
    // Either flag replaces even an offer-wall network; with both false the attribution's platform
    // stays.
    if (RemoteFlag(kFromIAPAD))
        platform = googleadsName;
    else if (RemoteFlag(kFromIAAAD))
        platform = googleadsName;
    engine::LogInfo("Remote data loaded and ready for use. Last fetch time " +
                    engine::WallClock::ToIso(info.fetchTime) + ".");
    if (updateCallback) {
        // The callback is moved out and the field cleared before the call, so a callback that
        // stores a new one does not have it wiped afterwards.
        std::function<void()> callback = std::move(updateCallback);
        updateCallback = nullptr;
        callback();
    }
}

bool AttributionStatus::isOfferWallUser() const {
    std::string lower = LowerAscii(platform);
    return std::find(offerwallPlatform.begin(), offerwallPlatform.end(), lower) !=
           offerwallPlatform.end();
}

bool AttributionStatus::isIAPUser() const {
    // The leading space and the capitals count: "Spring IAP" matches, "IAP Spring" and "Spring
    // iap" do not.
    return RemoteFlag(kFromIAPAD) || campaignName.find(" IAP") != std::string::npos;
}

bool AttributionStatus::isIAAUser() const {
    // The campaign is copied only together with a non-organic network, so an organic install
    // depends on the flag alone.
    return RemoteFlag(kFromIAAAD) || !campaignName.empty();
}

void AttributionStatus::printStatus() const {
    engine::LogInfo("platform : " + platform + ", iaa: " + YesNo(isIAAUser()) +
                    ", iap: " + YesNo(isIAPUser()) + ", offerwall: " + YesNo(isOfferWallUser()));
}
