/*
 * Sets the frame rate after the singleton base has run its own OnCreate, and saves the player's
 * data on quit.
 */
#include "game/boot/GameManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/boot/ResidentSet.h"
#include "game/data/DataMgr.h"

void GameManager::OnCreate() {
    SingletonMono<GameManager>::OnCreate();
    engine::Engine::Get().SetTargetFrameRate(kFrameRate);
}

void GameManager::OnQuit() {
    engine::LogInfo("Game quit");
    DataMgr::Instance().SaveData();
    engine::LogInfo("at quit: " + ResidentSet::Read().Text());
}
