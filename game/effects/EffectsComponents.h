#pragma once
// Registers the effects' components by name, so templates can attach them.
void RegisterEffectsComponents();
