#pragma once
// Makes a component type attachable from templates under its name. Each
// folder registers its own components this way; a name already taken is left
// as it is, so registering a folder twice does no harm.

#include "engine/core/ComponentRegistry.h"

template <typename T>
void RegisterComponentOnce(const char* name) {
    if (!engine::ComponentRegistry::Has(name)) engine::ComponentRegistry::Register<T>(name);
}
