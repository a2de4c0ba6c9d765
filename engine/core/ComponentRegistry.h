#pragma once
// Component types by name, so that templates can attach them: the engine's
// own ("Button", "Image") and the game's ("GameUI"). Each part of the
// program registers its types once at start-up, before the first template
// is built.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Component.h"

namespace engine {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    // Registers a factory under `name`; a second registration of a name
    // replaces the first (logged).
    static void Register(std::string name, Factory factory);
    template <typename T>
    static void Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>);
        Register(std::move(name), [] { return std::make_unique<T>(); });
    }
    // A new component of the named type; null when the name is unknown.
    static std::unique_ptr<Component> Create(std::string_view name);
    static bool Has(std::string_view name);
    // Forgets a name (tests).
    static void Unregister(std::string_view name);
};

}  // namespace engine
