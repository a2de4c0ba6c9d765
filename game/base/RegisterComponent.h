#pragma once
// Makes a component type attachable from templates under its name. Each
// folder registers its own components this way; a name already taken is left
// as it is, so registering a folder twice does no harm.

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"

// The names the game's folders have registered, in the order they came.
inline std::vector<std::string>& GameComponentNames() {
    static std::vector<std::string> names;
    return names;
}

template <typename T>
void RegisterComponentOnce(const char* name) {
    if (engine::ComponentRegistry::Has(name)) return;
    engine::ComponentRegistry::Register<T>(name);
    GameComponentNames().push_back(name);
}
