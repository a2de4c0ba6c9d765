/*
 * Takes a layout through three stages: parse the text, drop the records that cannot be placed,
 * then build the grid and inspect its cells and equations. The text overload of BuildBoard passes
 * its parsed layout to the other one, which runs CheckLayout before BoardGrid::FromLayout. A fatal
 * finding sets the error and returns without a board, keeping the warnings gathered so far.
 */
#include "game/board/model/LayoutCheck.h"

#include <algorithm>
#include <cstdlib>

namespace boardmodel {
namespace {

// Widened before abs because the absolute value of INT_MIN does not fit in an int, and a saturated
// coordinate can be exactly INT_MIN.
bool Placeable(GridPos p) {
    return std::abs(static_cast<long long>(p.x)) <= kMaxCoordinate &&
           std::abs(static_cast<long long>(p.y)) <= kMaxCoordinate;
}

}  // namespace

CheckedLayout CheckLayout(Diamonds::DataList layout) {
    CheckedLayout out;
    auto& datas = layout.datas;
    std::vector<Diamonds::SaveData> kept;
    kept.reserve(datas.size());
    for (size_t r = 0; r < datas.size(); ++r) {
        auto& data = datas[r];
        // Numbered by place in the file, so a message still names the right record after earlier
        // ones were dropped.
        const std::string name = "record " + std::to_string(r);
        if (data.positions.size() < 2) {
            out.dropped.push_back(name + " has fewer than two positions");
            continue;
        }
        if (!std::all_of(data.positions.begin(), data.positions.end(), Placeable)) {
            out.dropped.push_back(name + " has a position far outside the grid");
            continue;
        }
        kept.push_back(std::move(data));
    }
    datas = std::move(kept);
    out.layout = std::move(layout);
    return out;
}

BoardBuild BuildBoard(std::string_view layoutText) {
    std::string error;
    auto layout = Diamonds::DataList::Parse(layoutText, &error);
    if (!layout) {
        BoardBuild failed;
        failed.error = "the layout file cannot be read: " + error;
        return failed;
    }
    return BuildBoard(*layout);
}

BoardBuild BuildBoard(const Diamonds::DataList& layout) {
    BoardBuild build;
    // CheckLayout takes its argument by value, so records are moved out of a copy and the caller's
    // layout stays whole.
    CheckedLayout checked = CheckLayout(layout);
    build.warnings = std::move(checked.dropped);
    if (checked.layout.datas.empty()) {
        build.error = "the layout file has no equation that can be built";
        return build;
    }
    BoardGrid board = BoardGrid::FromLayout(checked.layout);
    for (const auto& p : board.BuildProblems()) build.warnings.push_back(p);
    const auto& cells = board.Cells();
    // No tile carries a number below 1 (nor could a save hold it): a blank
    // that expects one, as when two equations give a shared cell different
    // numbers, makes a board that cannot be played.
    for (size_t i = 0; i < cells.size(); ++i)
        if (cells[i].blank && cells[i].value < 1) {
            // Returning before build.board is assigned is what makes the result test false.
            build.error = "cell " + std::to_string(i) + " is a blank for a number below 1";
            return build;
        }
    for (size_t i = 0; i < cells.size(); ++i)
        if (cells[i].kind == CellKind::Number && cells[i].value < 1)
            build.warnings.push_back("cell " + std::to_string(i) + " holds a number below 1");
    const auto& equations = board.Equations();
    for (size_t eq = 0; eq < equations.size(); ++eq) {
        const auto& cellsOf = equations[eq].cells;
        const bool hasBlank =
            std::any_of(cellsOf.begin(), cellsOf.end(), [&](int c) { return cells[c].blank; });
        if (!hasBlank && !board.Holds(static_cast<int>(eq)))
            build.warnings.push_back("equation " + std::to_string(eq) +
                                     " has no blank and does not hold");
    }
    build.board = std::move(board);
    return build;
}

}  // namespace boardmodel
