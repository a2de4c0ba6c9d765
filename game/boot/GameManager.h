#pragma once
// The application manager of the main scene, made by its entry and kept for
// the run: it sets the frame rate when it comes into being and saves the
// player's data when the application quits (the window closed, or the exit
// dialog's Engine::RequestQuit).

#include "game/base/SingletonMono.h"

class GameManager : public SingletonMono<GameManager> {
public:
    // The frame rate the game runs at.
    static constexpr int kFrameRate = 60;

    // Logs "Game quit", then the full save.
    void OnQuit() override;

protected:
    // 60 frames a second; the engine's input is single-touch already, which
    // is the game's multi-touch switched off.
    void OnCreate() override;
};
