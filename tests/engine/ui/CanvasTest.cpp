/*
 * Checks how a canvas turns screen pixels into its own units and what follows when the screen
 * changes size. The tests report a new size through the static Canvas::ScreenSizeChanged, then
 * read back the canvas size, the main camera, a stretched child, the listeners and the safe area.
 * The root canvas comes from the fixture and works from a reference of 1080 by 1920.
 */
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include "engine/ui/TestDriver.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

using CanvasTest = UiFixture;

TEST_F(CanvasTest, ScalerFitsTheReferenceToEveryScreen) {
    struct Case {
        Vec2 screen;
        float match;
        Vec2 canvasSize;
    };
    // With match 1 on a 1080 by 2340 screen the scale is 2340 / 1920 = 1.21875, so the canvas is
    // 1080 / 1.21875 = 886.154 wide. With match 0 the width sets a scale of 1 and the height grows
    // to 2340.
    const Case cases[] = {
        {{1080, 1920}, 0.5f, {1080, 1920}},
        {{540, 960}, 0.5f, {1080, 1920}},
        {{1080, 2340}, 0.0f, {1080, 2340}},  // a tall phone, width matched
        {{1080, 2340}, 1.0f, {886.154f, 1920}},
        {{1440, 1920}, 1.0f, {1440, 1920}},  // a tablet, height matched
    };
    for (const Case& c : cases) {
        canvas->SetMatchWidthOrHeight(c.match);
        Canvas::ScreenSizeChanged(c.screen);
        Vec2 size = canvas->size();
        EXPECT_NEAR(size.x, c.canvasSize.x, 0.01) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(size.y, c.canvasSize.y, 0.01) << c.screen.x << "x" << c.screen.y;
        // The canvas covers the screen exactly: its corners are the screen's.
        EXPECT_NEAR(canvas->CanvasToScreen({size.x / 2, size.y / 2}).x, c.screen.x, 0.05);
        EXPECT_NEAR(canvas->CanvasToScreen({-size.x / 2, -size.y / 2}).y, 0, 0.05);
        // Canvas coordinates start at the centre, so a quarter of the way across the screen is
        // minus a quarter of the width.
        Vec2 back = canvas->ScreenToCanvas(c.screen * 0.25f);
        EXPECT_NEAR(back.x, -size.x / 4, 0.05);
    }
}

TEST_F(CanvasTest, ScreenSizeChangeResizesAndTellsListeners) {
    SceneObject* bar = Box("TopBar", canvasObject, {0, 0}, {0, 200});
    // The anchors span the full width at the top edge, so a size delta of 0 means as wide as the
    // canvas.
    bar->rect().SetAnchors({0, 1}, {1, 1});
    bar->rect().SetPivot({0.5f, 1});
    Vec2 told;
    SceneObject* listener = CreateObject("Watcher");
    Canvas::OnScreenSizeChanged().AddListener(listener, [&](Vec2 s) { told = s; });
    // Takes the mark left by building the scene, so that the check below sees the resize alone.
    Engine::Get().TakeDirty();

    Canvas::ScreenSizeChanged({720, 1600});
    EXPECT_EQ(told, (Vec2{720, 1600}));
    EXPECT_TRUE(Engine::Get().TakeDirty());
    EXPECT_EQ(Engine::Get().MainCamera().ScreenSize(), (Vec2{720, 1600}));
    // Stretched across the top: its top edge stays on the screen's top edge.
    auto corners = bar->rect().WorldCorners();
    EXPECT_NEAR(Engine::Get().MainCamera().WorldToScreen(corners[1]).y, 1600, 0.05);
    EXPECT_NEAR(Engine::Get().MainCamera().WorldToScreen(corners[2]).x, 720, 0.05);

    Canvas::ScreenSizeChanged({0, 0});  // a minimised window: ignored
    EXPECT_EQ(told, (Vec2{720, 1600}));
    EXPECT_EQ(Engine::Get().MainCamera().ScreenSize(), (Vec2{720, 1600}));

    // A listener whose owner is gone is skipped and dropped.
    Destroy(listener);
    // Destroy takes effect with the tick, and the listener goes at the next size change.
    Engine::Get().Tick(0.016f);
    Canvas::ScreenSizeChanged({1080, 1920});
    EXPECT_EQ(told, (Vec2{720, 1600}));
    EXPECT_EQ(Canvas::OnScreenSizeChanged().ListenerCount(), 0);
}

TEST_F(CanvasTest, NestedCanvasKeepsItsOwnPlacement) {
    SceneObject* popup = Box("Popup", canvasObject, {0, 300}, {600, 400});
    popup->AddComponent<Canvas>();
    Canvas::ScreenSizeChanged({720, 1280});
    EXPECT_EQ(popup->rect().anchoredPosition(), (Vec2{0, 300}));
    EXPECT_EQ(popup->rect().sizeDelta(), (Vec2{600, 400}));
    // A canvas inside another is not listed and is not resized with the screen.
    EXPECT_EQ(Canvas::All(), (std::vector<Canvas*>{canvas}));
}

TEST_F(CanvasTest, SafeAreaDefaultsToTheWholeScreen) {
    EXPECT_EQ(Canvas::SafeArea(), (Rect{0, 0, 1080, 1920}));
    Canvas::SetSafeArea({0, 80, 1080, 1760});
    EXPECT_EQ(Canvas::SafeArea(), (Rect{0, 80, 1080, 1760}));
    // After the reset the safe area follows the screen size again.
    Canvas::ResetSafeArea();
    Canvas::ScreenSizeChanged({540, 960});
    EXPECT_EQ(Canvas::SafeArea(), (Rect{0, 0, 540, 960}));
}

}  // namespace
}  // namespace engine::testing
