#include "game/menus/DailyPanelLayout.h"

#include <algorithm>

DailyPanelLayout DailyPanelLayout::For(engine::Vec2 tab, float canvasHeight, float pageHeight) {
    DailyPanelLayout at;
    const float canvas = canvasHeight > 0 ? canvasHeight : 1920;
    // The tab ends above the tab bar; the button keeps its full-screen height over the screen's
    // bottom.
    const float below = std::max(0.0f, canvas - tab.y);
    at.startY = std::max(canvas / 1920 * 273 - below, kStartFloor + kStartHeight / 2);

    const float cardHeight = std::max(pageHeight, 0.0f) + 2 * kCardFrame;
    const float stack = kBlockHeight + kBlockGap + cardHeight;
    const float room = tab.y - (at.startY + kStartHeight / 2) - kStartGap - kTopMargin;
    const float width = std::min(kCardWidth, tab.x - 2 * kSideMargin);
    at.scale =
        std::clamp(std::min(room / stack, width / (kPageContent + 2 * kCardFrame)), 0.1f, 1.0f);

    // Drawn sizes are the sizes before the scale times the scale.
    at.block = {tab.x / at.scale, kBlockHeight};
    at.card = {width / at.scale, cardHeight};
    at.pages = {at.card.x - 2 * kCardFrame, cardHeight - 2 * kCardFrame};

    const float spare = std::max(0.0f, room - at.scale * stack);
    at.blockTop = kTopMargin + spare * 0.3f;
    at.cardTop = at.blockTop + at.scale * (kBlockHeight + kBlockGap) + spare * 0.3f;
    return at;
}
