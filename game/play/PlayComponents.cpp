/*
 * Binds each play screen's class to the name its template uses, all in one function. The strings
 * are lookup keys, so renaming one means changing the templates that use it as well. The function
 * has to run before the first of these templates is built, and a new play screen needs its own
 * line here.
 */
#include "game/play/PlayComponents.h"

#include "game/base/RegisterComponent.h"
#include "game/play/CheckWinPanel.h"
#include "game/play/DeskUI.h"
#include "game/play/GameUI.h"
#include "game/play/GameWinPanel.h"
#include "game/play/LosePopPanel.h"
#include "game/play/NoviceShowPanel.h"
#include "game/play/NoviceWinPanel.h"
#include "game/play/RePlayPopPanel.h"
#include "game/play/StageLosePanel.h"
#include "game/play/WinPanel.h"

void RegisterPlayComponents() {
    RegisterComponentOnce<GameUI>("GameUI");
    RegisterComponentOnce<CheckWinPanel>("CheckWinPanel");
    RegisterComponentOnce<DeskUI>("DeskUI");
    RegisterComponentOnce<LosePopPanel>("LosePopPanel");
    RegisterComponentOnce<RePlayPopPanel>("RePlayPopPanel");
    RegisterComponentOnce<StageLosePanel>("StageLosePanel");
    RegisterComponentOnce<GameWinPanel>("GameWinPanel");
    RegisterComponentOnce<NoviceWinPanel>("NoviceWinPanel");
    RegisterComponentOnce<NoviceShowPanel>("NoviceShowPanel");
    RegisterComponentOnce<WinPanel>("WinPanel");
}
