#pragma once
// Makes the drawing components templates can name ("ParticleSystem")
// known to the component registry. Safe to call more than once.

namespace engine {

void RegisterRenderComponents();

}  // namespace engine
