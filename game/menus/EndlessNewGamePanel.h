#pragma once
// The Endless sheet on the top layer, shown when the player opens Endless
// while a run is saved: "Continue" goes on with the saved run behind an
// interstitial, "Play" asks in "ArchiveMissingPopPanel" whether to drop it
// for a new run. The stage the run goes on with is written on the sheet. It
// hides when dragged down more than 300 pixels.

#include <string>

#include "engine/core/Engine.h"
#include "game/menus/BottomSheetPanel.h"

class LocalizerText;

class EndlessNewGamePanel : public BottomSheetPanel {
public:
    // Pixels down beyond which a release hides the sheet.
    static constexpr float kDismissDistance = 300;

    // The stage the saved run goes on with ("Level {0}").
    engine::Weak<LocalizerText> StageNum;

    // Writes the stage the saved run goes on with: the next one when its
    // stage was already won; never below 1.
    void SetContinueKey();
    // The new run that replaces the saved one (GameStarts::ReplaceEndless).
    static void Play();

    void ShowMe() override;
    void OnBtnClick(const std::string& btnName) override;

    // The sheet's fields and "StageNum" (a localised text).
    void ReadFields(const engine::TemplateFields& f) override;

protected:
    float DismissDistance() const override { return kDismissDistance; }
};
