#pragma once
// Registers the player data's components by name (the settings rows), so
// templates can attach them.
void RegisterDataComponents();
