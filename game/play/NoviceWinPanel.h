#pragma once
// The guide-finished panel "NoviceWinPanel": a choice between a first board
// of a chosen difficulty ("NewGameBtn", the mode sheet) and the home screen
// ("HomeBtn"). Showing it closes the in-game screen at once. No flow of the
// game shows it; the difficulty choice closes it when it is open.

#include <string>

#include "engine/ui/Image.h"
#include "game/framework/BasePanel.h"

class NoviceWinPanel : public BasePanel {
public:
    // The panel's name, its template under UI/ and its class.
    static constexpr const char* kName = "NoviceWinPanel";

    // The page behind the card (template-set).
    engine::Weak<engine::Image> Bg;

    // Closes the in-game screen and fades in from 0 to 1 in 0.3 s.
    void ShowMe() override;
    // Fades out in 0.3 s, then the panel goes.
    void HideMe() override;
    // Repaints from the player's stored theme; the argument is not used.
    void UpdateTheme(bool v) override;
    // "NewGameBtn" opens the mode sheet, "HomeBtn" the home screen's Home tab.
    void OnBtnClick(const std::string& btnName) override;

    // Template fields: "Bg" besides the panel's own.
    void ReadFields(const engine::TemplateFields& f) override;
};
