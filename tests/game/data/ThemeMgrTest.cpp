/*
 * Checks how the four theme indices are saved and read back. Initialized(true) reads Theme.json
 * and Initialized(false) reads SaveFile.es3; an index that is missing, of the wrong type or out of
 * range takes its own default. The manager is a singleton, so a read from disk is proved only
 * after resetting it and dropping the file cache.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/save/SaveFiles.h"
#include "game/data/ThemeMgr.h"
#include "tests/support/World.h"

namespace {

using engine::SaveFiles;
using Json = SaveFiles::Json;

class ThemeMgrTest : public numgrid_test::GameWorld {
protected:
    static std::array<int, 4> Indices() {
        auto& t = ThemeMgr::Instance();
        return {t.ThemeToggleIdx, t.FontToggleIdx, t.SquaresToggleIdx, t.DivTypeTogglesIdx};
    }
};

TEST_F(ThemeMgrTest, NoFileGivesTheDefaults) {
    ThemeMgr::Instance().Initialized(true);
    EXPECT_EQ(Indices(), (std::array<int, 4>{0, 0, 1, 0}));
}

TEST_F(ThemeMgrTest, SavedIndicesReadBackFromEitherFile) {
    auto& t = ThemeMgr::Instance();
    t.ThemeToggleIdx = 1;
    t.FontToggleIdx = 1;
    t.SquaresToggleIdx = 2;
    t.DivTypeTogglesIdx = 2;
    t.Save();
    ThemeMgr::ResetForTests();
    SaveFiles::ForgetCache();
    ThemeMgr::Instance().Initialized(true);
    EXPECT_EQ(Indices(), (std::array<int, 4>{1, 1, 2, 2}));

    // This file holds one key only. The other three must show their defaults and not what
    // Theme.json still holds, so the files are not mixed.
    SaveFiles::Save("DivTypeTogglesIdx", 1, "SaveFile.es3");
    ThemeMgr::Instance().Initialized(false);
    EXPECT_EQ(Indices(), (std::array<int, 4>{0, 0, 1, 1}));
}

TEST_F(ThemeMgrTest, IndicesOutsideTheirRangeTakeTheirDefaults) {
    SaveFiles::Save("ThemeToggleIdx", 2, "Theme.json");
    SaveFiles::Save("FontToggleIdx", -1, "Theme.json");
    SaveFiles::Save("SquaresToggleIdx", 3, "Theme.json");
    // A text is refused even though the number 2 is in range, as the last step shows.
    SaveFiles::SaveJson("DivTypeTogglesIdx", "2", "Theme.json");
    engine::LogCapture log;
    ThemeMgr::Instance().Initialized(true);
    EXPECT_EQ(Indices(), (std::array<int, 4>{0, 0, 1, 0}));
    EXPECT_TRUE(log.Contains("SquaresToggleIdx"));

    // 0 is a valid choice here and must not be taken for a missing value, which would give 1.
    SaveFiles::Save("SquaresToggleIdx", 0, "Theme.json");
    SaveFiles::Save("DivTypeTogglesIdx", 2, "Theme.json");
    ThemeMgr::Instance().Initialized(true);
    EXPECT_EQ(Indices(), (std::array<int, 4>{0, 0, 0, 2}));
}

}  // namespace
