/*
 * Makes the per-frame hub available for background loads and builds scene objects from a parsed
 * JSON tree under a given parent.
 */
#include "game/framework/ResManager.h"

#include "engine/core/Template.h"
#include "game/framework/MonoController.h"

void ResManager::HubForBackgroundLoads() {
    MonoController::Instance();
}

engine::SceneObject* ResManager::InstantiateTree(const nlohmann::json& tree,
                                                 engine::SceneObject* parent) {
    return engine::Template::Instantiate(tree, parent);
}
