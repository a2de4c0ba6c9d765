#pragma once
// Registers the framework's components by name (panels, toggles, the
// per-orientation layout), so templates can attach them.
void RegisterFrameworkComponents();
