#pragma once
// Where the calendar's blocks sit in the home screen's Daily tab, worked out
// from the tab's size alone. From the top: the block of the trophy strip
// with the month's title under it, the card holding the month pages, and
// near the bottom the start button.
//
// The start button stands where a full-screen calendar keeps it (its centre
// 273 of 1920 above the screen's bottom, growing with the screen), but never
// closer than 40 to the tab bar. The strip block and the card share the room
// above it; on a short screen (a tablet) they shrink together until they fit,
// and on a narrow one the card narrows to leave a margin at each side. Room
// left over is shared out above, between and below them.
//
//   const DailyPanelLayout at = DailyPanelLayout::For(tab.size(), canvas.y,
//   page->NeededHeight(canvas.y));

#include "engine/core/Math.h"

struct DailyPanelLayout {
    // The strip block's height, and the card's width, on a tall enough tab.
    static constexpr float kBlockHeight = 350;
    static constexpr float kCardWidth = 1040;
    // The card's frame around the pages, at each edge.
    static constexpr float kCardFrame = 10;
    // The width a page's grid and bar need inside the card.
    static constexpr float kPageContent = 920;
    // The start button's height.
    static constexpr float kStartHeight = 140;
    // Gaps: above the strip block, between it and the card, between the card
    // and the start button, under the start button, and at each side of the card.
    static constexpr float kTopMargin = 16;
    static constexpr float kBlockGap = 16;
    static constexpr float kStartGap = 24;
    static constexpr float kStartFloor = 40;
    static constexpr float kSideMargin = 20;

    // The scale of the strip block and of the card (1 unless the tab is short or narrow).
    float scale = 1;
    // The strip block's top edge and the card's top edge, below the tab's top.
    float blockTop = 0;
    float cardTop = 0;
    // The strip block's and the card's sizes before the scale; the pages fill
    // the card inside its frame.
    engine::Vec2 block;
    engine::Vec2 card;
    engine::Vec2 pages;
    // The start button's centre, above the tab's bottom.
    float startY = 0;

    // The layout of a tab of size `tab` on a canvas `canvasHeight` tall whose
    // top the tab shares, for pages that need `pageHeight`.
    static DailyPanelLayout For(engine::Vec2 tab, float canvasHeight, float pageHeight);
};
