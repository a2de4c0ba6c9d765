/*
 * Holds the non-template steps behind LoadAsync: bringing the per-frame hub into being and turning
 * a template tree into objects.
 */
#include "game/base/ResManager.h"

#include "engine/core/Template.h"
#include "game/base/MonoController.h"

void ResManager::HubForBackgroundLoads() {
    MonoController::Instance();
}

engine::SceneObject* ResManager::InstantiateTree(const nlohmann::json& tree,
                                                 engine::SceneObject* parent) {
    return engine::Template::Instantiate(tree, parent);
}
