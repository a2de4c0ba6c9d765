#pragma once
// A headless in-game screen for the board's scene tests: the main canvas
// with the shipped template "UI/GameUI" on it, whose board manager builds
// shipped boards (or boards given as layout records), a silent audio device
// that records the sounds, and analytics that record the events.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TestDriver.h"
#include "game/base/EventsManager.h"
#include "game/board/DeskMgr.h"
#include "game/board/GameInfoMgr.h"
#include "game/board/InteractionMgr.h"
#include "game/boot/GameComponents.h"
#include "game/data/DataMgr.h"
#include "game/data/RecipePools.h"
#include "game/framework/UIManager.h"
#include "tests/support/World.h"

class BoardTest : public numgrid_test::GameWorld {
protected:
    void SetUp() override {
        auto device = std::make_unique<engine::NullAudioDevice>();
        audio_ = device.get();
        engine::AudioDevice::Use(std::move(device));
        GameWorld::SetUp();
        events_ = &numgrid_test::InstallFakeAnalytics(true);
        Diamond::ClickAreOutSize = 15;
        OpenScreen();
    }
    void TearDown() override {
        GameWorld::TearDown();
        engine::AudioDevice::Use(nullptr);
    }

    // The canvas and a fresh in-game screen on it; the screen's board manager.
    void OpenScreen() {
        RegisterGameComponents();
        canvas_ = engine::CreateObject("Canvas");
        canvas_->SetTag("MainCanvas");
        canvas_->AddComponent<engine::Canvas>();
        for (const char* layer : {"bot", "mid", "top", "system"}) {
            engine::SceneObject* l = engine::CreateObject(layer, canvas_);
            l->rect().SetAnchors({0, 0}, {1, 1});
            l->rect().SetSizeDelta({0, 0});
        }
        screen_ = engine::Resources::Instantiate("UI/GameUI", canvas_->Find("bot"));
        ASSERT_NE(screen_, nullptr);
        desk_ = DeskMgr::TryGet();
        ASSERT_NE(desk_, nullptr);
        driver_ = std::make_unique<engine::TestDriver>();
        driver_->Step();
    }

    // A shipped recipe of a recipe table ("TableJson/ModeGuide", "TableJson/NewJson/ModeExpert").
    static ZTType Recipe(const std::string& table, int id) {
        for (const ZTType& t : RecipePools::Instance().ReadTyep(table))
            if (t.id == id) return t;
        ADD_FAILURE() << "no recipe " << id << " in " << table;
        return RecipePools::Invalid();
    }
    static ZTType Pool(const std::string& difficulty, int id) {
        return Recipe("TableJson/NewJson/Mode" + difficulty, id);
    }
    static ZTType Guide(int id) { return Recipe("TableJson/ModeGuide", id); }

    // Builds a board and runs the frames of its pool build.
    bool Build(const ZTType& recipe, equalitys::GameMode mode) {
        const bool built = desk_->GeneTable(recipe, mode, false);
        driver_->Advance(0.6f);
        return built;
    }
    // Builds a board from layout records given here, then its pool.
    bool BuildLayout(const std::string& datas,
                     equalitys::GameMode mode = equalitys::GameMode::Relax,
                     const std::string& tableSize = R"({"x": 9, "y": 9})") {
        auto layout = Diamonds::DataList::Parse(R"({"TableSize": )" + tableSize +
                                                R"(, "datas": [)" + datas + "]}");
        if (!layout) return false;
        desk_->GameMode = mode;
        const bool built = desk_->LoadForJson(*layout);
        driver_->Advance(0.6f);
        return built;
    }

    // The tile of blank `b` (in cell order) into blank `into` (default: its own).
    boardmodel::MoveOutcome Put(size_t b, int into = -1) {
        Diamond* tile = desk_->DigitalAreList.at(b);
        Diamond* cell = desk_->reback.at(into < 0 ? b : static_cast<size_t>(into));
        return InteractionMgr::Instance().PlaceTile(tile, cell, 0, true);
    }

    // The window takes `pixels`: the canvas follows and the panel manager reads the new shape.
    static void Screen(engine::Vec2 pixels) {
        UIManager::Instance();
        engine::Canvas::ScreenSizeChanged(pixels);
        EventsManager::Instance().EventTrigger("ScrrenSizeUpdate", pixels);
    }

    // The effects played since the last call, by clip name ("Wrong").
    std::vector<std::string> Sounds() {
        std::vector<std::string> out;
        for (const auto& p : audio_->played())
            if (!p.music) out.push_back(p.clip.substr(p.clip.rfind('/') + 1));
        audio_->ClearRecord();
        return out;
    }
    // How many analytics events of that name were sent.
    int EventCount(const std::string& name) const {
        int n = 0;
        for (const std::string& e : events_->Names()) n += e == name;
        return n;
    }

    engine::SceneObject* canvas_ = nullptr;
    engine::SceneObject* screen_ = nullptr;
    DeskMgr* desk_ = nullptr;
    std::unique_ptr<engine::TestDriver> driver_;
    engine::NullAudioDevice* audio_ = nullptr;
    numgrid_test::FakeAnalytics* events_ = nullptr;
};
