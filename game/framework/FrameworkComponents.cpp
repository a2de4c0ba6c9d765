/*
 * Binds the framework's panel, toggle and layout classes to the names that templates use, so a
 * string changed here must change in the templates that mention it too.
 */
#include "game/framework/FrameworkComponents.h"

#include "game/base/RegisterComponent.h"
#include "game/framework/AdaptiveElement.h"
#include "game/framework/BasePanel.h"
#include "game/framework/GameToggle.h"
#include "game/framework/MessagePanel.h"

void RegisterFrameworkComponents() {
    RegisterComponentOnce<BasePanel>("BasePanel");
    RegisterComponentOnce<MessagePanel>("MessagePanel");
    RegisterComponentOnce<GameToggle>("GameToggle");
    RegisterComponentOnce<GameToggleGroup>("GameToggleGroup");
    RegisterComponentOnce<Adaptive::AdaptiveElement>("AdaptiveElement");
}
