#pragma once
// Registers the game's components by name, with the engine's UI components,
// so templates can attach them ("MessagePanel", "GameToggle",
// "LocalizerText", ...). The program calls it once at start-up; tests call
// it before loading a template. Calling it again does no harm.
void RegisterGameComponents();
