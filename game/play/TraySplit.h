#pragma once
// How the in-game screen shares its table between the board (above) and the
// tile tray (below). The tray's share is `PointBenchmark` on screens of 9:16
// or taller and shrinks with the panel manager's height scale on wider ones,
// so a squat screen gives the board more room. Pure: the screen applies it.

namespace play {

// The split of a table of one height.
struct TraySplit {
    // The tray's share of the table height (`GameUI::Point`).
    float point = 0;
    // The board area's bottom offset and the tray's top offset, in canvas units.
    float boardBottom = 0;
    float trayTop = 0;
};

// The panel manager's height scale for a screen of `aspect` = height / width:
// max(1, (16/9) / aspect); 1 for a screen of no size.
float HeightScale(float aspect);

// The split for a table `tableHeight` high on a screen of `aspect`.
TraySplit SplitTable(float pointBenchmark, float aspect, float tableHeight);

// The guide board's split: board and tray half and half.
TraySplit GuideSplit(float tableHeight);

}  // namespace play
