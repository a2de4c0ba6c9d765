#pragma once
// "WinPanel": a panel with no behaviour of its own beyond the base panel's.
// No flow of the game shows it.

#include "game/framework/BasePanel.h"

class WinPanel : public BasePanel {
public:
    // The panel's name, its template under UI/ and its class.
    static constexpr const char* kName = "WinPanel";
};
