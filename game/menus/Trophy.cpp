/*
 * Shows one month's progress and cup in the trophy gallery. UpdateTable takes the counts from
 * DailyMgr and sizes the fill against the width OnCreate remembered, while the cup is set
 * separately through SetTrophyOn or SetTrophyOff. Month indices run from 0 to 11.
 */
#include "game/menus/Trophy.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/TemplateFields.h"
#include "engine/core/WallClock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/daily/DailyMgr.h"
#include "game/data/DataMgr.h"
#include "game/menus/DailyPanel.h"

void Trophy::ReadFields(const engine::TemplateFields& f) {
    if (f.Has("_trophy")) _trophy = f.Component<engine::Image>("_trophy");
    if (f.Has("Proportion")) Proportion = f.Component<engine::Text>("Proportion");
    if (f.Has("Mask")) Mask = f.Object("Mask");
    tints_ = menus::ReadTints(f, "tintTheme");
    texts_ = menus::ReadTextTints(f, "textTheme");
}

void Trophy::OnCreate() {
    // The full width is kept here because UpdateTable overwrites the fill's size; measuring it
    // again later would shrink the bar with each update.
    if (engine::SceneObject* fill = Mask.Get()) maskWidth_ = fill->rect().sizeDelta().x;
}

void Trophy::UpdateTable(int idx) {
    UpdateTheme(DataMgr::Instance().isBlackTheme);
    if (idx < 0 || idx >= 12) {
        engine::LogError("Trophies: there is no month " + std::to_string(idx + 1));
        return;
    }
    const engine::LocalDateTime now = engine::WallClock::LocalNow();
    const int month = idx + 1;
    // In March, idx 2 (March) shows this year and idx 4 (May) shows last year.
    const int year = now.month < month ? now.year - 1 : now.year;
    int completed = 0;
    int days = 0;
    DailyMgr::Instance().GetProgressOfMonth(year, month, completed, days);
    // A day count of 0 is replaced by the calendar's, which also keeps the division below from
    // dividing by zero.
    if (days == 0) days = engine::WallClock::DaysInMonth(year, month);
    if (engine::Text* t = Proportion.Get())
        t->SetText(std::to_string(completed) + "/" + std::to_string(days));
    if (engine::SceneObject* fill = Mask.Get()) {
        // 15 of 30 days give 0.5, so a fill 200 wide becomes 100.
        const float part = std::clamp(static_cast<float>(completed) / days, 0.0f, 1.0f);
        fill->rect().SetSizeDelta({maskWidth_ * part, fill->rect().sizeDelta().y});
        fill->SetActive(completed > 0);
    }
}

void Trophy::Cup(int idx, bool lit) {
    engine::Image* cup = _trophy.Get();
    if (!cup || idx < 0 || idx >= 12) return;
    const TrophysEntry entry = DailyPanel::Trophy(idx);
    cup->SetSprite(lit ? entry.Done : entry.Undone);
    cup->Object()->rect().SetSizeDelta(DailyPanel::kTrophySize);
}

void Trophy::SetTrophyOn(int idx) {
    Cup(idx, true);
}

void Trophy::SetTrophyOff(int idx) {
    Cup(idx, false);
}

// The argument is ignored; DataMgr's flag decides.
void Trophy::UpdateTheme(bool) {
    const bool dark = DataMgr::Instance().isBlackTheme;
    menus::ApplyTints(tints_, dark);
    menus::ApplyTints(texts_, dark);
}
