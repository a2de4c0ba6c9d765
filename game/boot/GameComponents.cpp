#include "game/boot/GameComponents.h"

#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "game/board/BoardComponents.h"
#include "game/data/DataComponents.h"
#include "game/framework/FrameworkComponents.h"
#include "game/i18n/I18nComponents.h"
#include "game/menus/MenusComponents.h"
#include "game/play/PlayComponents.h"

void RegisterGameComponents() {
    engine::RegisterUiComponents();
    engine::RegisterRenderComponents();
    RegisterDataComponents();
    RegisterI18nComponents();
    RegisterFrameworkComponents();
    RegisterBoardComponents();
    RegisterPlayComponents();
    RegisterMenusComponents();
}
