#pragma once
// Where this install came from, as the game reports it: the attribution
// service's network (unless organic) and campaign, overruled by two remote
// flags that mark installs bought through search advertising. Start-up
// (`AttributionUtility`) runs `intitializeAsync` once and then reports the
// result; the asynchronous steps are routines that wait for the services'
// calls frame by frame, so `platform` and `campaignName` are only written on
// the game thread.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "game/services/ServiceCall.h"

class AttributionStatus {
public:
    // The remote flags: the install came from search advertising, counted as
    // a buyer ("fromIAPAD") or as an advertising viewer ("fromIAAAD").
    static constexpr std::string_view kFromIAPAD = "fromIAPAD";
    static constexpr std::string_view kFromIAAAD = "fromIAAAD";

    // The default platform, and the network name that is not taken over.
    static constexpr std::string_view organicName = "Organic";
    // The platform the remote flags set.
    static constexpr std::string_view googleadsName = "Google Ads";
    // The offer-wall networks, in lower case.
    static constexpr std::array<std::string_view, 5> offerwallPlatform{
        "tapjoy", "mistplay", "playio", "taurusx", "tyrads"};

    // The install platform: the attribution network, or "Google Ads".
    std::string platform{organicName};
    // The attribution's campaign name.
    std::string campaignName;
    // Called once when the remote configuration has been fetched and activated.
    std::function<void()> updateCallback;

    // The remote defaults, both flags false, set before the first fetch.
    static std::map<std::string, std::string> RemoteDefaults();

    // Sets the remote defaults, waits for them, then runs UpdateAttributioDataAsync.
    engine::Routine intitializeAsync();
    // Keeps `callback`, takes the attribution's network and campaign unless
    // the install is organic, then runs UpdateFirebaseDataAsync.
    engine::Routine UpdateAttributioDataAsync(std::function<void()> callback);
    // Fetches the remote configuration (never from a cache) and runs FetchComplete.
    engine::Routine UpdateFirebaseDataAsync();
    // After a fetch: on success activates the values, applies the flags to
    // `platform` and calls `updateCallback`; logs and stops otherwise.
    engine::Routine FetchComplete(std::shared_ptr<ServiceCall<bool>> fetch);

    // The platform, lower-cased, is an offer-wall network.
    bool isOfferWallUser() const;
    // "fromIAPAD", or a campaign containing " IAP".
    bool isIAPUser() const;
    // "fromIAAAD", or any campaign at all.
    bool isIAAUser() const;
    std::string getPlatform() const { return platform; }
    // Logs "platform : ..., iaa: ..., iap: ..., offerwall: ...".
    void printStatus() const;

    // A remote flag in effect: true or false exactly as the service sends
    // them; anything else (or no value) is false, logged.
    static bool RemoteFlag(std::string_view key);
    // "true" and "false" only; none for any other text.
    static std::optional<bool> ParseFlag(std::string_view text);
    // ASCII letters lowered, whatever the program's locale; other bytes kept.
    static std::string LowerAscii(std::string_view text);
};
