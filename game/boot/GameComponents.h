#pragma once
// Registers every component that templates can attach: the engine's UI and
// render components, then each folder of the game's own ("MessagePanel",
// "LocalizerText", "SettingOption", ...). The program calls it once at
// start-up; tests call it before loading a template. Calling it again does
// no harm.
void RegisterGameComponents();

// Connects what the play screens and the menus ask of each other (neither
// names the other): the theme popup under the board's button, the board's
// timer after the settings. RegisterGameComponents calls it.
void ConnectPlayAndMenus();
