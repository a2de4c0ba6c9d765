#pragma once
// Registers the player data's components by name (the settings and statistics rows), so
// templates can attach them.
void RegisterDataComponents();
