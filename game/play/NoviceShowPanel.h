#pragma once
// "NoviceShowPanel": a panel that appears and disappears at once, with
// nothing to build. No flow of the game shows it.

#include "game/framework/BasePanel.h"

class NoviceShowPanel : public BasePanel {
public:
    // The panel's name, its template under UI/ and its class.
    static constexpr const char* kName = "NoviceShowPanel";

    // Sets the panel's alpha to 1.
    void ShowMe() override;
    // Sets the panel's alpha to 0.
    void HideMe() override;
    // Builds nothing.
    void GenerateTable() {}
};
