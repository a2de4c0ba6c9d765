// The splash's first frame in the player's theme: the choice is read from the
// file the start-up load will read, before anything else of the data, so a
// dark player never sees a light flash; a first start, or a choice that
// cannot be read, is light.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scenes.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TestDriver.h"
#include "game/boot/GameBoot.h"
#include "game/data/DataMgr.h"
#include "tests/support/World.h"

namespace {

struct Case {
    const char* name;
    const char* file;  // what the player's data folder holds; none when empty
    const char* text;
    bool dark;
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

class SplashThemeTest : public numgrid_test::GameWorld, public ::testing::WithParamInterface<Case> {
protected:
    // How light a graphic's colour is, from 0 (black) to 1 (white).
    float Lightness(const char* path) {
        engine::SceneObject* o = driver_.Find(path);
        engine::Graphic* g = o ? o->GetComponent<engine::Graphic>() : nullptr;
        if (!g) {
            ADD_FAILURE() << "no picture or text at " << path << "\n" << driver_.Dump();
            return 0;
        }
        const engine::Color c = g->color();
        return (c.r + c.g + c.b) / 3;
    }

    engine::TestDriver driver_;
};

TEST_P(SplashThemeTest, TheFirstFrameIsInThePlayersTheme) {
    const Case& c = GetParam();
    if (*c.file) std::ofstream(DataFolder() / c.file, std::ios::binary) << c.text;
    ASSERT_TRUE(StartGame());
    driver_.Step();
    ASSERT_EQ(engine::Scenes::ActiveName(), "Splash");
    EXPECT_FALSE(DataMgr::Instance().isInitialized) << "only the theme is read before it";
    const float page = Lightness("SplashCanvas/Splash");
    const float title = Lightness("SplashCanvas/Splash/Title");
    const float spinner = Lightness("SplashCanvas/Splash/Loading/Dot0");
    if (c.dark) {
        EXPECT_LT(page, 0.1f);
        EXPECT_GT(title, 0.8f);
        EXPECT_GT(spinner, 0.5f) << "the spinner stands out from the dark page";
    } else {
        EXPECT_GT(page, 0.9f);
        EXPECT_LT(title, 0.3f);
    }
    // The full load behind the splash agrees with what the splash showed.
    driver_.Advance(0.1f);
    ASSERT_TRUE(DataMgr::Instance().isInitialized);
    EXPECT_EQ(DataMgr::Instance().isBlackTheme, c.dark);
}

const Case kCases[] = {
    {"FirstStart", "", "", false},
    {"Dark", "Normal.json", R"({"FirstGameTime":"2026-01-02T08:00:00","isBlackTheme":true})", true},
    {"Light", "Normal.json", R"({"FirstGameTime":"2026-01-02T08:00:00","isBlackTheme":false})",
     false},
    {"DarkInTheLegacyFile", "SaveFile.es3",
     R"({"FirstGameTime":"2026-01-02T08:00:00","isBlackTheme":true})", true},
    {"NotABool", "Normal.json", R"({"isBlackTheme":"yes"})", false},
    {"DamagedFile", "Normal.json", R"({"isBlackTheme":tr)", false},
};

INSTANTIATE_TEST_SUITE_P(Themes, SplashThemeTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
