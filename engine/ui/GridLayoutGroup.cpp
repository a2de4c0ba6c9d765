/*
 * Places children in equal cells and reports the size such a grid would like to have. Counts turns
 * the constraint into columns and rows; Arrange uses it with the real inner size, then aligns the
 * used block and places each child. PreferredSize must not depend on the current size, so for a
 * flexible grid it picks a near-square shape instead.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/UiFields.h"

namespace engine {

void GridLayoutGroup::Counts(int n, Vec2 inner, int& columns, int& rows) const {
    auto fit = [](float room, float cell, float gap) {
        // N cells take N * cell + (N - 1) * gap, so adding one gap to the room makes it divide
        // evenly. Room 320 with cells of 100 and gaps of 10 gives 330 / 110 = 3. The 0.001 keeps
        // float rounding from losing a cell that fits exactly.
        return std::max(1, static_cast<int>(std::floor((room + gap + 0.001f) / (cell + gap))));
    };
    switch (constraint_) {
        case Constraint::FixedColumnCount:
            columns = constraintCount_;
            // Division rounded up: 7 children in 3 columns need (7 + 2) / 3 = 3 rows. No children
            // still gives 1.
            rows = std::max(1, (n + columns - 1) / columns);
            break;
        case Constraint::FixedRowCount:
            rows = constraintCount_;
            columns = std::max(1, (n + rows - 1) / rows);
            break;
        case Constraint::Flexible:
            columns = cellSize_.x + spacing_.x > 0 ? fit(inner.x, cellSize_.x, spacing_.x) : 1;
            rows = cellSize_.y + spacing_.y > 0 ? fit(inner.y, cellSize_.y, spacing_.y) : 1;
            break;
    }
}

Vec2 GridLayoutGroup::PreferredSize() const {
    int n = static_cast<int>(LaidOutChildren().size());
    int columns = 1, rows = 1;
    if (constraint_ == Constraint::Flexible) {
        // For 7 children, the root 2.65 rounds up to 3 columns, which then need 3 rows.
        columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
        rows = std::max(1, (n + columns - 1) / columns);
    } else {
        Counts(n, {}, columns, rows);
    }
    const Padding& pad = padding();
    return {pad.left + pad.right + columns * cellSize_.x + (columns - 1) * spacing_.x,
            pad.top + pad.bottom + rows * cellSize_.y + (rows - 1) * spacing_.y};
}

void GridLayoutGroup::Arrange() {
    auto children = LaidOutChildren();
    int n = static_cast<int>(children.size());
    if (n == 0) return;
    const Padding& pad = padding();
    Vec2 size = Object()->rect().size();
    Vec2 inner{size.x - pad.left - pad.right, size.y - pad.top - pad.bottom};
    int columns = 1, rows = 1;
    Counts(n, inner, columns, rows);

    // Cells along the axis filled first, and the grid actually used.
    int perLine = startAxis_ == Axis::Horizontal ? columns : rows;
    int usedX, usedY;
    if (startAxis_ == Axis::Horizontal) {
        usedX = std::clamp(columns, 1, n);
        usedY = std::clamp(rows, 1, (n + perLine - 1) / perLine);
        // A flexible grid may need more lines than fit. With room for 3 by 1 and 5 children, it
        // uses 2 rows, and alignment must count both.
        if (constraint_ == Constraint::Flexible) usedY = (n + perLine - 1) / perLine;
    } else {
        usedY = std::clamp(rows, 1, n);
        usedX = std::clamp(columns, 1, (n + perLine - 1) / perLine);
        if (constraint_ == Constraint::Flexible) usedX = (n + perLine - 1) / perLine;
    }
    Vec2 need{usedX * cellSize_.x + (usedX - 1) * spacing_.x,
              usedY * cellSize_.y + (usedY - 1) * spacing_.y};
    Vec2 frac = AnchorFractions(childAlignment());
    float startX = pad.left + (inner.x - need.x) * frac.x;
    // Offsets run down from the top edge while the anchor fraction runs up, hence 1 - frac.y.
    float startY = pad.top + (inner.y - need.y) * (1 - frac.y);

    bool fromRight = startCorner_ == Corner::UpperRight || startCorner_ == Corner::LowerRight;
    bool fromBottom = startCorner_ == Corner::LowerLeft || startCorner_ == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        int x = startAxis_ == Axis::Horizontal ? i % perLine : i / perLine;
        int y = startAxis_ == Axis::Horizontal ? i / perLine : i % perLine;
        // Mirrors within the used columns, not the ones that would fit: with 3 used, column 0
        // becomes 2.
        if (fromRight) x = usedX - 1 - x;
        if (fromBottom) y = usedY - 1 - y;
        Place(children[i], startX + x * (cellSize_.x + spacing_.x),
              startY + y * (cellSize_.y + spacing_.y), cellSize_);
    }
}

void GridLayoutGroup::ReadFields(const TemplateFields& f) {
    LayoutGroup::ReadFields(f);
    f.Read("cellSize", cellSize_);
    f.Read("spacing", spacing_);
    ReadEnum(f, "startCorner", startCorner_,
             std::array<std::string_view, 4>{"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"});
    ReadEnum(f, "startAxis", startAxis_, std::array<std::string_view, 2>{"Horizontal", "Vertical"});
    ReadEnum(f, "constraint", constraint_,
             std::array<std::string_view, 3>{"Flexible", "FixedColumnCount", "FixedRowCount"});
    // The setter keeps the count at 1 or more, which Counts relies on as a divisor, and
    // invalidates the layout after the direct writes above.
    SetConstraintCount(f.Get("constraintCount", constraintCount_));
}

}  // namespace engine
