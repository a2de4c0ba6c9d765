#pragma once
// A fresh run of the player record for each case: the test world (an empty
// user data folder, a fixed clock, fresh globals and fakes) with small recipe
// tables of our own as the shipped content. `Restart()` starts the game again
// on the same files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/AssetPaths.h"
#include "engine/core/UserData.h"
#include "engine/save/AtomicFile.h"
#include "engine/save/SaveFiles.h"
#include "game/board/model/LevelPaths.h"
#include "game/data/DataMgr.h"
#include "game/data/StatisticsMgr.h"
#include "tests/support/World.h"

namespace numgrid_test {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// `count` recipes of a difficulty with ids from `firstId`.
inline std::vector<ZTType> Recipes(int firstId, int count, equalitys::Mode mode) {
    std::vector<ZTType> types;
    for (int i = 0; i < count; ++i) {
        ZTType t;
        t.id = firstId + i;
        t.mode = mode;
        t.name = boardmodel::ModeSelectLayoutPath(mode, t.id);
        types.push_back(t);
    }
    return types;
}

inline std::vector<int> Ids(const std::vector<ZTType>& types) {
    std::vector<int> ids;
    for (const ZTType& t : types) ids.push_back(t.id);
    return ids;
}

class DataFixture : public GameWorld {
protected:
    void SetUp() override {
        base_ = engine::UserData::Folder() /
                (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                 "-assets");
        fs::remove_all(base_);
        WriteTable("NewJson/ModeSimple", Recipes(100, 5, equalitys::Mode::Simple));
        WriteTable("NewJson/ModeOrdinary", Recipes(200, 5, equalitys::Mode::Ordinary));
        WriteTable("NewJson/ModeDifficult", Recipes(300, 5, equalitys::Mode::Difficult));
        WriteTable("NewJson/ModeExpert", Recipes(400, 5, equalitys::Mode::Expert));
        WriteTable("ModeGuide", Recipes(1, 2, equalitys::Mode::Simple));
        WriteTable("RelaxTypes", Recipes(500, 30, equalitys::Mode::Ordinary));
        WriteTable("ExpertTypes", Recipes(600, 3, equalitys::Mode::Expert));
        WriteTable("Relax", Recipes(700, 30, equalitys::Mode::Simple));
        WriteTable("Expert", Recipes(800, 3, equalitys::Mode::Difficult));
        GameWorld::SetUp();
        folder_ = DataFolder();
    }
    void TearDown() override {
        GameWorld::TearDown();
        fs::remove_all(base_);
    }
    std::filesystem::path AssetRoot() const override { return base_ / "assets"; }

    // New managers and store, as at the launch of the program.
    static void Fresh() { DropGlobals(); }
    // Launches the game again on the files of the last run.
    DataMgr& Restart() {
        Fresh();
        DataMgr& data = DataMgr::Instance();
        data.OtherScload();
        return data;
    }

    void WriteTable(const std::string& name, const std::vector<ZTType>& types) {
        fs::path p = base_ / "assets/Resources/TableJson" / (name + ".json");
        fs::create_directories(p.parent_path());
        std::ofstream(p) << ZTType::DumpList(types);
    }
    void WriteUserFile(const std::string& name, const std::string& text) {
        std::ofstream(folder_ / name, std::ios::binary) << text;
    }
    Json ReadUserFile(const std::string& name) {
        std::ifstream in(folder_ / name);
        return Json::parse(in, nullptr, false);
    }

    fs::path base_, folder_;
};

// A small consistent saved board.
inline std::shared_ptr<Save::GameData> SampleBoard(equalitys::GameMode mode, int recipeId) {
    auto g = std::make_shared<Save::GameData>();
    g->ZTtype = Recipes(recipeId, 1, equalitys::Mode::Difficult)[0];
    g->GameMode = mode;
    g->Time = 42.5f;
    g->Hearts = 2;
    g->Path = g->ZTtype.name;
    for (int id : {1, 2, 3, 10, 11}) g->AllDiamonds.Set(id, id * 7);
    g->SaveReback.Set(3, 21);
    g->SaveWaitforAdd.Set(3, 10);
    g->SaveUndo = {10};
    g->SaveStartPos.Set(10, {1.5f, -2.0f});
    g->SaveStartPos.Set(11, {3.0f, -2.0f});
    g->DigitalAreListActive = {false, true};
    g->AllDiamondSprites.Set(3, 1);
    g->EquNumbersDic = {Save::EquNumbers(1, 2, 3, 0)};
    g->EqusResult = {equalitys::Result::Right};
    return g;
}

}  // namespace numgrid_test
