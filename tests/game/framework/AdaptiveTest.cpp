/*
 * Checks how a panel takes its element placements from a JSON layout, how the orientation lock and
 * the screen size watcher behave, and how the canvas scale factor is computed. The layout tests
 * write a file under a fixture folder, build a small panel and call LoadCurrent, then compare the
 * board's position with its starting one. The watcher test has to run engine frames, because a
 * size change is reported from a frame and not from the call that makes it. The scaling tests
 * check the bare arithmetic first and then the search up the object tree for a canvas.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/core/AssetPaths.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/UserData.h"
#include "engine/ui/Canvas.h"
#include "game/base/EventsManager.h"
#include "game/framework/AdaptiveElement.h"
#include "game/framework/AdaptiveMgr.h"
#include "game/framework/CanvasScalerToolkit.h"
#include "game/framework/FrameworkComponents.h"
#include "platform/device/DeviceBridge.h"
#include "tests/support/World.h"

namespace {

using Adaptive::AdaptiveElement;
using Adaptive::orientation;

class AdaptiveTest : public numgrid_test::GameWorld {
protected:
    // root_ is set and its folders are made before GameWorld::SetUp, so AssetRoot() already names
    // an existing folder whenever the base class asks for it.
    void SetUp() override {
        root_ = engine::UserData::Folder() / "adaptive-fixture";
        std::filesystem::create_directories(root_ / "StreamingAssets/PanelRectData");
        std::filesystem::create_directories(root_ / "Resources");
        GameWorld::SetUp();
    }
    std::filesystem::path AssetRoot() const override { return root_; }

    // The stream is a temporary, so the file is flushed and closed at the end of that statement,
    // before the asset root is set again.
    void WriteLayout(const std::string& panel, const std::string& json) {
        std::ofstream(root_ / "StreamingAssets/PanelRectData" / (panel + ".json")) << json;
        engine::AssetPaths::SetRoot(root_);  // look the folder up again
    }

    // A panel "GameUI" with a child "Board" under "Top".
    engine::SceneObject* MakePanel(const std::string& name = "GameUI") {
        // board_ and element_ follow the newest panel, so a second call makes the checks look at
        // that one. The board starts at (5, 5), a position no layout here uses, which tells an
        // untouched board from a placed one.
        engine::SceneObject* panel = engine::CreateObject(name);
        engine::SceneObject* top = engine::CreateObject("Top", panel);
        board_ = engine::CreateObject("Board", top);
        board_->rect().SetAnchoredPosition({5, 5});
        element_ = panel->AddComponent<AdaptiveElement>();
        return panel;
    }

    // Only the position varies. std::to_string writes six decimals, so 10 becomes 10.000000, which
    // is still a valid JSON number.
    static std::string Placement(float x, float y) {
        return R"({"anchoredPos":{"x":)" + std::to_string(x) + R"(,"y":)" + std::to_string(y) +
               R"(},"anchorMax":{"x":0.5,"y":0.5},"anchorMin":{"x":0.5,"y":0.5},)"
               R"("pivot":{"x":0.5,"y":0.5},"sizeDelta":{"x":300,"y":200},)"
               R"("localScale":{"x":1,"y":1,"z":1},"rotation":{"x":0,"y":0,"z":0,"w":1}})";
    }

    std::filesystem::path root_;
    engine::SceneObject* board_ = nullptr;
    AdaptiveElement* element_ = nullptr;
};

TEST_F(AdaptiveTest, AppliesThePortraitLayoutAndSkipsWhatItCannotUse) {
    // Three kinds of entry: Board is complete, Ghost names no object in the panel, and Top has a
    // number where the position object belongs. The last two must not keep Board from being
    // placed.
    WriteLayout("GameUI", R"({"Portrait":{"Board":)" + Placement(10, -40) + R"(,"Ghost":)" +
                              Placement(1, 1) + R"(,"Top":{"anchoredPos":3}}})");
    MakePanel();
    engine::LogCapture log;
    element_->currentMode = orientation::Portrait_LeftHand;  // folds to portrait
    element_->LoadCurrent();
    EXPECT_EQ(board_->rect().anchoredPosition(), (engine::Vec2{10, -40}));
    EXPECT_EQ(board_->rect().sizeDelta(), (engine::Vec2{300, 200}));
    // An element whose placement cannot be read is left out of the layout.
    EXPECT_FALSE(element_->adaptiveDic.at("Portrait").contains("Top"));
    EXPECT_TRUE(log.Contains("element Top skipped"));
}

TEST_F(AdaptiveTest, ALayoutWithoutPortraitRecordsThePresentOneAndMovesNothing) {
    WriteLayout("GameUI", R"({"Landscape":{"Board":)" + Placement(99, 99) + "}}");
    MakePanel();
    engine::LogCapture log;
    element_->LoadCurrent();
    EXPECT_EQ(board_->rect().anchoredPosition(), (engine::Vec2{5, 5}));
    EXPECT_TRUE(log.Has("UI type: Portrait added"));
    EXPECT_EQ(element_->adaptiveDic.count("Portrait"), 1u);
}

TEST_F(AdaptiveTest, AMissingOrBrokenFileKeepsTheTemplateLayout) {
    // Valid JSON, but an array where the layout needs an object. No file is written for the other
    // name, NoFile.
    WriteLayout("Broken", "[1,2,3]");
    for (const char* name : {"NoFile", "Broken"}) {
        MakePanel(name);
        element_->LoadCurrent();
        element_->LoadCurrent();  // read once per copy, then remembered as absent
        EXPECT_EQ(board_->rect().anchoredPosition(), (engine::Vec2{5, 5})) << name;
    }
}

TEST_F(AdaptiveTest, TheOrientationLockStopsTheScreenTurningByItself) {
    using Rotation = platform::DeviceBridge::AutoRotation;
    Adaptive::AdaptiveMgr& adaptive = Adaptive::AdaptiveMgr::Instance();
    for (bool lock : {true, false}) {
        SCOPED_TRACE(lock);
        adaptive.orientationLock = lock;
        adaptive.SetOrientaitonLock();
        // The lock is the inverse of each flag: locked gives false for all three, unlocked gives
        // true for all three.
        EXPECT_EQ(platform::DeviceBridge::Current().GetAutoRotation(),
                  (Rotation{!lock, !lock, !lock}));
        engine::LogCapture log;
        adaptive.ShowLock();
        EXPECT_TRUE(log.Contains(lock ? "lock = True" : "lock = False"));
        EXPECT_TRUE(log.Contains(lock ? "portrait = False" : "portrait = True"));
    }
}

TEST_F(AdaptiveTest, TheScreenWatcherRaisesOnceInTheFrameTheSizeChanged) {
    std::vector<engine::Vec2> seen;
    EventsManager::Instance().AddEventsListener(
        "ScrrenSizeUpdate",
        Callback<engine::Vec2>::Free([&](engine::Vec2 v) { seen.push_back(v); }));
    Adaptive::AdaptiveMgr::Init();
    auto frame = [] { engine::Engine::Get().Tick(1.0f / 60); };
    frame();
    frame();
    // The size found at the start is not reported as a change.
    EXPECT_TRUE(seen.empty());
    engine::Canvas::ScreenSizeChanged({1080, 2340});  // the window is resized
    frame();
    // A second frame at the new size shows that the event is not repeated.
    frame();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], (engine::Vec2{1080, 2340}));
    engine::Canvas::ScreenSizeChanged({1080, 2340});  // the same size again
    frame();
    EXPECT_EQ(seen.size(), 1u);
    // The size is set through a static call and belongs to no canvas of this test, so it is put to
    // 1080x1920 before leaving.
    engine::Canvas::ScreenSizeChanged({1080, 1920});
}

}  // namespace

namespace {

class AdaptiveFieldsTest : public numgrid_test::GameWorld {};

TEST_F(AdaptiveFieldsTest, ALayoutFolderLeavingTheAssetsIsRefused) {
    // The template names its component by a string, so the type has to be registered before
    // Instantiate.
    RegisterFrameworkComponents();
    engine::LogCapture log;
    engine::SceneObject* panel = engine::Template::Instantiate(nlohmann::json::parse(
        R"({"name": "GameUI", "components": [{"type": "AdaptiveElement", "path": "../../etc"}]})"));
    ASSERT_NE(panel, nullptr);
    // The refused path climbs out with "..", and the component is left with the folder that
    // WriteLayout also uses.
    EXPECT_EQ(panel->GetComponent<AdaptiveElement>()->path, "PanelRectData");
    EXPECT_TRUE(log.Contains("refused the layout folder"));
}

}  // namespace

namespace {

class CanvasScalerToolkitTest : public numgrid_test::GameWorld {};

TEST_F(CanvasScalerToolkitTest, TheFactorBlendsWidthAndHeightInLogSpace) {
    using CanvasScalerToolkit::ComputeScaleFactor;
    struct Case {
        engine::Vec2 screen;
        float match;
        float factor;
    };
    const engine::Vec2 design{1080, 1920};
    // At 2160x1920 the width ratio is 2 and the height ratio 1. A match of 0 takes the width, 1
    // the height, and 0.5 gives 2^0.5, about 1.414, where a plain average would give 1.5. Matches
    // of 7 and -3 act as 1 and 0, and a screen without width yields 1.
    for (const Case& c :
         {Case{{1080, 1920}, 0.5f, 1}, Case{{540, 960}, 0, 0.5f}, Case{{2160, 1920}, 0, 2},
          Case{{2160, 1920}, 1, 1}, Case{{2160, 1920}, 0.5f, std::sqrt(2.0f)},
          Case{{2160, 1920}, 7, 1}, Case{{2160, 1920}, -3, 2}, Case{{0, 1920}, 0.5f, 1}}) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " " << c.match);
        EXPECT_NEAR(ComputeScaleFactor(c.screen, design, c.match), c.factor, 1e-5f);
    }
    EXPECT_EQ(ComputeScaleFactor({1080, 1920}, {0, 0}, 0.5f), 1);
}

TEST_F(CanvasScalerToolkitTest, AnObjectTakesTheFactorOfTheCanvasAboveIt) {
    engine::Canvas::ScreenSizeChanged({720, 1600});
    engine::SceneObject* root = engine::CreateObject("Root");
    auto* canvas = root->AddComponent<engine::Canvas>();
    engine::SceneObject* panel = engine::CreateObject("Panel", root);
    engine::SceneObject* button = engine::CreateObject("Button", panel);

    // This search starts at the object itself, so root finds its own canvas. The factor lookup for
    // an object starts one level higher.
    EXPECT_EQ(CanvasScalerToolkit::FindInParents<engine::Canvas>(button), canvas);
    EXPECT_EQ(CanvasScalerToolkit::FindInParents<engine::Canvas>(root), canvas);
    EXPECT_EQ(CanvasScalerToolkit::FindInParents<engine::Canvas>(nullptr), nullptr);
    EXPECT_FLOAT_EQ(CanvasScalerToolkit::ComputeCanvasScalerScaleFactor(button),
                    canvas->scaleFactor());
    EXPECT_FLOAT_EQ(CanvasScalerToolkit::ComputeCanvasScalerScaleFactor(canvas),
                    canvas->scaleFactor());
    // The canvas's own object looks above itself, where there is none.
    EXPECT_EQ(CanvasScalerToolkit::ComputeCanvasScalerScaleFactor(root), 1);
    // The cast picks the object overload, since a bare nullptr would fit the canvas one as well.
    EXPECT_EQ(CanvasScalerToolkit::ComputeCanvasScalerScaleFactor(
                  static_cast<const engine::SceneObject*>(nullptr)),
              1);
    engine::Canvas::ScreenSizeChanged({1080, 1920});
}

}  // namespace
