/*
 * Shows the month trophies in a grid fitted to the screen. The rows come from the template, or
 * from a search of the children in OnCreate when the template gave none. The first ShowMe fits the
 * grid and fills the rows, and later shows of the same panel skip that work. Hiding fades the
 * panel and removes it by name when the fade ends.
 */
#include "game/menus/TrophyPanel.h"

#include <algorithm>

#include "engine/core/TemplateFields.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "game/daily/DailyMgr.h"
#include "game/data/DataMgr.h"
#include "game/framework/AudioManager.h"
#include "game/framework/UIManager.h"
#include "game/menus/PopupMotion.h"
#include "game/menus/Trophy.h"

void TrophyPanel::ReadFields(const engine::TemplateFields& f) {
    BasePanel::ReadFields(f);
    if (f.Has("Trophys"))
        for (Trophy* row : f.Components<Trophy>("Trophys")) Trophys.emplace_back(row);
    if (f.Has("Layout")) Layout = f.Component<engine::GridLayoutGroup>("Layout");
}

// Both limits are strict: 1920 / 1080 = 1.78 gives 3 columns, 1024 / 768 = 1.33 gives 4, and a
// square screen gives 5.
int TrophyPanel::ColumnsFor(float aspect) {
    if (aspect > 1.3425f) return 3;
    return aspect > 1.0417f ? 4 : 5;
}

// The gaps come off the room before it is shared: a room of 1000 with 4 columns 20 apart gives
// (1000 - 60) / 4 = 235, unless the template is narrower. The lower bound of 1 keeps a tiny or
// negative room from giving a negative width.
float TrophyPanel::CellWidthFor(float room, int columns, float spacing, float templateWidth) {
    if (columns < 1) return templateWidth;
    return std::clamp((room - (columns - 1) * spacing) / columns, 1.0f, templateWidth);
}

void TrophyPanel::FitColumns(engine::GridLayoutGroup& grid, int columns) {
    constexpr float kSide = 20;  // between the outer cells and the scroll area's edges
    engine::SceneObject* area = grid.Object()->Parent();
    if (!area) return;
    engine::Vec2 cell = grid.cellSize();
    const engine::Padding& pad = grid.padding();
    const float room = area->rect().size().x - 2 * kSide - pad.left - pad.right;
    cell.x = CellWidthFor(room, columns, grid.spacing().x, cell.x);
    grid.SetCellSize(cell);
    engine::RectTransform& r = grid.Object()->rect();
    // The grid becomes just as wide as its content: 4 cells of 235 and 3 gaps of 20 make 1000,
    // plus the side padding.
    r.SetSizeDelta({columns * cell.x + (columns - 1) * grid.spacing().x + pad.left + pad.right,
                    r.sizeDelta().y});
    // A month's name keeps a margin inside a narrowed cell.
    for (auto& row : Trophys)
        if (Trophy* t = row.Get())
            if (engine::SceneObject* month = t->Object()->Find("Month")) {
                engine::RectTransform& m = month->rect();
                m.SetSizeDelta({std::min(m.sizeDelta().x, cell.x - kSide), m.sizeDelta().y});
            }
}

void TrophyPanel::OnCreate() {
    BasePanel::OnCreate();
    if (!Trophys.empty()) return;
    std::vector<Trophy*> rows;
    Object()->GetComponentsInChildren<Trophy>(rows, true);
    for (Trophy* row : rows) Trophys.emplace_back(row);
}

void TrophyPanel::ShowMe() {
    BasePanel::ShowMe();
    ListenTheme();
    AddUiAnimation(menus::PanelFade(cG.Get(), 0, 1, 0.3f), false);
    // The set-up must run once per panel: it multiplies the bottom padding and narrows the cells
    // from their current size, so a second run would start from already reduced values.
    if (built_) return;
    built_ = true;
    if (engine::GridLayoutGroup* grid = Layout.Get()) {
        const int columns = ColumnsFor(UIManager::AspectRatio());
        grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
        grid->SetConstraintCount(columns);
        if (columns > 3) {
            engine::Padding pad = grid->padding();
            pad.bottom *= 0.75f;
            grid->SetPadding(pad);
        }
        FitColumns(*grid, columns);
    }
    const std::vector<bool>& lit = DailyMgr::Instance().MonthTreasure;
    for (int idx = 0; idx < static_cast<int>(Trophys.size()) && idx < 12; ++idx) {
        Trophy* row = Trophys[idx].Get();
        // A missing row is skipped but keeps its index, so the rows after it still show their own
        // months.
        if (!row) continue;
        row->UpdateTable(idx);
        if (idx < static_cast<int>(lit.size()) && lit[idx])
            row->SetTrophyOn(idx);
        else
            row->SetTrophyOff(idx);
    }
}

void TrophyPanel::HideMe() {
    if (HidePending()) return;
    BasePanel::HideMe();
    UnlistenTheme();
    // Starts from the present alpha, so a hide during the entrance fade does not jump to full
    // brightness first.
    AddUiAnimation(menus::PanelFade(cG.Get(), cG ? cG->alpha() : 1, 0, 0.3f,
                                    [] { UIManager::Instance().HidePanel("TrophyPanel"); }),
                   false);
}

void TrophyPanel::UpdateTheme(bool) {
    const bool dark = DataMgr::Instance().isBlackTheme;
    ApplyTheme(dark);
    // Follows ApplyTheme so that this grey is the last colour set on the scroll area.
    if (!dark)
        for (const ImageColorEntry& e : ImageThemeChangeItems)
            if (engine::Image* image = e.Image.Get();
                image && image->Object()->name() == "Scroll View")
                image->SetColor({244 / 255.0f, 244 / 255.0f, 244 / 255.0f, 1});
    for (auto& row : Trophys)
        if (Trophy* t = row.Get()) t->UpdateTheme(dark);
}

void TrophyPanel::OnBtnClick(const std::string& btnName) {
    if (btnName != "Previous") return;
    AudioManager::I().PlayAudio(AudioTypeDefine::eAudioType::Little_Button);
    HideMe();
}
