#pragma once
// Registers every component that templates can attach: the engine's UI and
// render components, then each folder of the game's own ("MessagePanel",
// "LocalizerText", "SettingOption", ...). The program calls it once at
// start-up; tests call it before loading a template. Calling it again does
// no harm.
void RegisterGameComponents();
