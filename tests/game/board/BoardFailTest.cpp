// A board that cannot be built builds nothing: a missing or damaged layout
// file, a recipe whose name leaves the resources, a file without one usable
// equation. One log line says why; the board on screen, its timer and the
// analytics stay as they were, and the caller is told so it can fall back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/AssetPaths.h"
#include "engine/core/Log.h"
#include "tests/game/board/BoardFixture.h"

namespace {

namespace fs = std::filesystem;
using equalitys::GameMode;

// The shipped screen and cell, and layout files good and bad, in a fixture folder.
class BoardFailTest : public BoardTest {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("numgrid-boardfail-" + std::to_string(::getpid()) + "-" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root_);
        const fs::path shipped = engine::AssetPaths::Root() / "Resources";
        for (const char* file : {"UI/GameUI.json", "prefab/Diamond.json"}) {
            fs::create_directories((root_ / "Resources" / file).parent_path());
            fs::copy_file(shipped / file, root_ / "Resources" / file);
        }
        fs::create_directories(root_ / "Resources/Board");
        fs::copy_file(shipped / "Board/ModeSelect/Expert/Level-17.json",
                      root_ / "Resources/Board/Good.json");
        Write("NotJson", "{\"datas\": [");
        Write("NoList", "[1, 2, 3]");
        Write("Empty", R"({"TableSize": {"x": 5, "y": 5}, "datas": []})");
        Write("Short", R"({"datas": [{"positions": [{"x": 0, "y": 0}]}, {"positions": []}]})");
        Write("Mixed", R"({"TableSize": {"x": 5, "y": 5}, "datas": [
            {"positions": [{"x": 0, "y": 0}]},
            {"positions": [{"x": 2, "y": 0}, {"x": 2, "y": 4}], "First": 2, "Second": 3,
             "Last": 5, "DeduDiamonNumbers": [{"Key": 4, "Value": 5}]}]})");
        BoardTest::SetUp();
    }
    void TearDown() override {
        BoardTest::TearDown();
        fs::remove_all(root_);
    }
    fs::path AssetRoot() const override { return root_; }

    void Write(const std::string& name, const std::string& text) {
        std::ofstream(root_ / "Resources/Board" / (name + ".json")) << text;
    }
    static ZTType Named(const std::string& name) {
        ZTType t;
        t.id = 7;
        t.name = name;
        t.mode = equalitys::Mode::Expert;
        return t;
    }

    fs::path root_;
};

TEST_F(BoardFailTest, NothingIsBuiltStartedOrSentForABoardThatCannotBe) {
    ASSERT_TRUE(Build(Named("Board/Good"), GameMode::Master));
    const size_t cells = desk_->Diamonds.size();
    const size_t tiles = desk_->DigitalAreList.size();
    driver_->Advance(2);
    const float played = GameInfoMgr::Instance().Timer();
    const int starts = EventCount("game_start");
    ASSERT_EQ(starts, 1);

    for (const char* name :
         {"Board/Missing", "Board/NotJson", "Board/NoList", "Board/Empty", "Board/Short",
          "../Resources/Board/Good", "/Board/Good", "Board\\Good", ""}) {
        SCOPED_TRACE(name);
        engine::LogCapture log;
        EXPECT_FALSE(desk_->GeneTable(Named(name), GameMode::Master, false));
        int warnings = 0;
        for (const auto& line : log.Lines()) warnings += line.level >= engine::LogLevel::Warning;
        EXPECT_EQ(warnings, 1);
        driver_->Step();
        // The board before is still the one on screen, still in play.
        EXPECT_EQ(desk_->Diamonds.size(), cells);
        EXPECT_EQ(desk_->DigitalAreList.size(), tiles);
        EXPECT_EQ(desk_->Path, "Board/Good");
        EXPECT_TRUE(desk_->IsPlaying);
        EXPECT_FALSE(desk_->IsCreate);
        EXPECT_EQ(EventCount("game_start"), starts);
    }
    // Its timer ran on, never reset.
    EXPECT_GT(GameInfoMgr::Instance().Timer(), played);
    // A recipe that stands for "no board" builds none either.
    EXPECT_FALSE(desk_->GeneTable(RecipePools::Invalid(), GameMode::Master, false));
}

TEST_F(BoardFailTest, AFreshScreenStaysEmptyWithItsTimerHeld) {
    engine::LogCapture log;
    EXPECT_FALSE(desk_->GeneTable(Named("Board/Missing"), GameMode::Daily, false));
    driver_->Advance(1);
    EXPECT_TRUE(desk_->Diamonds.empty());
    EXPECT_EQ(desk_->Play(), nullptr);
    EXPECT_FALSE(desk_->IsPlaying);
    EXPECT_FALSE(GameInfoMgr::Instance().GameStart());
    EXPECT_EQ(GameInfoMgr::Instance().Timer(), 0);
    EXPECT_EQ(EventCount("game_start"), 0);
    EXPECT_TRUE(log.Contains("Board/Missing"));
}

TEST_F(BoardFailTest, UnusableRecordsAreDroppedWithAWarningAndTheRestIsBuilt) {
    engine::LogCapture log;
    ASSERT_TRUE(Build(Named("Board/Mixed"), GameMode::Master));
    EXPECT_EQ(desk_->TableEquality.size(), 1u);
    EXPECT_EQ(desk_->Diamonds.size(), 5u);
    EXPECT_EQ(desk_->DigitalAreList.size(), 1u);
    EXPECT_TRUE(log.Contains("record 0 has fewer than two positions"));
}

}  // namespace
