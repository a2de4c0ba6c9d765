/*
 * Fills a caption-and-value row from the statistics tables and keeps its text colours in step with
 * the theme. The template's fields choose the table, the key and the format. Creating the row sets
 * only the colours; the value text is written by `SetValue`, which has to be called again after
 * the statistic changes. The texts are weak references resolved at each use, so one that is gone
 * is skipped.
 */
#include "game/data/StatisticsItem.h"

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/TemplateFields.h"
#include "engine/save/CheckedInt.h"
#include "engine/save/SaveFiles.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/base/EventsManager.h"
#include "game/data/DataMgr.h"
#include "game/data/StatisticsMgr.h"
#include "game/data/model/StatisticsText.h"

namespace {

// An enumeration field as its value or its declared name; false (logged) otherwise.
template <typename E>
bool ReadEnum(const engine::TemplateFields& f, const char* field, int count, const char* (*name)(E),
              E& out) {
    auto it = f.Json().find(field);
    // An absent field is not an error: `out` keeps its value and nothing is logged.
    if (it == f.Json().end()) return false;
    // Stays empty when the field holds no fitting int, and an empty optional equals no `i`, so
    // then only the name can match. The loop tries 0 to `count` - 1, so `count` has to grow with
    // the enumeration.
    const std::optional<int> number = engine::CheckedInt<int>(*it);
    for (int i = 0; i < count; ++i) {
        E e = static_cast<E>(i);
        if (number == i || (it->is_string() && it->get<std::string>() == name(e))) {
            out = e;
            return true;
        }
    }
    engine::LogWarning(std::string("StatisticsItem: ") + field + " " +
                       engine::SaveFiles::Describe(*it) + " is not known; it keeps " + name(out));
    return false;
}

const char* ModeText(equalitys::Mode m) {
    return equalitys::ModeName(m);
}
const char* GameModeText(equalitys::GameMode g) {
    return equalitys::GameModeName(g);
}

}  // namespace

void StatisticsItem::ReadFields(const engine::TemplateFields& f) {
    if (f.Has("title")) title = f.Component<engine::Text>("title");
    if (f.Has("value")) value = f.Component<engine::Text>("value");
    if (f.Has("img")) img = f.Component<engine::Image>("img");
    f.Read("isWinRate", isWinRate);
    f.Read("isRightRate", isRightRate);
    f.Read("isTime", isTime);
    f.Read("key", key);
    ReadEnum(f, "GameMode", 6, &GameModeText, GameMode);
    ReadEnum(f, "mode", 4, &ModeText, mode);
}

void StatisticsItem::OnCreate() {
    EventsManager::Instance().AddEventsListener(
        "UpdateTheme", Callback<bool>::Bind(this, &StatisticsItem::UpdateTheme));
    UpdateTheme(DataMgr::Instance().isBlackTheme);
}

// The listener is bound to this row, so it must be removed before the row goes, or the next theme
// change would call a destroyed object.
void StatisticsItem::OnDestroy() {
    if (EventsManager::Exists())
        EventsManager::Instance().RemoveListener(
            "UpdateTheme", Callback<bool>::Bind(this, &StatisticsItem::UpdateTheme));
}

void StatisticsItem::SetValue() {
    StatisticsMgr& stats = StatisticsMgr::Instance();
    // Read for rate rows too: a row naming a statistic its table lacks is logged.
    float v = stats.GetValue(GameMode, key, mode);
    std::string text;
    // With both rate flags set the win rate is shown, and `isTime` matters only when neither is.
    if (isWinRate)
        text = std::to_string(stats.GetWinRatePercent(GameMode, mode)) + "%";
    else if (isRightRate)
        text = std::to_string(stats.GetRightRatePercent()) + "%";
    else
        text = StatisticsValueText(v, isTime);
    if (engine::Text* t = value.Get()) t->SetText(text);
}

void StatisticsItem::UpdateTheme(bool) {
    const engine::Color color = DataMgr::Instance().isBlackTheme
                                    ? engine::Color::White()
                                    : engine::Color{50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1};
    if (engine::Text* t = title.Get()) t->SetColor(color);
    if (engine::Text* t = value.Get()) t->SetColor(color);
}
