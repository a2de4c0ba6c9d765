#pragma once
// The statistics tab of the home screen: rows of statistics (StatisticsItem)
// on pages. A section pager runs between the difficulties, Endless and the
// daily challenge, with a bar under its toggles that follows the centred
// section; inside the difficulties a second pager runs between Easy, Medium,
// Hard and Expert, whose centred toggle's label is lit. Each difficulty page
// and the Endless page have a reset button, which asks in ResetPanel first.
//
// The home screen shows it by name inside its Statistics tab container the
// first time the tab is chosen and keeps it for the run:
//
//   UIManager::Instance().ShowPanel<StatisticsPanel>("StatisticsPanel", statisticsArea);
//
// and calls UpdateValue() on every later visit.

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "game/board/model/Equalitys.h"
#include "game/framework/BasePanel.h"

namespace engine {
class PagedScrollSnap;
class Text;
class Toggle;
}  // namespace engine
class StatisticsItem;

class StatisticsPanel : public BasePanel {
public:
    // The section pager and the difficulty pager.
    engine::Weak<engine::PagedScrollSnap> scrollRect;
    engine::Weak<engine::PagedScrollSnap> ModeSelectScrollRect;
    // The selection bar under the section toggles.
    engine::Weak<engine::SceneObject> Bar;
    // The rows; every StatisticsItem under the panel when the template names none.
    std::vector<engine::Weak<StatisticsItem>> statisticsItems;
    // Label colours of the difficulty toggles: not centred, and centred in
    // the light and in the dark theme.
    engine::Color UnSelectColor{0.6f, 0.6f, 0.6f, 1};
    engine::Color SelectColor = engine::Color::Black();
    engine::Color SelectColorDark = engine::Color::White();
    // The label of the first difficulty toggle.
    engine::Weak<engine::Text> FirstToggleLabel;

    // Page heights and reset-button places with and without the special rows.
    float NoSpecialLength = 1629.87f;
    float HaveSpecialLength = 1840;
    engine::Vec2 ResetBtnPosForNoSpecial{0, -1423};
    engine::Vec2 ResetBtnforHaveSpeical{0, -1691};

    // Every row shows its statistic.
    void UpdateValue();
    // The section pager settled on `Select`: the bar slides under its toggle.
    void BarAni(int Select, int);
    // The difficulty pager settled: only the centred toggle's label is lit.
    void ChangeToggleColor(int, int);
    // Sizes the difficulty pages for the special rows when a special board
    // has been found (rows 4 and 5 shown), else without them.
    void CheckSpeicalAdapation();
    // Sets an area's top offset to -top.
    static void SetTop(float top, engine::SceneObject* area);
    // The label of a pager toggle (the first text under it).
    static engine::Text* LabelOf(engine::Toggle* toggle);

    void ShowMe() override;
    // Leaving the tab is not closing it: it asks whether to leave the game.
    void HideMe() override;
    void UpdateTheme(bool v) override;
    void OnBtnClick(const std::string& btnName) override;

    // "scrollRect", "ModeSelectScrollRect" (pagers), "Bar", "statisticsItems"
    // (rows), "UnSelectColor", "SelectColor", "SelectColorDark",
    // "FirstToggleLabel" and the four layout values.
    void ReadFields(const engine::TemplateFields& f) override;

protected:
    void OnCreate() override;

private:
    // The centred difficulty's label lit, the others grey.
    void PaintDifficultyLabels();
    // Opens the reset dialog for a table.
    void AskReset(equalitys::GameMode gameMode, equalitys::Mode mode);

    bool listening_ = false;
};
