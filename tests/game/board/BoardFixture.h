#pragma once
// A headless in-game screen for the board's scene tests: the main canvas
// with the shipped template "UI/GameUI" on it, whose board manager builds
// shipped boards, and the shipped recipe tables to pick them from.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TestDriver.h"
#include "game/board/DeskMgr.h"
#include "game/board/InteractionMgr.h"
#include "game/boot/GameComponents.h"
#include "game/data/DataMgr.h"
#include "tests/support/World.h"

class BoardTest : public numgrid_test::GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        OpenScreen();
    }

    // The canvas and a fresh in-game screen on it; the screen's board manager.
    void OpenScreen() {
        RegisterGameComponents();
        canvas_ = engine::CreateObject("Canvas");
        canvas_->SetTag("MainCanvas");
        canvas_->AddComponent<engine::Canvas>();
        screen_ = engine::Resources::Instantiate("UI/GameUI", canvas_);
        ASSERT_NE(screen_, nullptr);
        desk_ = DeskMgr::TryGet();
        ASSERT_NE(desk_, nullptr);
        driver_ = std::make_unique<engine::TestDriver>();
        driver_->Step();
    }

    // A shipped recipe: the guide's ("TableJson/ModeGuide") or a difficulty pool's.
    static ZTType Recipe(const std::string& table, int id) {
        for (const ZTType& t : DataMgr::Instance().ReadTyep(table))
            if (t.id == id) return t;
        ADD_FAILURE() << "no recipe " << id << " in " << table;
        return DataMgr::Invalid();
    }
    static ZTType Expert(int id) { return Recipe("TableJson/NewJson/ModeExpert", id); }
    static std::vector<ZTType> Table(const std::string& table) {
        return DataMgr::Instance().ReadTyep(table);
    }

    // Builds a board and runs the frames of its pool build.
    bool Build(const ZTType& recipe, equalitys::GameMode mode) {
        const bool built = desk_->GeneTable(recipe, mode, false);
        driver_->Advance(0.6f);
        return built;
    }

    engine::SceneObject* canvas_ = nullptr;
    engine::SceneObject* screen_ = nullptr;
    DeskMgr* desk_ = nullptr;
    std::unique_ptr<engine::TestDriver> driver_;
};
