#pragma once
// The total-win milestones reported to the attribution service: when the
// player's total of won boards is exactly 10, 20, 50, 120, 250 or 500, that
// milestone's event goes out. The total counts Relax and Master wins
// (`DataMgr::NormalTotalWins`) and daily wins (`StatisticsMgr::GetDailyWinCount`);
// mode-selection and Endless wins leave it as it is.
//
// The board's win sequence reads `TotalWinCount()` before it counts a win
// and calls `ReportWin` with it once the win is counted: an event goes out
// only when the win raised the total onto a milestone. There is no memory of
// milestones sent, so a total that comes back to a milestone (after a reset
// of the statistics) sends it again.

#include <array>
#include <optional>

#include "game/base/SingletonBase.h"
#include "platform/attribution/InstallAttribution.h"

class AdjustEventHander : public SingletonBase<AdjustEventHander> {
public:
    // The milestones, in the order of their tokens in the services settings.
    static constexpr std::array<int, 6> kMilestones{10, 20, 50, 120, 250, 500};

    // The last event sent; none before the first milestone of the run.
    std::optional<platform::AttributionEvent> adjustEvent;

    // Sends the milestone's event when `TotalWin` is exactly a milestone;
    // any other value does nothing.
    void SentTotalWinMsg(int TotalWin);
    // After a won board: sends the milestone of the total now, only when the
    // total rose above `totalBeforeWin` (the total read before the win was counted).
    void ReportWin(int totalBeforeWin);
    // The total the milestones count: Relax and Master wins plus daily wins.
    static int TotalWinCount();

private:
    friend class SingletonBase<AdjustEventHander>;
    AdjustEventHander() = default;
};
