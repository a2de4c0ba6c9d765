/*
 * Computes where each pool tile's centre lies for a given grid. The block of used cells is
 * measured first, then aligned inside the padded area, and each cell is converted from top-left
 * coordinates to centred ones.
 */
#include "game/board/model/PoolSlots.h"

#include <algorithm>

namespace boardmodel {

std::vector<Diamonds::PoolPos> PoolSlotCentres(const PoolGridLayout& layout, int count,
                                               const PoolArea& area) {
    std::vector<Diamonds::PoolPos> slots;
    if (!layout.laidOut || count <= 0) return slots;
    const int columns = std::max(1, layout.columns);
    const int usedX = std::clamp(columns, 1, count);
    // Rounds up, so 12 tiles in 5 columns use 3 rows.
    const int usedY = (count + columns - 1) / columns;
    const float s = layout.cellSize;
    const float needX =
        static_cast<float>(usedX) * s + static_cast<float>(usedX - 1) * layout.spacingX;
    const float needY =
        static_cast<float>(usedY) * s + static_cast<float>(usedY - 1) * layout.spacingY;
    const float innerX = area.width - area.padLeft - area.padRight;
    const float innerY = area.height - area.padTop - area.padBottom;
    const float startX = area.padLeft + (innerX - needX) * area.alignX;
    const float startY = area.padTop + (innerY - needY) * area.alignY;
    slots.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const float left = startX + static_cast<float>(i % columns) * (s + layout.spacingX);
        const float top = startY + static_cast<float>(i / columns) * (s + layout.spacingY);
        // Shifts the origin to the area's centre and flips y: in an area 400 by 200, a tile of 100
        // at the top left has its centre at (-150, 50).
        slots.push_back({left + s / 2 - area.width / 2, area.height / 2 - top - s / 2});
    }
    return slots;
}

}  // namespace boardmodel
