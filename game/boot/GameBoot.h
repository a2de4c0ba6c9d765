#pragma once
// Bringing the game up on a device: the subsystems wired to each other, the
// player's data loaded, and the main scene's canvas, event system and
// message banner in place. The desktop program and end-to-end tests call
// these in this order, or StartGame for all of it.

// Connects the player record to the subsystems it calls (settings, theme,
// calendar, tasks, music, the panel manager, the device's country).
void ConnectSubsystems();

// Registers the components, makes the delayed-callback manager on this (the
// game) thread, and runs the whole start-up load of the player's data.
void LoadPlayerData();

// Builds the main scene: the canvas and its layers, the event system, the
// input poll, the install attribution, the return notification, the message
// banner on the system layer, and the settings applied. Returns false when the canvas template is
// missing.
bool EnterMainScene();

// Brings the game up as the program does: the three steps above, then the
// first screen. False (logged) when the main canvas could not be built.
bool StartGame();

// Takes the game down before the program returns: the platform services'
// threads finish while everything they reach still exists, then the scene
// goes, while the managers its hooks reach are still there.
void StopGame();
