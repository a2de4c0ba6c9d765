/*
 * Moves a pager of four panels by code, by swipes and by pagination toggles, and checks both what
 * it reports and what is on the screen. The fixture's listeners write the hooks and the centring
 * events into one log, so their order can be compared. A raycast at the screen centre names the
 * panel really shown there, independently of the pager's own index. Moves take 0.25 s and the
 * tests advance 0.3 s, so a move has ended before its result is read.
 */
#include "engine/ui/PagedScrollSnap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/TestDriver.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

class PagedScrollSnapTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        SceneObject* view = ImageBox("Scroll", canvasObject, {0, 0}, {800, 600});
        // The pager is not told which object holds its panels; the tests rely on it working with
        // this child.
        content = CreateObject("Content", view);
        for (int i = 0; i < 4; ++i) ImageBox("Panel" + std::to_string(i), content, {0, 0});
        snap = view->AddComponent<PagedScrollSnap>();
        snap->SetTransitionTime(0.25f);
        // The entry includes the panel under the centre at the moment the hook runs, which shows
        // whether the move had already begun.
        snap->onBeforeNext().AddListener([this] { log.push_back("before-next@" + Here()); });
        snap->onBeforePrevious().AddListener([this] { log.push_back("before-prev@" + Here()); });
        snap->onPanelCentered().AddListener([this](int centred, int selected) {
            log.push_back("centred " + std::to_string(centred) + "," + std::to_string(selected));
        });
        // One frame lets the pager place its panels before a test looks at them.
        d.Step();
    }
    // Which panel lies under the screen centre.
    std::string Here() {
        // The raycast finds images, so the panels are made with one. A dash stands for no hit at
        // all.
        SceneObject* hit = EventSystem::RaycastTop(Screen({0, 0}));
        return hit ? hit->name() : "-";
    }
    SceneObject* content = nullptr;
    PagedScrollSnap* snap = nullptr;
    TestDriver d;
    std::vector<std::string> log;
};

TEST_F(PagedScrollSnapTest, MovesFromCodeRunHooksFirstAndReportTheCentredPanel) {
    EXPECT_EQ(Here(), "Panel0");
    snap->NextPanel();
    EXPECT_TRUE(snap->IsMoving());
    EXPECT_EQ(log, (std::vector<std::string>{"before-next@Panel0"}))
        << "the hook runs before the move";
    d.Advance(0.3f);
    EXPECT_EQ(Here(), "Panel1");
    EXPECT_EQ(snap->CenteredPanel(), 1);

    // A jump to a given panel runs no before-hook: the log gets just "centred 3,3" for it.
    snap->GoToPanel(3);
    d.Advance(0.3f);
    snap->PreviousPanel();
    d.Advance(0.3f);
    snap->GoToPanel(99);  // clamped to the last panel
    d.Advance(0.3f);
    snap->NextPanel();  // nowhere to go: no hook, no move
    EXPECT_FALSE(snap->IsMoving());
    // The refused NextPanel at the last panel adds nothing, so the log ends with the centring from
    // the clamped move.
    EXPECT_EQ(log, (std::vector<std::string>{"before-next@Panel0", "centred 1,1", "centred 3,3",
                                             "before-prev@Panel3", "centred 2,2", "centred 3,3"}));
    EXPECT_EQ(Here(), "Panel3");
}

TEST_F(PagedScrollSnapTest, SwipesMoveOnePanelThroughTheHooksOrSnapBack) {
    struct Case {
        const char* name;
        float dx;  // screen pixels; negative swipes left to the next panel
        std::vector<std::string> expected;
        const char* shown;
    };
    // The cases are one sequence and cannot be reordered: the pager goes from panel 1 to 1, 2, 1,
    // 3 and 3. A swipe across two panels reports its centring but runs no hook, and neither does
    // one that slides back.
    const Case cases[] = {
        {"short swipe snaps back", -60, {"centred 1,1"}, "Panel1"},
        {"swipe left", -300, {"before-next@Panel1", "centred 2,2"}, "Panel2"},
        {"swipe right", 300, {"before-prev@Panel2", "centred 1,1"}, "Panel1"},
        {"long swipe over two panels", -1700, {"centred 3,3"}, "Panel3"},
        {"swipe past the end slides back", -300, {"centred 3,3"}, "Panel3"},
    };
    snap->JumpToPanel(1);
    for (const Case& c : cases) {
        // Drops what the jump or the previous swipe logged, so a case sees its own entries.
        log.clear();
        ASSERT_TRUE(d.DragBy("Canvas/Scroll", {c.dx, 0}, 10)) << d.LastError();
        d.Advance(0.3f);
        EXPECT_EQ(log, c.expected) << c.name;
        EXPECT_EQ(Here(), c.shown) << c.name;
    }
}

TEST_F(PagedScrollSnapTest, PanelAddedAtTheFrontKeepsTheViewAndPaginationFollows) {
    std::vector<Toggle*> dots;
    // One toggle more than the four panels, for the one added at the front below.
    for (int i = 0; i < 5; ++i)
        dots.push_back(CreateObject("Dot", canvasObject)->AddComponent<Toggle>());
    snap->SetPagination(dots);
    EXPECT_EQ(snap->Pagination(), dots);
    snap->JumpToPanel(2);
    EXPECT_TRUE(dots[2]->isOn());
    snap->AddToFront(ImageBox("NewFirst", canvasObject, {0, 0}));
    d.Step();
    EXPECT_EQ(Here(), "Panel2");
    // The same panel stays in view, but with one more in front of it its index rises from 2 to 3.
    EXPECT_EQ(snap->CenteredPanel(), 3);
    EXPECT_EQ(snap->Panels().front()->name(), "NewFirst");

    // Turning a toggle on by code must move the pager to the panel of the same index, here the new
    // first one.
    dots[0]->SetIsOn(true);
    d.Advance(0.3f);
    EXPECT_EQ(Here(), "NewFirst");
    EXPECT_TRUE(dots[0]->isOn());
    EXPECT_FALSE(dots[2]->isOn());
}

TEST_F(PagedScrollSnapTest, VerticalListStartsAtTheTop) {
    SceneObject* view = ImageBox("Vertical", canvasObject, {0, 0}, {800, 600});
    SceneObject* list = CreateObject("Content", view);
    for (int i = 0; i < 3; ++i) ImageBox("Row" + std::to_string(i), list, {0, 0});
    auto* v = view->AddComponent<PagedScrollSnap>();
    v->SetDirection(PagedScrollSnap::Direction::Vertical);
    v->SetStartingPanel(1);
    // Both pagers lie at the canvas centre, so the first is switched off to leave the new one
    // alone under the raycast and the drag.
    snap->Object()->SetActive(false);
    d.Step();
    EXPECT_EQ(Here(), "Row1");
    ASSERT_TRUE(d.DragBy("Canvas/Vertical", {0, 300}, 10));  // drag up: the next row comes in
    d.Advance(0.3f);
    EXPECT_EQ(Here(), "Row2");
}

}  // namespace
}  // namespace engine::testing
