/*
 * Builds a board from layout records and checks or writes it back. Each record becomes one
 * equation: its ends give direction and length, AddEquation creates or reuses the cells, then
 * numbers, blanks and operators are filled in. Equations and cells refer to each other by index,
 * so neither list may be reordered. Content faults do not stop the build; they gather as text, and
 * Problems() adds those it finds in the finished board.
 */
#include "game/board/model/BoardGrid.h"

#include <algorithm>
#include <cstdlib>

#include "game/board/model/EquationMath.h"

namespace boardmodel {
namespace {

using equalitys::Ope;

std::string EquationName(size_t eq) {
    return "equation " + std::to_string(eq);
}

// Index of a number cell in its equation for a blank's key; -1 for keys the game ignores.
int NumberIndexForKey(int key, bool seven) {
    // A key is the cell's offset from the equation's start, so number k has key 2k, as ToLayout
    // writes it. Key 6 is the result of a seven-cell equation and lies beyond the end of a
    // five-cell one.
    switch (key) {
        case 0:
            return 0;
        case 2:
            return 1;
        case 4:
            return 2;
        case 6:
            return seven ? 3 : -1;
        default:
            return -1;
    }
}

}  // namespace

int BoardGrid::CellAt(GridPos pos) const {
    // The index found is the cell's id. AddEquation adds a cell only after this search fails, so a
    // position occurs at most once.
    for (size_t i = 0; i < cells_.size(); ++i)
        if (cells_[i].pos == pos) return static_cast<int>(i);
    return -1;
}

int BoardGrid::AddEquation(GridPos first, bool vertical, bool seven) {
    // The cells record this index while the equation is still being built, so it must equal the
    // place the equation takes when it is pushed at the end.
    const int eq = static_cast<int>(equations_.size());
    BoardEquation equation;
    equation.isSeven = seven;
    equation.vertical = vertical;
    const int length = seven ? 7 : 5;
    for (int i = 0; i < length; ++i) {
        GridPos pos{first.x + (vertical ? i : 0), first.y + (vertical ? 0 : i)};
        int cell = CellAt(pos);
        if (cell < 0) {
            cell = static_cast<int>(cells_.size());
            BoardCell c;
            c.pos = pos;
            c.equations[0] = eq;
            // Adding may move the cells in memory, which is why the cell is looked up again by
            // index below rather than through an earlier reference.
            cells_.push_back(c);
        } else {
            auto& slots = cells_[cell].equations;
            // A cell has room for two equations. A third still lists the cell among its own, but
            // the cell does not point back, so OtherEquation gives -1 for it.
            if (slots[1] >= 0) {
                buildProblems_.push_back("cell at (" + std::to_string(pos.x) + ", " +
                                         std::to_string(pos.y) + ") lies in three equations");
            } else {
                slots[1] = eq;
            }
        }
        // Roles follow the cell's index in this equation; a later equation overwrites.
        auto& c = cells_[cell];
        // Numbers stand at even offsets. With five cells the equals sign is at 3 (a op b = c),
        // with seven at 5 (a op b op c = d).
        const int equalsAt = seven ? 5 : 3;
        CellKind kind =
            i % 2 == 0 ? CellKind::Number : (i == equalsAt ? CellKind::Equals : CellKind::Operator);
        // This must run before the kind is overwritten, since c.kind still holds the role the
        // earlier equation gave the cell. The slot test limits it to cells this equation shares as
        // their second.
        if (c.equations[1] == eq && (c.kind != CellKind::Number || kind != CellKind::Number)) {
            buildProblems_.push_back(EquationName(static_cast<size_t>(eq)) +
                                     " crosses another at a cell that is not a number in both");
        }
        c.kind = kind;
        equation.cells.push_back(cell);
    }
    equations_.push_back(std::move(equation));
    return eq;
}

void BoardGrid::SetOperators(int eq, Ope first, Ope second) {
    auto& e = equations_[eq];
    // In a five-cell equation offset 3 is the equals sign, so the second operator is neither
    // stored nor written to a cell; add stands in its place.
    e.opeFirst = first;
    e.opeSecond = e.isSeven ? second : Ope::add;
    cells_[e.cells[1]].ope = first;
    if (e.isSeven) cells_[e.cells[3]].ope = second;
}

BoardGrid BoardGrid::FromLayout(const Diamonds::DataList& layout) {
    BoardGrid board;
    for (size_t r = 0; r < layout.datas.size(); ++r) {
        const auto& data = layout.datas[r];
        // A record with too few positions still yields an equation, so that equation indices keep
        // matching record indices. A single position serves as both ends.
        GridPos p = data.positions.size() > 0 ? data.positions[0] : GridPos{};
        GridPos q = data.positions.size() > 1 ? data.positions[1] : p;
        if (data.positions.size() < 2)
            board.buildProblems_.push_back(EquationName(r) + " has fewer than two end positions");
        for (const auto& pos : data.positions) {
            if (pos.x < 0 || pos.x > 99 || pos.y < 0 || pos.y > 99)
                board.buildProblems_.push_back(EquationName(r) + " has a position outside 0..99");
        }
        // The game orders the ends by row, then by column, and decides the
        // direction and length from them alone.
        GridPos first = p, last = q;
        // Ends (4, 2) and (0, 2) are swapped to start at (0, 2): the rows differ, so the equation
        // is vertical, and distance 4 gives five cells.
        if (p.x != q.x ? q.x < p.x : q.y < p.y) std::swap(first, last);
        const bool vertical = first.x != last.x;
        const int distance = vertical ? std::abs(last.x - first.x) : std::abs(last.y - first.y);
        // Any distance other than 6 is built with five cells, and ends in no common line run down
        // the first end's column; both cases are reported.
        const bool seven = distance == 6;
        if (distance != 4 && distance != 6)
            board.buildProblems_.push_back(EquationName(r) + " has ends neither 4 nor 6 apart");
        if (vertical && first.y != last.y)
            board.buildProblems_.push_back(EquationName(r) +
                                           " has ends in no common row or column");

        const int eq = board.AddEquation(first, vertical, seven);
        auto& e = board.equations_[eq];
        const std::array<int, 4> fields{data.First, data.Second, data.Third, data.Last};
        const int count = e.NumberCount();
        for (int k = 0; k < count; ++k) {
            // The result is always kept in the record's Last. For five cells, k = 0, 1, 2 read
            // First, Second and Last, and Third is not used.
            const int field = k == count - 1 ? fields[3] : fields[k];
            auto& cell = board.cells_[e.NumberCell(k)];
            // A filled second slot means an earlier record has already set this number, so the two
            // can be compared. The later record's number wins either way.
            if (cell.equations[1] == eq && cell.value != field)
                board.buildProblems_.push_back(EquationName(r) +
                                               " disagrees on the number of a shared cell");
            cell.value = field;
        }
        // One record naming a shared cell is enough to make it a blank; the other record's silence
        // does not undo that.
        for (const auto& pair : data.DeduDiamonNumbers) {
            const int k = NumberIndexForKey(pair.Key, seven);
            if (k < 0) {
                board.buildProblems_.push_back(EquationName(r) + " has a blank with key " +
                                               std::to_string(pair.Key));
                continue;
            }
            auto& cell = board.cells_[e.NumberCell(k)];
            if (cell.value != pair.Value)
                board.buildProblems_.push_back(EquationName(r) +
                                               " has a blank that disagrees with its number");
            cell.value = pair.Value;
            // The game takes blanks by a non-zero expected number, so a pair
            // of value 0 leaves a fixed cell showing 0.
            if (pair.Value == 0) {
                // This also clears a blank that an earlier record set on the same shared cell.
                board.buildProblems_.push_back(EquationName(r) + " has a blank of value 0");
                cell.blank = false;
                continue;
            }
            cell.blank = true;
        }
        if (!equalitys::IsValidOpe(data.opeFirst) ||
            (seven && !equalitys::IsValidOpe(data.opeSecond)))
            board.buildProblems_.push_back(EquationName(r) + " has an unknown operator");
        board.SetOperators(eq, static_cast<Ope>(data.opeFirst), static_cast<Ope>(data.opeSecond));
    }
    return board;
}

Diamonds::DataList BoardGrid::ToLayout(int mode) const {
    Diamonds::DataList layout;
    const GridPos span = Span();
    // Span() gives (rows, columns) while TableSize is (columns, rows), so the two are swapped.
    layout.TableSize = {span.y, span.x};
    layout.mode = mode;
    for (const auto& e : equations_) {
        Diamonds::SaveData data;
        const auto& head = cells_[e.cells.front()];
        const auto& tail = cells_[e.cells.back()];
        data.positions = {head.pos, tail.pos};
        const int count = e.NumberCount();
        std::array<int*, 4> fields{&data.First, &data.Second, &data.Third, &data.Last};
        for (int k = 0; k < count; ++k) {
            const auto& cell = cells_[e.NumberCell(k)];
            *fields[k == count - 1 ? 3 : k] = cell.value;
            // A blank where two equations cross is written into both records, but DigAres below
            // holds its number once, because Tiles() walks the cells and not the equations.
            if (cell.blank) data.DeduDiamonNumbers.push_back({2 * k, cell.value});
        }
        data.opeFirst = static_cast<int>(e.opeFirst);
        data.opeSecond = e.isSeven ? static_cast<int>(e.opeSecond) : 0;
        layout.datas.push_back(std::move(data));
    }
    layout.DigAres = Tiles();
    return layout;
}

bool BoardGrid::Holds(int eq) const {
    const auto& e = equations_[eq];
    auto number = [&](int k) -> int64_t { return cells_[e.NumberCell(k)].value; };
    // Anything but Result::Right from Check counts as not holding.
    if (e.isSeven)
        return equalitys::Check(number(0), e.opeFirst, number(1), e.opeSecond, number(2),
                                number(3)) == equalitys::Result::Right;
    return equalitys::Check(number(0), e.opeFirst, number(1), number(2)) ==
           equalitys::Result::Right;
}

bool BoardGrid::HasFiller(int eq) const {
    using equalitys::IsHighOpe;
    const auto& e = equations_[eq];
    auto number = [&](int k) { return cells_[e.NumberCell(k)].value; };
    const int a = number(0), b = number(1);
    // Catches 1 × 7 and 7 ÷ 1; numbers below 1 count as filler too.
    if (IsHighOpe(e.opeFirst) && (a < 2 || b < 2)) return true;
    if (e.opeFirst == Ope::divided && a == b) return true;
    if (!e.isSeven) return false;
    const int c = number(2);
    if (IsHighOpe(e.opeSecond) && c < 2) return true;
    // In 3 + 1 × 7 the second step works on b, so b is tested here. After a high first operator b
    // has already been tested above.
    if (IsHighOpe(e.opeSecond) && !IsHighOpe(e.opeFirst) && b < 2) return true;
    // Finds 3 + 5 ÷ 5. In 2 × 5 ÷ 5 the division acts on the product and not on b, so equal b and
    // c are no filler there.
    return e.opeSecond == Ope::divided && !IsHighOpe(e.opeFirst) && b == c;
}

bool BoardGrid::Connected() const {
    // An empty board counts as connected; the walk below needs equation 0 to exist.
    if (equations_.empty()) return true;
    std::vector<bool> seen(equations_.size(), false);
    std::vector<int> stack{0};
    seen[0] = true;
    while (!stack.empty()) {
        const int eq = stack.back();
        stack.pop_back();
        for (int cell : equations_[eq].cells) {
            const int other = OtherEquation(cell, eq);
            if (other >= 0 && !seen[other]) {
                // Marking on push rather than on pop puts each equation on the stack at most once,
                // even when several cells lead to it.
                seen[other] = true;
                stack.push_back(other);
            }
        }
    }
    return std::all_of(seen.begin(), seen.end(), [](bool s) { return s; });
}

int BoardGrid::OtherEquation(int cell, int eq) const {
    const auto& slots = cells_[cell].equations;
    // The result is -1 both when the other slot is empty and when eq is not recorded in the cell.
    if (slots[0] == eq) return slots[1];
    if (slots[1] == eq) return slots[0];
    return -1;
}

std::vector<std::string> BoardGrid::Problems() const {
    // The build faults are a fixed record from construction, while the checks below run afresh on
    // each call and so see later changes to numbers, blanks and operators.
    std::vector<std::string> problems = buildProblems_;
    for (size_t i = 0; i < cells_.size(); ++i) {
        const auto& c = cells_[i];
        if (c.kind == CellKind::Number && c.value < 1)
            problems.push_back("cell " + std::to_string(i) + " holds a number below 1");
        // Two equations that share a cell must cross; two in the same row that overlap at one cell
        // are reported here.
        if (c.equations[1] >= 0 &&
            equations_[c.equations[0]].vertical == equations_[c.equations[1]].vertical)
            problems.push_back("cell " + std::to_string(i) + " lies in two parallel equations");
    }
    for (size_t eq = 0; eq < equations_.size(); ++eq) {
        if (!Holds(static_cast<int>(eq))) problems.push_back(EquationName(eq) + " does not hold");
        if (HasFiller(static_cast<int>(eq)))
            problems.push_back(EquationName(eq) + " has a x 1 or ÷ 1 filler");
    }
    if (!Connected()) problems.push_back("the equations are not all connected");
    if (Blanks().empty()) problems.push_back("the board has no blank");
    return problems;
}

std::vector<int> BoardGrid::Blanks() const {
    std::vector<int> blanks;
    for (size_t i = 0; i < cells_.size(); ++i)
        if (cells_[i].blank) blanks.push_back(static_cast<int>(i));
    return blanks;
}

std::vector<int> BoardGrid::Tiles() const {
    std::vector<int> tiles;
    // Same cell order as Blanks(), so entry i here is the expected number of blank i there.
    for (const auto& c : cells_)
        if (c.blank) tiles.push_back(c.value);
    return tiles;
}

GridPos BoardGrid::Span() const {
    if (cells_.empty()) return {0, 0};
    // The starting values suit positions within 0..99, where the first cell replaces them. Rows 0
    // to 4 and columns 0 to 6 give (5, 7).
    int minX = 100, minY = 100, maxX = 0, maxY = 0;
    for (const auto& c : cells_) {
        minX = std::min(minX, c.pos.x);
        minY = std::min(minY, c.pos.y);
        maxX = std::max(maxX, c.pos.x);
        maxY = std::max(maxY, c.pos.y);
    }
    return {maxX - minX + 1, maxY - minY + 1};
}

}  // namespace boardmodel
