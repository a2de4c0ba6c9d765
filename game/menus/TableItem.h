#pragma once
// One month page of the daily calendar: the weekday header, the grid of 42
// day cells (pooled "prefab/dateUnit"), the month's progress bar with its
// count, and the three chests at 10 and 20 completed days and for the whole
// month. The page fills its cells from the calendar records and keeps the
// open day it selected.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/WallClock.h"
#include "game/menus/DateUnit.h"
#include "game/menus/TintEntries.h"

namespace engine {
class GridLayoutGroup;
class Image;
class Text;
}  // namespace engine
class DailyPanel;

class TableItem : public engine::Component {
public:
    // Grid positions of a page: six weeks of seven days.
    static constexpr int kCells = 42;
    // The pooled template of a day cell.
    static constexpr const char* kCellTemplate = "prefab/dateUnit";

    // The page's cells, in grid order (Sunday first).
    std::vector<engine::Weak<Calendar::DateUnit>> dateUnitList;
    // The grid's parent, the 7-column grid of cells and the weekday header.
    engine::Weak<engine::SceneObject> dateField;
    engine::Weak<engine::GridLayoutGroup> Layout;
    engine::Weak<engine::GridLayoutGroup> Weeks;
    // The progress bar's frame and fill, the day count and "completed/days".
    engine::Weak<engine::SceneObject> BarBase;
    engine::Weak<engine::SceneObject> Mask;
    engine::Weak<engine::Text> medal1_txt;
    engine::Weak<engine::Text> crownText;
    // The three chests (objects "TreasureFirst", "TreasureSecond",
    // "TreasureLast") and the pictures of a reached and an unreached chest.
    engine::Weak<engine::Image> TreasureFirst, TreasureSecond, TreasureThird;
    std::string TreasureOn, TreasureOff;
    // The share of the header's width the seven columns spread over.
    float Distance = 0.868f;
    // The page's month number, the date it was built for and its "now".
    int Month = 0;
    engine::LocalDateTime selectedMonth;
    engine::LocalDateTime dtNow;
    // The page's selected open day, or none.
    engine::Weak<Calendar::DateUnit> SelectDate;
    engine::Weak<DailyPanel> panel;

    // Builds the page for the month of `date` (its preselected day): lays out
    // the grid, takes 42 cells from the pool (over later frames when
    // `ifAsync`; a page that has its cells keeps them) and fills them.
    void GenerateTable(const engine::LocalDateTime& date, bool ifAsync);
    // Fills `cells` with the days of (year, month), Sunday first; the open
    // day `highLightDay` becomes selected. Days after the page's "now", and
    // days without a record, are locked.
    void SetUpCalendar(int year, int month, int highLightDay,
                       const std::vector<engine::Weak<Calendar::DateUnit>>& cells);
    // The chests of (year, month): reached or not; an unreached one previews its reward when
    // tapped.
    void SetTreasure(int year, int month);
    // The bar and the texts for the month of `selectedMonth`.
    void SetProgressBar();
    // Whether the page's selected day is completed.
    bool SelectDateUtilComplete() const;
    // Whether the page has all its cells and has filled them.
    bool IsBuilt() const { return built_; }
    // The cell of a day of this page's month, or null.
    Calendar::DateUnit* CellOf(int day) const;
    void UpdateTheme(bool dark);

    // Spreads the weekday header and the grid over the screen, grows the
    // cells and sizes the bar (run by GenerateTable, again after a resize).
    void LayOut();
    // The height the page needs for six weeks on a canvas `canvasHeight` tall.
    float NeededHeight(float canvasHeight) const;

    // The cells' scale on a canvas `canvasHeight` tall: 1.2 at 1920 and
    // growing with the screen up to 1.4, but never so large that neighbours
    // of a week, `pitch` apart, come closer than kCellGap.
    static float CellScale(float canvasHeight, float pitch, float cellWidth);
    // The gap between the weeks: wider on taller screens, never so narrow
    // that cells grown by `scale` come closer than kCellGap.
    static float WeekSpacing(float canvasHeight, float cellHeight, float scale);
    // The least room between two grown cells.
    static constexpr float kCellGap = 8;

    static engine::LocalDateTime GetMonth1stDay(int year, int month);
    // The weekday of a date, Sunday 0 to Saturday 6.
    static int Weekday(int year, int month, int day);
    // How far the month's bar is filled: completed / days, clamped to 0..1,
    // drawn at 94 % of it until the month is complete.
    static float ProgressFill(int completed, int days);

    // Template fields: the references above by path, "TreasureOn",
    // "TreasureOff", "Distance", and the theme lists "tintTheme" and "textTheme".
    void ReadFields(const engine::TemplateFields& f) override;

protected:
    void OnCreate() override;

private:
    // The grid's spacing across (from the header's width) and the cells' scale.
    float AcrossSpacing() const;
    // One of the 42 cells came from the pool; the last one fills the page.
    void CellArrived(engine::SceneObject* cell);
    // Fills the cells, the chests and the bar for `selectedMonth`.
    void Fill();

    std::vector<menus::TintEntry> tints_;
    std::vector<menus::TextTint> texts_;
    bool built_ = false;
    bool requested_ = false;
    bool listening_ = false;
    float barWidth_ = 0;
    float cellScale_ = 1.2f;
};
