/*
 * Picks the lit or unlit cup picture for one calendar month and gives it the shared trophy size,
 * taking the won months from DailyMgr and the sprites from DailyPanel.
 */
#include "game/menus/TrophyItem.h"

#include "engine/core/Log.h"
#include "engine/core/TemplateFields.h"
#include "engine/ui/Image.h"
#include "game/daily/DailyMgr.h"
#include "game/menus/DailyPanel.h"

void TrophyItem::ReadFields(const engine::TemplateFields& f) {
    if (f.Has("Tropyh")) Tropyh = f.Component<engine::Image>("Tropyh");
}

void TrophyItem::SetTrophy(int idx) {
    engine::Image* cup = Tropyh.Get();
    if (!cup) return;
    if (idx < 0 || idx >= 12) {
        engine::LogError("Calendar: there is no trophy " + std::to_string(idx));
        return;
    }
    const std::vector<bool>& lit = DailyMgr::Instance().MonthTreasure;
    // A month past the end of the list counts as not won, so a short or empty list shows unlit
    // cups.
    const bool won = idx < static_cast<int>(lit.size()) && lit[idx];
    const TrophysEntry entry = DailyPanel::Trophy(idx);
    cup->SetSprite(won ? entry.Done : entry.Undone);
    cup->Object()->rect().SetSizeDelta(DailyPanel::kTrophySize);
}
