// The Home tab laid out on phones and tablets of several shapes: the top
// bar, the daily card, the daily tasks and the play buttons all show on the
// screen above the tab bar, none over another, with the height left over
// shared out evenly between them; and the column's layout as numbers.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "game/data/DataMgr.h"
#include "game/menus/DeskTopUI.h"
#include "game/menus/DeskTopUILayout.h"
#include "tests/game/menus/HomeFixture.h"
#include "tests/support/ScreenBox.h"
#include "tests/support/ScreenPicture.h"

namespace menus_test {
namespace {

using testsupport::Box;

TEST(DeskTopUILayoutTest, TheColumnFitsTheCanvasAndSharesTheSpareHeight) {
    const std::vector<float> blocks = {140, 600, 170, 490};  // 1400, with gaps of 24: 1472
    struct Case {
        const char* what;
        engine::Vec2 canvas;
        float floor;
        float scale;
        std::vector<float> tops;
    };
    const Case cases[] = {
        // 1920 - 216 - 40 = 1664 of room, 192 spare: every gap 24 + 64.
        {"phone", {1080, 1920}, 216, 1, {40, 268, 956, 1214}},
        // Narrower than the column: shrunk to the width, the rest shared out.
        {"narrow", {540, 1920}, 216, 0.5f, {40, 431.33f, 1052.67f, 1459}},
        // Short: shrunk until the smallest gaps fit, nothing to share.
        {"short", {1247, 990}, 214, 0.5f, {40, 122, 434, 531}},
        // Far too short: never below a tenth.
        {"tiny", {1080, 100}, 50, 0.1f, {40, 56.4f, 118.8f, 138.2f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DeskTopUILayout at = DeskTopUILayout::For(c.canvas, c.floor, blocks);
        EXPECT_FLOAT_EQ(at.scale, c.scale);
        ASSERT_EQ(at.tops.size(), c.tops.size());
        for (size_t i = 0; i < c.tops.size(); ++i) EXPECT_NEAR(at.tops[i], c.tops[i], 0.01f) << i;
    }
    // A canvas not yet sized lays out as the reference phone; no blocks, no tops.
    EXPECT_EQ(DeskTopUILayout::For({0, 0}, 216, blocks).tops,
              DeskTopUILayout::For({1080, 1920}, 216, blocks).tops);
    EXPECT_TRUE(DeskTopUILayout::For({1080, 1920}, 216, {}).tops.empty());
}

class HomeLayoutTest : public HomeTest {
protected:
    // The game started again on a screen of `size`, the home screen shown;
    // with `continueShown` the player record holds a mode-selection board.
    DeskTopUI* OpenOn(engine::Vec2 size, bool continueShown) {
        engine::Engine::Get().SendQuit();
        DropGlobals();
        engine::Engine::Get().MainCamera().SetScreenSize(size);
        Boot();
        if (continueShown)
            DataMgr::Instance().ModeSelectGameData = std::make_shared<Save::GameData>();
        home_ = nullptr;
        UIManager::Instance().ShowPanel<DeskTopUI>("DeskTopUI", Layer::Bottom,
                                                   [this](DeskTopUI* p) { home_ = p; });
        Settle(0.6f);
        return home_;
    }
};

// A phone, a tall phone, a short phone, a 4:3 tablet and a square one.
const engine::Vec2 kScreens[] = {
    {1080, 1920}, {1080, 2400}, {1080, 1620}, {1536, 2048}, {1800, 1800}};

TEST_F(HomeLayoutTest, EveryBlockShowsAboveTheTabBarNoneOverAnotherWithEvenGaps) {
    for (const engine::Vec2 screen : kScreens)
        for (const bool continueShown : {false, true}) {
            const std::string name =
                testsupport::SizeName(screen) + (continueShown ? "-continue" : "");
            SCOPED_TRACE(name);
            DeskTopUI* home = OpenOn(screen, continueShown);
            ASSERT_NE(home, nullptr);
            testsupport::ScreenPicture("home-" + name);
            engine::SceneObject* panel = home->Object();
            Box room = Box::Of(panel);
            room.bottom = Box::Of(panel->Find("TabBar")).top;
            struct Block {
                const char* name;
                const engine::SceneObject* object;
            };
            // Top to bottom; the buttons of one row share a line.
            std::vector<Block> blocks;
            auto add = [&](const char* what, const char* path) {
                blocks.push_back({what, panel->Find(std::string("HomeArea/") + path)});
            };
            add("top bar", "TopBar");
            add("daily card", "DailyCard");
            add("tasks", "DailyTaskBase");
            const size_t firstButton = blocks.size();
            if (continueShown) add("continue", "PlayBtnAre/Continue");
            add("relax", "PlayBtnAre/ReLaxLevel");
            add("master", "PlayBtnAre/ExpertLevel");
            add("endless", "PlayBtnAre/EndlessMode");
            add("play", "PlayBtnAre/Play");
            for (const Block& b : blocks) {
                ASSERT_NE(b.object, nullptr) << b.name;
                EXPECT_TRUE(Box::Of(b.object).Inside(room)) << b.name << " leaves the screen";
            }
            for (size_t i = 0; i < blocks.size(); ++i)
                for (size_t j = i + 1; j < blocks.size(); ++j)
                    EXPECT_FALSE(Box::Of(blocks[i].object).Overlaps(Box::Of(blocks[j].object)))
                        << blocks[i].name << " over " << blocks[j].name;
            // The gaps from the top bar down to the first row of buttons are even.
            const float firstGap = Box::Of(blocks[0].object).bottom - Box::Of(blocks[1].object).top;
            for (size_t i = 1; i < firstButton; ++i) {
                const float gap =
                    Box::Of(blocks[i].object).bottom - Box::Of(blocks[i + 1].object).top;
                EXPECT_NEAR(gap, firstGap, 0.01f * room.Height()) << "under " << blocks[i].name;
            }
        }
}

TEST_F(HomeLayoutTest, AResizedWindowLaysTheHomeTabOutAgain) {
    DeskTopUI* home = OpenOn({1080, 1920}, false);
    ASSERT_NE(home, nullptr);
    engine::Canvas::ScreenSizeChanged({1536, 2048});
    Settle(0.2f);
    engine::SceneObject* panel = home->Object();
    const Box bar = Box::Of(panel->Find("HomeArea/TopBar"));
    const Box card = Box::Of(panel->Find("HomeArea/DailyCard"));
    const Box tasks = Box::Of(panel->Find("HomeArea/DailyTaskBase"));
    const Box relax = Box::Of(panel->Find("HomeArea/PlayBtnAre/ReLaxLevel"));
    EXPECT_FALSE(bar.Overlaps(card));
    EXPECT_FALSE(card.Overlaps(tasks));
    EXPECT_FALSE(tasks.Overlaps(relax));
    EXPECT_GE(relax.bottom, Box::Of(panel->Find("TabBar")).top);
}

}  // namespace
}  // namespace menus_test
