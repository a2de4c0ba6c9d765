#include "game/menus/MenusComponents.h"

void RegisterMenusComponents() {}
