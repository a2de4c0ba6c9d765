/*
 * Checks how rectangles are placed inside their parents, first as a pure calculation and then
 * through scene objects. LayoutRect turns a parent rectangle and a placement into a size and a
 * pivot position; the object tests show the same rules following a parent's changes and passing
 * through scale, rotation and a change of parent. The camera test covers the step from screen
 * pixels to world units.
 */
#include "engine/core/RectLayout.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace engine {
namespace {

struct LayoutCase {
    const char* what;
    // Measured from the parent's pivot: a full-screen parent with a central pivot starts at minus
    // half its size.
    Rect parent;
    RectPlacement placement;
    // The size and pivot position expected from the layout, in the parent's coordinates.
    Vec2 size;
    Vec2 pivotPosition;
};

// A placement lists lower anchor, upper anchor, pivot, offset and extra size. The size is the
// anchor span plus the extra: the top bar is 1080 * (1 - 0) + 0 wide and 0 + 150 high. The pivot
// goes to the point between the anchors given by the pivot fraction, plus the offset: x = -540 +
// 0.5 * 1080 = 0 and y = 960 - 5 = 955.
TEST(RectLayout, TableOfPlacements) {
    const Rect parent{-540, -960, 1080, 1920};  // a full-screen parent pivoted at its centre
    const LayoutCase cases[] = {
        {"centred fixed size",
         parent,
         {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}},
         {100, 50},
         {0, 0}},
        {"stretched with margins",
         parent,
         {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -80}},
         {1040, 1840},
         {0, 0}},
        {"bottom-left corner, pivot at its corner",
         parent,
         {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {200, 100}},
         {200, 100},
         {-530, -940}},
        {"top bar stretched across",
         parent,
         {{0, 1}, {1, 1}, {.5f, 1}, {0, -5}, {0, 150}},
         {1080, 150},
         {0, 955}},
        {"pivot shifts nothing of the anchor point",
         parent,
         {{.5f, .5f}, {.5f, .5f}, {1, 0}, {0, 0}, {100, 100}},
         {100, 100},
         {0, 0}},
        {"a zero parent", Rect{}, {{0, 0}, {1, 1}, {.5f, .5f}, {3, 4}, {10, 10}}, {10, 10}, {3, 4}},
    };
    for (const auto& c : cases) {
        RectLayoutResult r = LayoutRect(c.parent, c.placement);
        EXPECT_EQ(r.size, c.size) << c.what;
        EXPECT_EQ(r.pivotPosition, c.pivotPosition) << c.what;
        // The local rectangle has its origin at the pivot. For the top bar it starts at x = -0.5 *
        // 1080 = -540 and y = -1 * 150 = -150.
        EXPECT_EQ(r.localRect.x, -c.placement.pivot.x * c.size.x) << c.what;
        EXPECT_EQ(r.localRect.y, -c.placement.pivot.y * c.size.y) << c.what;
    }
}

class RectTransformTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::ResetForTests(); }
};

TEST_F(RectTransformTest, ChildrenFollowTheParentsSizeAndPlacement) {
    SceneObject* root = CreateObject("Canvas");
    root->rect().SetSizeDelta({1080, 1920});
    SceneObject* bar = CreateObject("Bar", root);
    bar->rect().SetAnchors({0, 1}, {1, 1});
    bar->rect().SetPivot({0.5f, 1});
    bar->rect().SetSizeDelta({0, 100});
    EXPECT_EQ(bar->rect().size(), (Vec2{1080, 100}));
    // The bar hangs from the parent's top edge, which lies half the height above the central
    // pivot: 1920 / 2 = 960.
    EXPECT_EQ(bar->rect().localPosition(), (Vec3{0, 960, 0}));

    // Nothing is called on the bar after this change, yet its width and position must follow: 1200
    // wide, and 2000 / 2 = 1000 up.
    root->rect().SetSizeDelta({1200, 2000});
    EXPECT_EQ(bar->rect().size(), (Vec2{1200, 100}));
    EXPECT_EQ(bar->rect().localPosition(), (Vec3{0, 1000, 0}));

    // Local position and anchored position are two views of one value.
    bar->rect().SetLocalPosition({10, 900, 0});
    // The anchor point is at (0, 1000), so the local position (10, 900) is an offset of (10, -100)
    // from it.
    EXPECT_EQ(bar->rect().anchoredPosition(), (Vec2{10, -100}));
}

TEST_F(RectTransformTest, WorldConversionsRoundTripThroughScaleAndRotation) {
    SceneObject* root = CreateObject("Canvas");
    root->rect().SetLocalScale({0.5f, 0.5f, 1});
    SceneObject* a = CreateObject("A", root);
    a->rect().SetLocalRotation(90);
    a->rect().SetAnchoredPosition({100, 0});
    SceneObject* b = CreateObject("B", a);
    b->rect().SetAnchoredPosition({10, 0});

    // B is at (10, 0) in A. The quarter turn makes that (0, 10), A's offset gives (100, 10), and
    // the root's scale of 0.5 gives (50, 5).
    Vec3 world = b->rect().position();
    EXPECT_NEAR(world.x, 50, 1e-4);
    EXPECT_NEAR(world.y, 5, 1e-4);
    Vec3 back = a->rect().InverseTransformPoint(world);
    EXPECT_NEAR(back.x, 10, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);

    // Moving to another parent keeps the world placement.
    SceneObject* other = CreateObject("Other");
    b->SetParent(other);
    EXPECT_NEAR(b->rect().position().x, 50, 1e-4);
    EXPECT_NEAR(b->rect().position().y, 5, 1e-4);
    // Other has no scale of its own set, so the 0.5 that came from Canvas has to be carried by B
    // after the move.
    EXPECT_NEAR(b->rect().lossyScale().x, 0.5f, 1e-5);
    b->rect().SetPosition({1, 2, 0});
    EXPECT_NEAR(b->rect().position().x, 1, 1e-5);
    EXPECT_NEAR(b->rect().position().y, 2, 1e-5);

    // The corner (-50, -50) turns to (50, -50), moves by 100 to (150, -50) and is halved to (75,
    // -25).
    auto corners = a->rect().WorldCorners();  // 100 x 100 turned a quarter
    EXPECT_NEAR(corners[0].x, 75, 1e-3);      // lower-left corner went to the lower right
    EXPECT_NEAR(corners[0].y, -25, 1e-3);
}

// Ten units over 960 pixels make 96 pixels per unit, with the world origin at the screen centre
// and y pointing up. The left edge is therefore at -270 / 96 = -2.8125.
TEST(CameraTest, TenWorldUnitsFromBottomToTop) {
    Camera cam;
    cam.SetScreenSize({540, 960});
    EXPECT_EQ(cam.ScreenToWorld({270, 480, 0}), (Vec3{0, 0, 0}));
    EXPECT_NEAR(cam.ScreenToWorld({270, 960, 0}).y, 5, 1e-6);
    EXPECT_EQ(cam.WorldToScreen({-2.8125f, 5, 0}), (Vec2{0, 960}));
}

}  // namespace
}  // namespace engine
