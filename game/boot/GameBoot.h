#pragma once
// Bringing the game up on a device. The program calls StartGame: the splash
// scene is built, and from its first frames on it loads the player's data
// and the main scene "MainScene" (game/boot/SplashLoading.h), whose entry
// opens the first screen (game/boot/SceneEntry.h). Tests that want the main
// scene at once, without the splash or a first screen, call the first three
// below in this order.

// Connects the player record to the subsystems it calls (settings, theme,
// calendar, tasks, music, the panel manager, the device's country), the
// calendar to the board, and the guide board's end to the first level.
void ConnectSubsystems();

// Registers the components, makes the delayed-callback manager on this (the
// game) thread, and runs the whole start-up load of the player's data.
void LoadPlayerData();

// Builds the main scene and enters it at once: the canvas and its layers,
// the event system, the install attribution, the return notification, the
// settings applied, the application manager, the input poll and the message
// banner on the system layer; no first screen. False when the canvas
// template is missing.
bool EnterMainScene();

// The main scene's objects alone ("MainScene" builds them): the canvas, the
// event system, the entry, the attribution, the notification, the screen
// watcher and the advertising controller's hooks. False when the canvas
// template is missing.
bool BuildMainScene();

// Brings the game up as the program does: the wiring, the components, the
// two scenes registered and the splash built; the frames that follow do the
// rest. Without a splash template, the main scene at once. False (logged)
// when nothing could be built.
bool StartGame();

// Takes the game down before the program returns: the platform services'
// threads finish while everything they reach still exists, then the scene
// goes, while the managers its hooks reach are still there.
void StopGame();
