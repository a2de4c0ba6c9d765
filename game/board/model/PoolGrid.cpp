/*
 * Turns the number of blanks and the size of the pool area into a tile grid. The aspect ratio
 * picks a band, the band gives the margins and the column count, and the tile takes the largest
 * size that fits both directions and the cap. The spacing then takes up the room left over, up to
 * caps of its own. The remaining functions derive the touch margin from such a layout and tell
 * when the pool area needs a floor.
 */
#include "game/board/model/PoolGrid.h"

#include <algorithm>
#include <array>

namespace boardmodel {
namespace {

enum Band { A = 0, B = 1, C = 2, D = 3 };

Band BandOf(float ar) {
    if (ar > 1.99f) return A;
    if (ar >= 1.814f) return B;
    if (ar >= 1.481f) return C;
    return D;
}

// Column counts by blanks and band; 0 keeps the previous count.
int ColumnsFor(int n, Band band) {
    struct Row {
        int upTo;
        std::array<int, 4> columns;
    };
    // The first row whose upTo is not below n wins, so the rows must stay in ascending order; 11
    // blanks use the row for 12.
    static constexpr Row kTable[] = {
        {7, {8, 8, 8, 10}},  {8, {5, 8, 8, 10}},  {10, {5, 5, 5, 10}}, {12, {6, 6, 6, 10}},
        {14, {5, 5, 7, 10}}, {15, {5, 5, 8, 10}}, {16, {6, 6, 8, 10}}, {18, {6, 6, 9, 10}},
        {20, {7, 7, 7, 10}}, {21, {7, 7, 7, 11}}, {22, {7, 8, 8, 11}}, {24, {7, 8, 8, 12}},
        {26, {7, 9, 9, 13}}, {27, {7, 9, 9, 14}},
    };
    for (const auto& row : kTable)
        if (n <= row.upTo) return row.columns[band];
    static constexpr std::array<int, 4> kMany{0, 10, 10, 14};
    return kMany[band];
}

}  // namespace

PoolGridLayout ComputePoolGrid(const PoolGridInput& in) {
    PoolGridLayout out;
    const int n = in.blanks;
    if (n <= 0) return out;
    const Band band = BandOf(in.aspectRatio);
    const float width = in.areaWidth - (band == A ? 100.0f : 40.0f);
    float height = in.areaHeight - 120.0f;
    if (band == B && in.canvasHeight <= 2000) height = in.areaHeight - 80.0f;
    if (band == D) height = in.areaHeight - 60.0f;

    int c = ColumnsFor(n, band);
    if (c == 0) c = in.previousColumns;
    c = std::max(c, 1);
    const int q = (n - 1) / c;
    const int rows = q + 1;
    // A single row is sized for its own tiles only, not for the columns it leaves empty.
    const int e = q == 0 ? n : c;
    const int g = e - 1;

    // The size is found as if each gap were 0.3 of a tile: six columns in a width of 720 give 720
    // / (6 + 1.5) = 96.
    float s =
        std::min({width / (static_cast<float>(e) + 0.3f * static_cast<float>(g)),
                  height / (static_cast<float>(rows) + 0.3f * static_cast<float>(q)), 110.0f});
    // A pool area too small for any tile still gets tiles one unit wide.
    s = std::max(s, 1.0f);

    const float capY = rows == 3 && in.canvasHeight <= 2150 ? 0.2f : 0.6f;
    const float ry =
        q == 0
            ? 0.6f
            : std::min((height - s * static_cast<float>(rows)) / (s * static_cast<float>(q)), capY);
    const float rx =
        g == 0 ? 0.6f
               : std::min((width - s * static_cast<float>(e)) / (s * static_cast<float>(g)), 0.6f);
    out.laidOut = true;
    out.columns = c;
    out.rows = rows;
    out.cellSize = s;
    out.spacingX = std::max(0.0f, s * rx);
    out.spacingY = std::max(0.0f, s * ry);
    return out;
}

float NextClickAreOutSize(float current, const PoolGridLayout& layout) {
    if (!layout.laidOut) return current;
    const float smaller = std::min(layout.spacingX, layout.spacingY);
    if (!(smaller > 0)) return current;
    const float half = smaller / 2;
    // A smaller spacing of 20 lowers a margin of 15 to 7; a second call with the same layout then
    // keeps 7.
    if (half < current) return std::max(0.0f, half - 3);
    return current;
}

bool NeedsPoolFloor(float aspectRatio, int blanks, float poolAreaHeight) {
    return aspectRatio <= 1.481f && blanks >= 11 && poolAreaHeight < 280;
}

}  // namespace boardmodel
