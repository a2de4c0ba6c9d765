/*
 * Builds one month page of the daily calendar: its grid of day cells, its chests and its progress
 * bar. GenerateTable stores the month, lays the page out and then either refills the cells it has
 * or requests them from the pool. Pooled cells arrive through callbacks, and the last one triggers
 * Fill, which reads the month's records from DailyMgr, sets cells, chests and bar, and reports the
 * page to its DailyPanel. Layout has to come before the request, because the cell scale it works
 * out is copied into the callbacks. Taps on open days go back to the same DailyPanel.
 */
#include "game/menus/TableItem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TemplateFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/base/EventsManager.h"
#include "game/base/ObjectPool.h"
#include "game/board/InteractionMgr.h"
#include "game/daily/DailyMgr.h"
#include "game/data/DataMgr.h"
#include "game/framework/UIManager.h"
#include "game/menus/DailyPanel.h"

using Calendar::DateState;
using Calendar::DateUnit;
using engine::LocalDateTime;

void TableItem::ReadFields(const engine::TemplateFields& f) {
    if (f.Has("dateField")) dateField = f.Object("dateField");
    if (f.Has("Layout")) Layout = f.Component<engine::GridLayoutGroup>("Layout");
    if (f.Has("Weeks")) Weeks = f.Component<engine::GridLayoutGroup>("Weeks");
    if (f.Has("BarBase")) BarBase = f.Object("BarBase");
    if (f.Has("Mask")) Mask = f.Object("Mask");
    if (f.Has("medal1_txt")) medal1_txt = f.Component<engine::Text>("medal1_txt");
    if (f.Has("crownText")) crownText = f.Component<engine::Text>("crownText");
    if (f.Has("TreasureFirst")) TreasureFirst = f.Component<engine::Image>("TreasureFirst");
    if (f.Has("TreasureSecond")) TreasureSecond = f.Component<engine::Image>("TreasureSecond");
    if (f.Has("TreasureThird")) TreasureThird = f.Component<engine::Image>("TreasureThird");
    f.Read("TreasureOn", TreasureOn);
    f.Read("TreasureOff", TreasureOff);
    f.Read("Distance", Distance);
    tints_ = menus::ReadTints(f, "tintTheme");
    texts_ = menus::ReadTextTints(f, "textTheme");
}

void TableItem::OnCreate() {
    // Keeps the template's width, since LayOut overwrites the bar's size. Scaling from this value
    // stops repeated layouts from shrinking the bar further: a screen 810 wide gives 0.75 of it
    // each time.
    if (engine::SceneObject* base = BarBase.Get()) barWidth_ = base->rect().sizeDelta().x;
}

LocalDateTime TableItem::GetMonth1stDay(int year, int month) {
    return {year, month, 1, 0, 0, 0};
}

// Answers 0 for Sunday to 6 for Saturday. For 1 March 2024 the sum is 2024 + 506 - 20 + 5 + 2 + 1
// = 2518, and 2518 % 7 = 5, a Friday.
int TableItem::Weekday(int year, int month, int day) {
    // Sakamoto's method: the weekday from the day count since a fixed Sunday.
    static constexpr int kOffsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count with the year before, so a leap day affects only the dates after
    // it.
    if (month < 3) year -= 1;
    return (year + year / 4 - year / 100 + year / 400 + kOffsets[(month + 11) % 12] + day) % 7;
}

// An unfinished month never fills more than 0.94 of the bar, so only a complete one looks full: 15
// of 30 days gives 0.47, 30 of 30 gives 1. A month of no days gives 0, which also avoids dividing
// by zero.
float TableItem::ProgressFill(int completed, int days) {
    if (days <= 0) return 0;
    const float p =
        std::clamp(static_cast<float>(completed) / static_cast<float>(days), 0.0f, 1.0f);
    return p >= 1 ? 1 : 0.94f * p;
}

void TableItem::GenerateTable(const LocalDateTime& date, bool ifAsync) {
    // Applied directly, because the event subscribed to below only brings later changes.
    UpdateTheme(DataMgr::Instance().isBlackTheme);
    if (!listening_) {
        listening_ = true;
        EventsManager::Instance().AddEventsListener(
            "UpdateTheme", Callback<bool>::Bind(this, &TableItem::UpdateTheme));
    }
    dtNow = engine::WallClock::LocalNow();
    // Stored before the early returns, as Fill reads the month from here: a second call while
    // cells are still arriving just changes which month they will show.
    selectedMonth = date;
    Month = date.month;
    LayOut();
    // A page keeps its cells: a rebuild refills them rather than taking 42 more.
    if (static_cast<int>(dateUnitList.size()) >= kCells) {
        Fill();
        return;
    }
    if (requested_) return;  // the cells are on their way; they fill the page for its latest date
    requested_ = true;
    engine::SceneObject* parent = dateField.Get() ? dateField.Get() : Object();
    const float scale = cellScale_;
    // The pool may deliver after the page is gone, so the callbacks hold it weakly. A cell that
    // arrives for a destroyed page goes back to the pool under its template's key.
    engine::Weak<TableItem> self(this);
    for (int i = 0; i < kCells; ++i) {
        ObjectPool::Instance().GetObj(
            kCellTemplate,
            [self, scale](engine::SceneObject* cell) {
                TableItem* page = self.Get();
                if (!cell) return;
                if (!page) {
                    ObjectPool::Instance().TStoreObj(ObjectPool::KeyOf(kCellTemplate), cell);
                    return;
                }
                cell->rect().SetLocalScale({scale, scale, scale});
                page->CellArrived(cell);
            },
            parent, ifAsync);
    }
}

float TableItem::CellScale(float canvasHeight, float pitch, float cellWidth) {
    const float grown = std::clamp(canvasHeight / 1920 * 1.2f, 1.2f, 1.4f);
    return cellWidth > 0 ? std::min(grown, (pitch - kCellGap) / cellWidth) : grown;
}

// The first term spreads the weeks with the canvas height, about 21.8 at 1920. The second is the
// floor: spacing is set between unscaled cells, so it must take up the (scale - 1) * cellHeight by
// which a grown cell exceeds its slot, plus the gap.
float TableItem::WeekSpacing(float canvasHeight, float cellHeight, float scale) {
    return std::max(canvasHeight * 136 / 1080 - 220, (scale - 1) * cellHeight + kCellGap);
}

// Seven columns leave six gaps, which share what the cells do not use of the header's width times
// Distance. With a width of 1000, a Distance of 1 and cells of 100, each gap is (1000 - 700) / 6 =
// 50. Cells too wide for the header give 0, not an overlap.
float TableItem::AcrossSpacing() const {
    const engine::GridLayoutGroup* grid = Layout.Get();
    if (!grid) return 0;
    const engine::GridLayoutGroup* header = Weeks.Get();
    if (!header) return grid->spacing().x;
    return std::max(0.0f,
                    (header->Object()->rect().size().x * Distance - 7 * grid->cellSize().x) / 6);
}

// Works the height out from the same formulas as LayOut without changing anything, so the two must
// be kept in step. Lacking a grid or field, it answers the page's present height.
float TableItem::NeededHeight(float canvasHeight) const {
    const engine::GridLayoutGroup* grid = Layout.Get();
    const engine::SceneObject* field = dateField.Get();
    if (!grid || !field) return Object()->rect().size().y;
    const float height = canvasHeight > 0 ? canvasHeight : 1920;
    const engine::Vec2 cell = grid->cellSize();
    const float scale = CellScale(height, cell.x + AcrossSpacing(), cell.x);
    // The header and the bar around the grid, then six weeks of grown cells.
    const float around = Object()->rect().size().y - field->rect().size().y;
    // Six rows have five gaps between them. The last term is the half of the bottom row's growth
    // that reaches below its slot.
    return around + grid->padding().top + 6 * cell.y + 5 * WeekSpacing(height, cell.y, scale) +
           (scale - 1) * cell.y / 2;
}

void TableItem::LayOut() {
    const float canvas = UIManager::Instance().Height();
    const float height = canvas > 0 ? canvas : 1920;
    if (engine::GridLayoutGroup* grid = Layout.Get()) {
        // The order matters: the column spacing sets the pitch that limits the cell scale, and the
        // scale in turn sets the least week spacing.
        const float across = AcrossSpacing();
        cellScale_ = CellScale(height, grid->cellSize().x + across, grid->cellSize().x);
        // Taller screens spread the weeks apart; a short (tablet) screen keeps the cells apart.
        grid->SetSpacing({across, WeekSpacing(height, grid->cellSize().y, cellScale_)});
        // Cells grown for a tall screen start a little further in.
        engine::Padding pad = grid->padding();
        // The extra inset is zero at a height of 1920 and grows from there; the inner cast drops
        // the fraction.
        pad.left = static_cast<float>(
            static_cast<int>(UIManager::GetWidthScale() * (height / 1920 * 1.2f - 1.2f)));
        grid->SetPadding(pad);
        // The weekday header takes the same column spacing, so its names stay above their columns.
        if (engine::GridLayoutGroup* header = Weeks.Get())
            header->SetSpacing({across, header->spacing().y});
        // Only a rebuild finds cells here. On the first build the list is empty and each cell is
        // scaled as it arrives.
        for (const auto& w : dateUnitList)
            if (DateUnit* cell = w.Get())
                cell->Object()->rect().SetLocalScale({cellScale_, cellScale_, cellScale_});
    }
    // The bar follows a narrower screen; on a wider one it would run under the last chest.
    if (engine::SceneObject* base = BarBase.Get())
        base->rect().SetSizeDelta({barWidth_ * std::min(1.0f, UIManager::Instance().Width() / 1080),
                                   base->rect().sizeDelta().y});
}

void TableItem::CellArrived(engine::SceneObject* cell) {
    DateUnit* unit = cell->GetComponent<DateUnit>();
    if (!unit) {
        engine::LogError("Calendar: " + std::string(kCellTemplate) + " has no DateUnit");
        return;
    }
    // SetUpCalendar treats a cell's index in this list as its square on the grid, so the cells
    // have to be listed in grid order.
    dateUnitList.emplace_back(unit);
    // Filling waits for the full set, so a page is never shown to its panel with part of a month.
    if (static_cast<int>(dateUnitList.size()) == kCells) Fill();
}

void TableItem::Fill() {
    const int year = selectedMonth.year;
    const int month = selectedMonth.month;
    const LocalDateTime highlight = DailyMgr::Instance().GetNearestDate_Manual(selectedMonth);
    // A highlight of another month (the day of a board in play) selects nothing here.
    const int day = highlight.year == year && highlight.month == month ? highlight.day : 0;
    SetUpCalendar(year, month, day, dateUnitList);
    SetTreasure(year, month);
    SetProgressBar();
    built_ = true;
    // Told last, when cells, chests and bar are set and built_ is true, so the panel can work with
    // a finished page.
    if (DailyPanel* p = panel.Get()) p->PageBuilt(this);
}

void TableItem::SetUpCalendar(int year, int month, int highLightDay,
                              const std::vector<engine::Weak<DateUnit>>& cells) {
    DailyMgr& daily = DailyMgr::Instance();
    const int offset = Weekday(year, month, 1);
    const int days = engine::WallClock::DaysInMonth(year, month);
    const LocalDateTime now = engine::WallClock::LocalNow();
    // Days are locked against the date taken when GenerateTable last ran, while the "today" mark
    // uses the clock at this fill.
    const CalendarDate pageNow{dtNow.year, dtNow.month, dtNow.day};
    // Nothing stays selected from an earlier fill.
    SelectDate = nullptr;
    engine::Weak<TableItem> self(this);
    for (int k = 0; k < static_cast<int>(cells.size()); ++k) {
        DateUnit* cell = cells[k].Get();
        if (!cell) continue;
        // Turns the square into a day of the month. In March 2024 the offset is 5, so square 5 is
        // day 1 and square 35 is day 31; squares 0 to 4 and from 36 on are blank.
        const int d = k - offset + 1;
        if (k < offset || d > days) {
            // Blank squares still carry a date, the first of the month, so the state is what tells
            // them from the real first.
            cell->Init({year, month, 1, 0, 0, 0}, DateState::off, nullptr);
        } else {
            const LocalDateTime date{year, month, d, 0, 0, 0};
            const DailyData* record = daily.GetDailyData(date);
            DateState state = DateState::locked;
            std::shared_ptr<Save::GameData> board;
            int level = record ? record->completeLvl : DailyData::kLocked;
            // A day without a record, or one later than the page's date, stays locked whatever its
            // record says.
            if (record && !(CalendarDate{year, month, d} > pageNow)) {
                if (record->IsCompleted()) state = DateState::complete;
                // Tested after completion and so takes precedence: a record that is both shows as
                // open and brings its saved board along.
                if (record->IsOpen()) {
                    state = DateState::open;
                    board = record->gameData;
                }
            }
            cell->Init(date, state, board, level);
            cell->MarkToday(year == now.year && month == now.month && d == now.day);
            // Only an open day is selected; a completed or locked highlight leaves SelectDate
            // empty.
            if (d == highLightDay && state == DateState::open) {
                cell->IsSelected(true);
                SelectDate = cell;
            }
        }
        if (engine::Button* b = cell->Btn.Get()) {
            engine::Weak<DateUnit> tapped(cell);
            // The state is read at the tap and not captured at the fill, as it may have changed in
            // between. Both handles are weak, so a tap outliving the page or cell does nothing.
            b->onClick().AddListener(cell, [self, tapped] {
                TableItem* page = self.Get();
                DateUnit* c = tapped.Get();
                if (page && c && c->State == DateState::open)
                    if (DailyPanel* p = page->panel.Get()) p->SelectCell(page, c);
            });
        }
    }
}

// Blank squares are passed over first, since they hold the month's first day as their date and
// would otherwise answer for day 1. Null means the day is not on this page.
Calendar::DateUnit* TableItem::CellOf(int day) const {
    for (const auto& w : dateUnitList)
        if (DateUnit* cell = w.Get();
            cell && cell->State != DateState::off && cell->Date.day == day &&
            cell->Date.month == selectedMonth.month && cell->Date.year == selectedMonth.year)
            return cell;
    return nullptr;
}

void TableItem::SetTreasure(int year, int month) {
    DailyMgr& daily = DailyMgr::Instance();
    const auto found = daily.DailyTaskHasOpenData.find({year, month});
    // A month with no entry counts as having reached none of its chests.
    const ChestFlags flags =
        found == daily.DailyTaskHasOpenData.end() ? ChestFlags{} : found->second;
    const std::pair<engine::Image*, bool> chests[] = {{TreasureFirst.Get(), flags.x != 0},
                                                      {TreasureSecond.Get(), flags.y != 0},
                                                      {TreasureThird.Get(), flags.z != 0}};
    // An unreached chest previews its reward through the board's input,
    // which tells the chests apart by their names.
    InteractionMgr& input = InteractionMgr::Instance();
    for (auto [chest, reached] : chests) {
        if (!chest) continue;
        chest->SetSprite(reached ? TreasureOn : TreasureOff);
        // Cleared in either case before it is set again, so a chest reached since the last fill
        // loses its preview.
        input.ClearTreasureEvent(chest);
        if (!reached) input.SetTreasureEvent(chest);
    }
}

void TableItem::SetProgressBar() {
    int completed = 0;
    int days = 0;
    DailyMgr::Instance().GetProgressOfMonth(selectedMonth.year, selectedMonth.month, completed,
                                            days);
    // With no day count from DailyMgr the calendar's own length is used, so the label shows a real
    // total and ProgressFill has a divisor.
    if (days == 0) days = engine::WallClock::DaysInMonth(selectedMonth.year, selectedMonth.month);
    if (engine::Text* t = medal1_txt.Get()) t->SetText(std::to_string(days));
    if (engine::Text* t = crownText.Get())
        t->SetText(std::to_string(completed) + "/" + std::to_string(days));
    engine::SceneObject* fill = Mask.Get();
    engine::SceneObject* base = BarBase.Get();
    if (fill && base) {
        const float part = ProgressFill(completed, days);
        fill->rect().SetSizeDelta({base->rect().sizeDelta().x * part, fill->rect().sizeDelta().y});
        // An empty fill is hidden outright instead of being left at zero width.
        fill->SetActive(part > 0);
        // The two day chests stand where the fill ends once their day count is reached.
        const engine::RectTransform& bar = base->rect();
        // The bar's left edge, taken from its centre. With a bar 800 wide, a 30-day month and a
        // chest at 10 days, the chest stands 0.94 * 10 / 30 * 800, about 251, to the right of it.
        const float left = bar.anchoredPosition().x - bar.sizeDelta().x / 2;
        const std::pair<engine::Image*, int> marks[] = {
            {TreasureFirst.Get(), DailyMgr::kFirstChestDays},
            {TreasureSecond.Get(), DailyMgr::kSecondChestDays}};
        // Only a chest sharing the bar's parent is moved, because anchored positions can be
        // compared only under the same parent.
        for (auto [chest, at] : marks)
            if (chest && chest->Object()->Parent() == base->Parent()) {
                engine::RectTransform& r = chest->Object()->rect();
                r.SetAnchoredPosition(
                    {left + bar.sizeDelta().x * ProgressFill(at, days), r.anchoredPosition().y});
            }
    }
}

// Reads the cell's present state, so a day that was open when selected answers true once it is
// completed. With nothing selected, or the cell gone, the answer is false.
bool TableItem::SelectDateUtilComplete() const {
    const DateUnit* cell = SelectDate.Get();
    return cell && cell->State == DateState::complete;
}

// The argument is unused: the event and the direct call in GenerateTable both end up with
// DataMgr's current theme.
void TableItem::UpdateTheme(bool) {
    const bool dark = DataMgr::Instance().isBlackTheme;
    menus::ApplyTints(tints_, dark);
    menus::ApplyTints(texts_, dark);
}
