/*
 * Checks where row, column and grid layout groups put their children. The main test is a table: a
 * case's setup adds a group to a 1000 x 600 parent holding three 100 x 50 boxes, one engine tick
 * runs the layout, and the resulting rectangles are compared in child order. Rectangles are first
 * turned into top-left, y-down coordinates, so the expected numbers read like a page. The other
 * tests cover a group switched off after it has run, and a rebuild that must take effect without a
 * tick.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

// A child's rectangle measured from its parent's top-left corner, y down.
Rect FromTopLeft(const SceneObject* child) {
    // Rectangles are relative to their own pivot with y up, so the child's top edge is subtracted
    // from the parent's. With centred pivots the parent is {-500, -300, 1000, 600}; a 100 x 50
    // child at (-445, 268) gives x = -445 - 50 + 500 = 5 and y = 300 - (268 - 25 + 50) = 7.
    Rect parent = child->Parent()->rect().rect();
    Vec2 at = child->rect().localPosition().xy();
    Rect own = child->rect().rect();
    return {at.x + own.x - parent.x, parent.y + parent.height - (at.y + own.y + own.height),
            own.width, own.height};
}

void ExpectRects(const SceneObject* parent, const std::vector<Rect>& expected, const char* name) {
    // Stops before the loop can index past the expected list. Inactive and ignored children count
    // too, so a case must list them.
    ASSERT_EQ(parent->ChildCount(), static_cast<int>(expected.size())) << name;
    for (int i = 0; i < parent->ChildCount(); ++i) {
        Rect r = FromTopLeft(parent->Child(i)), e = expected[i];
        EXPECT_NEAR(r.x, e.x, 0.01) << name << " child " << i;
        EXPECT_NEAR(r.y, e.y, 0.01) << name << " child " << i;
        EXPECT_NEAR(r.width, e.width, 0.01) << name << " child " << i;
        EXPECT_NEAR(r.height, e.height, 0.01) << name << " child " << i;
    }
}

using LayoutGroupTest = UiFixture;

TEST_F(LayoutGroupTest, ChildrenArePlacedAsTheGroupSays) {
    struct Case {
        const char* name;
        std::function<void(SceneObject*)>
            setup;  // gets a 1000 x 600 parent with three 100 x 50 children
        std::vector<Rect> expected;
    };
    auto row = [](SceneObject* p) { return p->AddComponent<HorizontalLayoutGroup>(); };
    auto column = [](SceneObject* p) { return p->AddComponent<VerticalLayoutGroup>(); };
    auto grid = [](SceneObject* p) {
        auto* g = p->AddComponent<GridLayoutGroup>();
        // The cell size replaces the children's own 100 x 50, and with the spacing neighbouring
        // cells start 110 apart.
        g->SetCellSize({100, 100});
        g->SetSpacing({10, 10});
        g->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
        g->SetConstraintCount(2);
        return g;
    };
    const Case cases[] = {
        {"row from the top-left with padding",
         [&](SceneObject* p) {
             auto* g = row(p);
             g->SetSpacing(10);
             g->SetPadding({5, 0, 7, 0});
         },
         {{5, 7, 100, 50}, {115, 7, 100, 50}, {225, 7, 100, 50}}},
        {"row centred",
         [&](SceneObject* p) {
             // The row is 3 * 100 + 2 * 10 = 320 wide, so it starts at (1000 - 320) / 2 = 340, and
             // at (600 - 50) / 2 = 275 from the top.
             auto* g = row(p);
             g->SetSpacing(10);
             g->SetChildAlignment(TextAnchor::MiddleCenter);
         },
         {{340, 275, 100, 50}, {450, 275, 100, 50}, {560, 275, 100, 50}}},
        {"row sharing the room",
         [&](SceneObject* p) {
             // Two gaps leave 980, a third of which is 326.667. In the next case the sizes are not
             // controlled, so the children stay 100 wide at the start of slots 333.333 wide.
             auto* g = row(p);
             g->SetSpacing(10);
             g->SetChildControlSize(true, true);
             g->SetChildForceExpand(true, true);
         },
         {{0, 0, 326.667f, 600}, {336.667f, 0, 326.667f, 600}, {673.333f, 0, 326.667f, 600}}},
        {"row spreading children that keep their size",
         [&](SceneObject* p) { row(p)->SetChildForceExpand(true, false); },
         {{0, 0, 100, 50}, {333.333f, 0, 100, 50}, {666.667f, 0, 100, 50}}},
        {"column to the lower right",
         [&](SceneObject* p) {
             // The column is 3 * 50 + 2 * 20 = 190 high and ends at the bottom, so it starts at
             // 600 - 190 = 410.
             auto* g = column(p);
             g->SetSpacing(20);
             g->SetChildAlignment(TextAnchor::LowerRight);
         },
         {{900, 410, 100, 50}, {900, 480, 100, 50}, {900, 550, 100, 50}}},
        {"column reversed",
         [&](SceneObject* p) { column(p)->SetReverseArrangement(true); },
         {{0, 100, 100, 50}, {0, 50, 100, 50}, {0, 0, 100, 50}}},
        {"column sized from preferred heights, skipping ignored and inactive children",
         [&](SceneObject* p) {
             // The middle child takes its preferred 80 and pushes the third to 50 + 80 = 130; the
             // children without a preferred height stay 50 high.
             column(p)->SetChildControlSize(false, true);
             p->Child(1)->AddComponent<LayoutElement>()->SetPreferredHeight(80);
             SceneObject* ignored = CreateObject("Ignored", p);
             ignored->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
             // The ignored object keeps its place, one right of and two above the centre: x = 500
             // + 1 - 50 = 451, y = 300 - 2 - 50 = 248.
             ignored->rect().SetAnchoredPosition({1, 2});
             CreateObject("Hidden", p)->SetActive(false);
         },
         {{0, 0, 100, 50},
          {0, 50, 100, 80},
          {0, 130, 100, 50},
          {451, 248, 100, 100},
          {450, 250, 100, 100}}},
        {"grid of two columns",
         [&](SceneObject* p) { grid(p); },
         {{0, 0, 100, 100}, {110, 0, 100, 100}, {0, 110, 100, 100}}},
        {"grid from the lower right",
         [&](SceneObject* p) { grid(p)->SetStartCorner(GridLayoutGroup::Corner::LowerRight); },
         {{110, 110, 100, 100}, {0, 110, 100, 100}, {110, 0, 100, 100}}},
        {"grid filling columns first",
         [&](SceneObject* p) {
             // The count of 2 set by the helper now means rows, so the second child goes below the
             // first and the third opens a new column.
             auto* g = grid(p);
             g->SetConstraint(GridLayoutGroup::Constraint::FixedRowCount);
             g->SetStartAxis(GridLayoutGroup::Axis::Vertical);
         },
         {{0, 0, 100, 100}, {0, 110, 100, 100}, {110, 0, 100, 100}}},
        {"grid with as many columns as fit, centred",
         [&](SceneObject* p) {
             // Three cells need 3 * 300 + 2 * 10 = 920 and a fourth would not fit in 1000. The
             // block is centred as a whole, with (1000 - 920) / 2 = 40 on the left, so the lone
             // fourth cell lines up with the first column.
             auto* g = grid(p);
             g->SetCellSize({300, 100});
             g->SetConstraint(GridLayoutGroup::Constraint::Flexible);
             g->SetChildAlignment(TextAnchor::UpperCenter);
             CreateObject("Fourth", p);
         },
         {{40, 0, 300, 100}, {350, 0, 300, 100}, {660, 0, 300, 100}, {40, 110, 300, 100}}},
    };
    for (const Case& c : cases) {
        // A case starts from a reset engine and builds its own canvas, so nothing here may lean on
        // the fixture's canvasObject.
        Engine::ResetForTests();
        SceneObject* root = CreateObject("Canvas");
        root->AddComponent<Canvas>();
        SceneObject* parent = Box("Parent", root, {0, 0}, {1000, 600});
        for (int i = 0; i < 3; ++i) Box("Child" + std::to_string(i), parent, {0, 0}, {100, 50});
        c.setup(parent);
        Engine::Get().Tick(0.016f);
        ExpectRects(parent, c.expected, c.name);
    }
}

TEST_F(LayoutGroupTest, DisabledGroupLeavesChildrenWhereTheyAre) {
    SceneObject* parent = Box("Pool", canvasObject, {0, 0}, {1000, 600});
    SceneObject* tile = Box("Tile", parent, {0, 0}, {100, 100});
    auto* g = parent->AddComponent<GridLayoutGroup>();
    Engine::Get().Tick(0.016f);
    EXPECT_NEAR(FromTopLeft(tile).x, 0, 0.01);
    g->SetEnabled(false);
    // Were the group still working, the next tick would pull the tile back to x = 0. Instead its
    // centre stays 300 from the left, which puts its edge at 250.
    tile->rect().SetAnchoredPosition({300, -300});
    Engine::Get().Tick(0.016f);
    EXPECT_NEAR(FromTopLeft(tile).x, 250, 0.01);  // anchored to the top-left by the layout
}

TEST_F(LayoutGroupTest, FittedListGrowsWithItsRowsAtOnce) {
    SceneObject* content = Box("Content", canvasObject, {0, 0}, {600, 0});
    content->rect().SetPivot({0.5f, 1});
    auto* list = content->AddComponent<VerticalLayoutGroup>();
    list->SetSpacing(10);
    list->SetPadding({0, 0, 20, 30});
    content->AddComponent<ContentSizeFitter>()->SetVerticalFit(
        ContentSizeFitter::Fit::PreferredSize);
    for (int i = 0; i < 4; ++i) Box("Row", content, {0, 0}, {600, 100});
    // No tick follows: both the rows' places and the fitted height must be right when this call
    // returns.
    LayoutGroup::RebuildNow(content);
    EXPECT_FLOAT_EQ(content->rect().size().y, 20 + 4 * 100 + 3 * 10 + 30);
    // Three rows with their gaps, 3 * (100 + 10), lie between the top padding and the fourth row.
    EXPECT_NEAR(FromTopLeft(content->Child(3)).y, 20 + 3 * 110, 0.01);
}

}  // namespace
}  // namespace engine::testing
