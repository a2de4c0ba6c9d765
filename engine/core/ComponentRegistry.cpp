/*
 * Keeps one table from names to factories, which Register fills and Create looks up to build a
 * component.
 */
#include "engine/core/ComponentRegistry.h"

#include <map>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Factories() {
    // Built on first use, so registrations from static initialisers in other source files find it
    // ready.
    static std::map<std::string, ComponentRegistry::Factory, std::less<>> factories;
    return factories;
}
}  // namespace

void ComponentRegistry::Register(std::string name, Factory factory) {
    auto& f = Factories();
    if (f.count(name))
        LogWarning("component type " + name + " registered again; the later one wins");
    f[std::move(name)] = std::move(factory);
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    auto& f = Factories();
    auto it = f.find(name);
    // Calling an empty std::function would throw, so an empty factory counts as an unknown name
    // here.
    if (it == f.end() || !it->second) return nullptr;
    return it->second();
}

bool ComponentRegistry::Has(std::string_view name) {
    return Factories().count(name) > 0;
}

void ComponentRegistry::Unregister(std::string_view name) {
    auto& f = Factories();
    if (auto it = f.find(name); it != f.end()) f.erase(it);
}

}  // namespace engine
