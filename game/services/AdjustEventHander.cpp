/*
 * Compares a win total with the milestone table and sends the event whose token has the same
 * index.
 */
#include "game/services/AdjustEventHander.h"

#include <numeric>
#include <string>

#include "game/data/DataMgr.h"
#include "game/data/StatisticsMgr.h"
#include "platform/attribution/AttributionService.h"
#include "platform/config/ServiceSettings.h"

void AdjustEventHander::SentTotalWinMsg(int TotalWin) {
    for (size_t i = 0; i < kMilestones.size(); ++i) {
        if (kMilestones[i] != TotalWin) continue;
        adjustEvent = platform::AttributionEvent{
            std::string(platform::ServiceSettings::Get().totalWinTokens[i]),
            "total_win_" + std::to_string(TotalWin)};
        platform::AttributionService::Current().TrackEvent(*adjustEvent);
        return;
    }
}

void AdjustEventHander::ReportWin(int totalBeforeWin) {
    int total = TotalWinCount();
    // A win that raises the total from 9 to 10 sends the event for 10; a later Endless win leaves
    // it at 10, and since 10 is not above 10 nothing is sent twice.
    if (total > totalBeforeWin) SentTotalWinMsg(total);
}

int AdjustEventHander::TotalWinCount() {
    const auto& wins = DataMgr::Instance().NormalTotalWins;
    return std::accumulate(wins.begin(), wins.end(), 0) +
           StatisticsMgr::Instance().GetDailyWinCount();
}
