#include "game/data/DataComponents.h"

#include "game/base/RegisterComponent.h"
#include "game/data/SettingOption.h"

void RegisterDataComponents() {
    RegisterComponentOnce<SettingOption>("SettingOption");
}
