/*
 * Wires up the program at start-up: it registers the engine's and the game's component sets, then
 * joins the play screens to the menus through callbacks. The links share one owner key, and each
 * handler finds its target when the signal fires, so no screen has to exist while the wiring is
 * done. A request whose target is absent does nothing.
 */
#include "game/boot/GameComponents.h"

#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "game/base/RegisterComponent.h"
#include "game/board/BoardComponents.h"
#include "game/board/GameInfoMgr.h"
#include "game/boot/SplashLoading.h"
#include "game/data/DataComponents.h"
#include "game/effects/EffectsComponents.h"
#include "game/framework/FrameworkComponents.h"
#include "game/framework/UIManager.h"
#include "game/i18n/I18nComponents.h"
#include "game/menus/DeskTopUI.h"
#include "game/menus/MenuLinks.h"
#include "game/menus/MenusComponents.h"
#include "game/menus/ThemePopPanel.h"
#include "game/play/PlayComponents.h"
#include "game/play/PlayLinks.h"

void RegisterGameComponents() {
    engine::RegisterUiComponents();
    engine::RegisterRenderComponents();
    RegisterDataComponents();
    RegisterI18nComponents();
    RegisterFrameworkComponents();
    RegisterEffectsComponents();
    RegisterBoardComponents();
    RegisterPlayComponents();
    RegisterMenusComponents();
    RegisterComponentOnce<SplashLoading>("SplashLoading");
    ConnectPlayAndMenus();
}

namespace {
// The address of this constant is the owner key given to each Connect; its value is never read.
const char kLinksOwner = 0;
}

void ConnectPlayAndMenus() {
    // The settings closed over a board: its timer runs on.
    MenuLinks::Instance().BoardTimerResume.Connect(&kLinksOwner,
                                                   [] { GameInfoMgr::Instance().TimerContinue(); });
    // A board left for the home screen: its Daily tab after a daily board, else Home.
    PlayLinks::Instance().HomeTabWanted.Connect(&kLinksOwner, [](bool daily) {
        // Without a home panel the tab request is dropped, not kept for later.
        if (auto* home = UIManager::Instance().GetPanel<DeskTopUI>("DeskTopUI"))
            home->TableTypeChange(daily ? equalitys::TableType::Daily : equalitys::TableType::Home,
                                  false);
    });
    // The board's theme button opens the popup under itself.
    PlayLinks::Instance().ThemePopupOpened.Connect(
        &kLinksOwner, [](BasePanel* popup, engine::Vec3 at, float pivot) {
            // The signal carries a plain BasePanel, so a null or a panel of another type is left
            // where it is.
            if (auto* theme = dynamic_cast<ThemePopPanel*>(popup))
                theme->ChangeBackGroundPos(at.x, at.y, at.z, pivot);
        });
}
