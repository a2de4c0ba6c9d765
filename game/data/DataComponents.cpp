/*
 * Ties each row's component type to the name string that templates use, once per type.
 */
#include "game/data/DataComponents.h"

#include "game/base/RegisterComponent.h"
#include "game/data/SettingOption.h"
#include "game/data/StatisticsItem.h"

void RegisterDataComponents() {
    RegisterComponentOnce<SettingOption>("SettingOption");
    RegisterComponentOnce<StatisticsItem>("StatisticsItem");
}
