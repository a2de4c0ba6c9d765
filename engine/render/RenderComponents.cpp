/*
 * Registers ParticleSystem under its template name, checking first so that repeated calls register
 * it once.
 */
#include "engine/render/RenderComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

void RegisterRenderComponents() {
    if (!ComponentRegistry::Has("ParticleSystem"))
        ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
}

}  // namespace engine
