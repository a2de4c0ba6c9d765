/*
 * Sends an attribution event when a win count is listed in winLimit, and otherwise does nothing.
 */
#include "game/services/AdjustEventTracker.h"

#include <iterator>
#include <string>

#include "platform/attribution/AttributionService.h"
#include "platform/config/ServiceSettings.h"

void AdjustEventTracker::LogWinCount(int count) {
    auto it = winLimit.find(count);
    if (it == winLimit.end()) return;
    // The position in winLimit picks the token, so winCountTokens must follow that container's
    // iteration order.
    size_t index = static_cast<size_t>(std::distance(winLimit.begin(), it));
    platform::AttributionService::Current().TrackEvent(
        {std::string(platform::ServiceSettings::Get().winCountTokens[index]),
         "win_count_" + std::to_string(count)});
}
