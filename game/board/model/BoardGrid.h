#pragma once
// The pure board: equations of five or seven cells along a row or a column,
// the cells they share where they cross, the fixed numbers and the blanks.
// Built from a layout file exactly as the game builds its scene cells (same
// cell order, same sharing), so ids here are the ids the board shows.

#include <array>
#include <string>
#include <vector>

#include "game/board/model/DataList.h"
#include "game/board/model/Equalitys.h"
#include "game/board/model/GridPos.h"

namespace boardmodel {

// What a cell shows.
enum class CellKind { Number, Operator, Equals };

// One board cell.
struct BoardCell {
    GridPos pos;
    CellKind kind = CellKind::Number;
    // The number shown, or for a blank the number it expects.
    int value = 0;
    // The operator of an operator cell.
    equalitys::Ope ope = equalitys::Ope::add;
    bool blank = false;
    // The equations through the cell, the earlier-built first; -1 when none.
    std::array<int, 2> equations{-1, -1};
};

// One equation, a op b = c or a op b op c = d.
struct BoardEquation {
    bool isSeven = false;
    bool vertical = false;
    equalitys::Ope opeFirst = equalitys::Ope::add;
    equalitys::Ope opeSecond = equalitys::Ope::add;
    // Cell ids in reading order (left to right, or top to bottom).
    std::vector<int> cells;

    // How many numbers the equation holds: 3 or 4, the result last.
    int NumberCount() const { return isSeven ? 4 : 3; }
    // The cell id of number k (0 = a ... NumberCount()-1 = the result).
    int NumberCell(int k) const { return cells[2 * k]; }
};

// A board of crossing equations.
class BoardGrid {
public:
    // Builds the board that the game builds from `layout`. Faults of the
    // content (misaligned ends, disagreeing shared numbers ...) are kept in Problems().
    static BoardGrid FromLayout(const Diamonds::DataList& layout);

    // Adds an equation starting at `first` running down (vertical) or right,
    // reusing the cells already at its positions; returns its index.
    int AddEquation(GridPos first, bool vertical, bool seven);
    // Sets the operators of equation `eq` (the second is kept for seven cells only).
    void SetOperators(int eq, equalitys::Ope first, equalitys::Ope second);
    // Sets the number of a number cell.
    void SetNumber(int cell, int value) { cells_[cell].value = value; }
    // Makes a number cell a blank or a fixed number.
    void SetBlank(int cell, bool blank) { cells_[cell].blank = blank; }

    // The layout file of this board; positions start at row 0, column 0.
    Diamonds::DataList ToLayout(int mode) const;

    // Everything that makes the board unfit to ship: empty means sound.
    std::vector<std::string> Problems() const;
    // The faults of the layout file met while building (ends, positions,
    // shared numbers, blanks, operators): the part of Problems() a player's
    // build reports as warnings.
    const std::vector<std::string>& BuildProblems() const { return buildProblems_; }

    // True when equation `eq` holds with the numbers (blanks at their expected values).
    bool Holds(int eq) const;
    // True when equation `eq` pads itself with a "× 1", "÷ 1" or "x ÷ x" step.
    bool HasFiller(int eq) const;
    // True when every equation is reached from the first through shared cells.
    bool Connected() const;

    const std::vector<BoardCell>& Cells() const { return cells_; }
    const std::vector<BoardEquation>& Equations() const { return equations_; }
    // The blank cells in cell order.
    std::vector<int> Blanks() const;
    // The numbers of the pool, one per blank, in blank order.
    std::vector<int> Tiles() const;
    // Rows and columns spanned by the cells: (rows, columns).
    GridPos Span() const;
    // The two equations through cell `cell` that are not `eq`; -1 when none.
    int OtherEquation(int cell, int eq) const;

private:
    int CellAt(GridPos pos) const;

    std::vector<BoardCell> cells_;
    std::vector<BoardEquation> equations_;
    std::vector<std::string> buildProblems_;
};

}  // namespace boardmodel
