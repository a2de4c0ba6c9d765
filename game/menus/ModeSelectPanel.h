#pragma once
// The mode sheet on the top layer: the four difficulties, each starting a
// mode-selection board behind an interstitial (GameStarts::ModeSelect).
// Opened by the home screen's "Play" and by the guide-finished screen. It
// hides when dragged down more than 400 pixels.

#include <optional>
#include <string>

#include "game/board/model/Equalitys.h"
#include "game/menus/BottomSheetPanel.h"

class ModeSelectPanel : public BottomSheetPanel {
public:
    // Pixels down beyond which a release hides the sheet.
    static constexpr float kDismissDistance = 400;

    // "SimpleBtn", "OrdinaryBtn", "DifficultBtn" and "ExpertBtn" start their
    // difficulty; any other name does nothing.
    void OnBtnClick(const std::string& btnName) override;

    // The difficulty of a button's name; none for any other name.
    static std::optional<equalitys::Mode> ModeOf(const std::string& btnName);

protected:
    float DismissDistance() const override { return kDismissDistance; }
};
