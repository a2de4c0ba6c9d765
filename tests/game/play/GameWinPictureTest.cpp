// The picture of the won board on the result screen: its rectangle in the
// frame for boards of every shape, and, on phones and tablets of several
// shapes, a wide, a tall, a small and the largest Expert board won on the
// in-game screen: the picture frames the cells, shows in the middle of its
// frame, and the result screen's rows keep apart on the screen.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/ui/Canvas.h"
#include "game/board/DeskMgr.h"
#include "game/board/Diamond.h"
#include "game/board/InteractionMgr.h"
#include "game/data/RecipePools.h"
#include "game/play/GameWinPanel.h"
#include "tests/game/menus/MenuFixture.h"
#include "tests/support/ScreenBox.h"
#include "tests/support/ScreenPicture.h"

namespace {

using equalitys::GameMode;
using testsupport::Box;

TEST(GameWinPanelLayoutTest, ThePictureKeepsTheBoardsShapeAroundTheFramesCentre) {
    const engine::Vec2 box{594, 594};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        engine::Vec2 crop;
        engine::Vec2 size;
    };
    const Case cases[] = {
        {"tall", {500, 700}, {424.2857f, 594}}, {"wide", {700, 500}, {594, 424.2857f}},
        {"small", {300, 300}, {594, 594}},      {"largest", {1000, 1000}, {594, 594}},
        {"a sliver", {1000, 10}, {594, 5.94f}}, {"no size", {0, 0}, {594, 594}},
        {"unreadable", {nan, 500}, {594, 594}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const engine::Rect r = GameWinPanel::PictureRect(c.crop, box);
        EXPECT_NEAR(r.width, c.size.x, 1e-3f);
        EXPECT_NEAR(r.height, c.size.y, 1e-3f);
        EXPECT_NEAR(r.Center().x, 0, 1e-4f);
        EXPECT_NEAR(r.Center().y, 0, 1e-4f);
    }

    struct Screen {
        engine::Vec2 canvas;
        float scale;
    };
    // The reference and a taller phone keep their rows' size; a tablet, a
    // short and a narrow phone shrink them; an unsized canvas does not.
    const Screen screens[] = {{{1080, 1920}, 1},       {{1080, 2400}, 1},
                              {{1247, 1663}, 0.8661f}, {{1176, 1764}, 0.91875f},
                              {{966, 2147}, 0.89444f}, {{0, 0}, 1}};
    for (const Screen& s : screens)
        EXPECT_NEAR(GameWinPanel::AdaptiveScale(s.canvas), s.scale, 1e-4f)
            << s.canvas.x << "x" << s.canvas.y;
}

class GameWinPictureTest : public menus_test::MenuTest {
protected:
    // The game started again on a screen of `screen`, and the board of
    // `recipe` of the pool `pool`, shifted down by `shift`, won on the
    // in-game screen.
    GameWinPanel* Win(engine::Vec2 screen, const std::string& pool, int recipe, float shift) {
        engine::Engine::Get().SendQuit();
        DropGlobals();
        engine::Engine::Get().MainCamera().SetScreenSize(screen);
        Boot();
        Show<BasePanel>("GameUI", Layer::Bottom, 0.4f);
        DeskMgr* desk = DeskMgr::TryGet();
        if (!desk) return nullptr;
        desk->DownCount = shift;
        for (const ZTType& t : RecipePools::Instance().ReadTyep("TableJson/NewJson/" + pool))
            if (t.id == recipe) desk->GeneTable(t, GameMode::ModeSelect, false);
        driver_.Advance(1.0f);
        if (desk->Diamonds.empty()) return nullptr;
        // The cells' own bounds, which the picture must frame.
        cells_ = Box::Of(desk->Diamonds[0]->Object());
        for (const Diamond* d : desk->Diamonds) {
            const Box b = Box::Of(d->Object());
            cells_ = {std::min(cells_.left, b.left), std::min(cells_.bottom, b.bottom),
                      std::max(cells_.right, b.right), std::max(cells_.top, b.top)};
        }
        crop_ = Box::Of(desk->Crop);
        for (size_t b = 0; b < desk->DigitalAreList.size() && b < desk->reback.size(); ++b)
            InteractionMgr::Instance().PlaceTile(desk->DigitalAreList[b], desk->reback[b], 0, true);
        for (int i = 0; i < 600 && !UIManager::Instance().IsOpen(GameWinPanel::kName); ++i)
            driver_.Step();
        driver_.Advance(2.0f);
        return UIManager::Instance().GetPanel<GameWinPanel>(GameWinPanel::kName);
    }
    // The result screen's rows show on the screen, none over the next.
    static void ExpectRowsApart(const GameWinPanel& panel) {
        const engine::SceneObject* result = panel.Object();
        struct Row {
            const char* name;
            const engine::SceneObject* object;
        };
        const Row rows[] = {{"ribbon", result->Find("Ribbon")},
                            {"board", result->Find("Board/TableBase")},
                            {"values", result->Find("Values")},
                            {"tasks", result->Find("TaskBlock")},
                            {"buttons", result->Find("Buttons")}};
        const Box screen = Box::Of(result);
        for (const Row& r : rows) {
            ASSERT_NE(r.object, nullptr) << r.name;
            EXPECT_TRUE(Box::Of(r.object).Inside(screen)) << r.name << " leaves the screen";
        }
        for (size_t i = 0; i + 1 < std::size(rows); ++i)
            EXPECT_FALSE(Box::Of(rows[i].object).Overlaps(Box::Of(rows[i + 1].object)))
                << rows[i].name << " over " << rows[i + 1].name;
    }

    Box cells_{}, crop_{};
};

TEST_F(GameWinPictureTest, TheWonBoardShowsWholeInTheMiddleOfItsFrame) {
    struct Board {
        const char* what;
        const char* pool;
        int recipe;
        float shift;
    };
    const Board boards[] = {{"wide", "ModeSimple", 1, 0},
                            {"tall", "ModeSimple", 2, 0},
                            {"small", "ModeSimple", 8, 0},
                            {"largest", "ModeExpert", 6, 0},
                            {"shifted", "ModeSimple", 8, 20}};
    // A phone, a tall phone, a short phone and a 4:3 tablet.
    const engine::Vec2 screens[] = {{1080, 1920}, {1080, 2400}, {1080, 1620}, {1536, 2048}};
    for (const engine::Vec2 screen : screens)
        for (const Board& b : boards) {
            const std::string name = std::string(b.what) + "-" + testsupport::SizeName(screen);
            SCOPED_TRACE(name);
            GameWinPanel* panel = Win(screen, b.pool, b.recipe, b.shift);
            ASSERT_NE(panel, nullptr);
            testsupport::ScreenPicture("win-" + name);
            // On the in-game screen the picture's frame holds the cells, centred.
            const float hair = 0.002f * crop_.Height();
            EXPECT_TRUE(cells_.Inside(crop_)) << "a cell outside the picture";
            EXPECT_NEAR(cells_.CentreX(), crop_.CentreX(), hair);
            EXPECT_NEAR(cells_.CentreY(), crop_.CentreY(), hair);

            // On the result screen the picture sits in the middle of its frame ...
            const Box frame = Box::Of(panel->Frame->Object());
            const Box table = Box::Of(panel->Table->Object());
            EXPECT_TRUE(table.Inside(frame));
            EXPECT_NEAR(table.CentreX(), frame.CentreX(), hair);
            EXPECT_NEAR(table.CentreY(), frame.CentreY(), hair);
            // ... and no row of the screen covers it or another.
            ExpectRowsApart(*panel);
        }
}

TEST_F(GameWinPictureTest, AResizedWindowLaysTheRowsOutAgain) {
    GameWinPanel* panel = Win({1080, 1920}, "ModeExpert", 6, 0);
    ASSERT_NE(panel, nullptr);
    engine::Canvas::ScreenSizeChanged({1536, 2048});
    driver_.Advance(0.2f);
    ExpectRowsApart(*panel);
}

}  // namespace
