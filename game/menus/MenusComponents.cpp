#include "game/menus/MenusComponents.h"

#include "game/base/RegisterComponent.h"
#include "game/menus/EmotionAnime.h"
#include "game/menus/RateDialog.h"

void RegisterMenusComponents() {
    RegisterComponentOnce<RateDialog>("RateDialog");
    RegisterComponentOnce<EmotionAnime>("EmotionAnime");
}
