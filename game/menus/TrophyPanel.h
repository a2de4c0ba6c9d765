#pragma once
// The trophy gallery, opened from the calendar's trophy button on the bottom
// layer: the twelve month trophies, each with its month's progress, in a
// grid whose columns follow the screen's shape.
//
//   UIManager::Instance().ShowPanel("TrophyPanel", UIManager::UIM_layer::Bottom);

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/framework/BasePanel.h"

namespace engine {
class GridLayoutGroup;
}
class Trophy;

class TrophyPanel : public BasePanel {
public:
    // The twelve rows (index = month - 1) and the grid holding them.
    std::vector<engine::Weak<Trophy>> Trophys;
    engine::Weak<engine::GridLayoutGroup> Layout;

    // The grid's columns for a screen's height / width: 3 on tall phones,
    // 4 on wider screens and 5 on the widest.
    static int ColumnsFor(float aspect);
    // The width of a trophy's cell when `columns` of them, `spacing` apart,
    // share `room`: the template's width, narrowed when they would not fit.
    static float CellWidthFor(float room, int columns, float spacing, float templateWidth);

    void ShowMe() override;
    void HideMe() override;
    // Dark: the theme lists' dark colours. Light: every listed image white
    // but the scroll area's, which is a light grey, and the texts' light colours.
    void UpdateTheme(bool v) override;
    void OnBtnClick(const std::string& btnName) override;

    // "Trophys" (twelve rows) and "Layout" (the grid).
    void ReadFields(const engine::TemplateFields& f) override;

protected:
    void OnCreate() override;

private:
    // Narrows the cells (and their month names) so the columns fit the scroll area.
    void FitColumns(engine::GridLayoutGroup& grid, int columns);

    bool built_ = false;
};
