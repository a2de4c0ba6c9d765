/*
 * Fills the component registry with the engine's UI and render types, then with the game's own
 * under the names templates use. A game name that is already registered is skipped, so the game
 * part can run again without registering anything twice.
 */
#include "game/framework/GameComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "game/data/AppendLocalizerText.h"
#include "game/data/AutoSetHightLocalizerText.h"
#include "game/data/LocalizerText.h"
#include "game/data/LocalizerTextConnect.h"
#include "game/framework/AdaptiveElement.h"
#include "game/framework/BasePanel.h"
#include "game/framework/GameToggle.h"
#include "game/framework/MessagePanel.h"

namespace {
// The first registration of a name wins: if "BasePanel" is already present, T is ignored, even
// when it is a different class.
template <typename T>
void Add(const char* name) {
    if (!engine::ComponentRegistry::Has(name)) engine::ComponentRegistry::Register<T>(name);
}
}  // namespace

void RegisterGameComponents() {
    engine::RegisterUiComponents();
    engine::RegisterRenderComponents();
    Add<BasePanel>("BasePanel");
    Add<MessagePanel>("MessagePanel");
    Add<GameToggle>("GameToggle");
    Add<GameToggleGroup>("GameToggleGroup");
    Add<Adaptive::AdaptiveElement>("AdaptiveElement");
    Add<LocalizerText>("LocalizerText");
    Add<AppendLocalizerText>("AppendLocalizerText");
    Add<LocalizerTextConnect>("LocalizerTextConnect");
    Add<AutoSetHightLocalizerText>("AutoSetHightLocalizerText");
}
