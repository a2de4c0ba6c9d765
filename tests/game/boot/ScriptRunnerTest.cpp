// The script runner on a headless main scene: steps reach the panels through
// the event system, every expectation fails with the line and what was
// expected and seen, the wall clock runs with game time, the advertising
// stand-in answers as scripted, and the board commands drag tiles where the
// play state says.
#include "game/boot/ScriptRunner.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/WallClock.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "game/board/model/LayoutCheck.h"
#include "platform/ads/TestAdSdk.h"
#include "tests/game/boot/CrossBoard.h"
#include "tests/game/framework/panels/PanelFixture.h"

namespace {

using Layer = UIManager::UIM_layer;

// A menu: two labelled buttons, a locked one, a title, a hidden footer and a pad to swipe on.
const char* kMenu = R"({"name": "Menu", "rect": {"stretch": true},
  "components": [{"type": "CanvasGroup"}, {"type": "TestPanel", "cG": "."}],
  "children": [
    {"name": "Title", "rect": {"anchoredPosition": [0, 800], "sizeDelta": [800, 120]},
     "components": [{"type": "Text", "text": "Numgrid", "raycastTarget": false}]},
    {"name": "PlayBtn", "rect": {"anchoredPosition": [0, 500], "sizeDelta": [400, 120]},
     "components": [{"type": "Image"}, {"type": "Button"}],
     "children": [{"name": "Label", "rect": {"stretch": true},
                   "components": [{"type": "Text", "text": "Play", "raycastTarget": false}]}]},
    {"name": "QuitBtn", "rect": {"anchoredPosition": [0, 300], "sizeDelta": [400, 120]},
     "components": [{"type": "Image"}, {"type": "Button"}],
     "children": [{"name": "Label", "rect": {"stretch": true},
                   "components": [{"type": "Text", "text": "Quit", "raycastTarget": false}]}]},
    {"name": "LockedBtn", "rect": {"anchoredPosition": [0, 100], "sizeDelta": [400, 120]},
     "components": [{"type": "Image"}, {"type": "Button", "interactable": false}]},
    {"name": "Footer", "active": false, "rect": {"anchoredPosition": [0, -100]},
     "children": [{"name": "Note", "components": [{"type": "Text", "text": "later"}]}]},
    {"name": "Pad", "rect": {"anchoredPosition": [0, -500], "sizeDelta": [600, 300]},
     "components": [{"type": "Image"}]}
  ]})";

// Adds up the drags it takes.
class DragRecorder : public engine::Component,
                     public engine::BeginDragHandler,
                     public engine::DragHandler,
                     public engine::EndDragHandler {
public:
    void OnBeginDrag(const engine::PointerEventData&) override { ++begun; }
    // Each event carries only the movement since the one before, so the sum is the whole drag
    // without the part the threshold took.
    void OnDrag(const engine::PointerEventData& e) override { moved = moved + e.delta; }
    void OnEndDrag(const engine::PointerEventData&) override { ++ended; }
    int begun = 0, ended = 0;
    engine::Vec2 moved;
};

// Hears the application's pause, resume and quit.
class AppEvents : public engine::Component {
public:
    // Both changes arrive through this one call, so they are recorded under two names to let a
    // test check their order.
    void OnPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
    void OnQuit() override { seen.push_back("quit"); }
    std::vector<std::string> seen;
};

// Shows the menu above as a real panel and plays script texts against it. The taps that arrive are
// read back from the panel's list of clicks, and frames outside a script are run by the fixture's
// driver.
class ScriptRunnerTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        // The template has to be written before Show, which looks the panel up by its name.
        WriteTemplate("Menu", kMenu);
        menu_ = Show("Menu", Layer::Bottom);
        ASSERT_NE(menu_, nullptr);
        driver_.Advance(0.5f);
    }
    // The runner lives for this one call. State that must last between two scripts, such as the
    // clock or a board, has to be in the engine or in what the host points to. The default host
    // has no board and no advertisements.
    ScriptRunner::Result Play(const std::string& text, ScriptRunner::Host host = {}) {
        ScriptRunner runner(std::move(host));
        return runner.Run(script::Parse(text));
    }

    TestPanel* menu_ = nullptr;
};

TEST_F(ScriptRunnerTest, TapsReachTheButtonsAndExpectationsReadTheScreen) {
    ScriptRunner::Result r = Play(R"(
        tap Menu/QuitBtn=Quit
        tap Menu/PlayBtn
        tap Menu/Label=Play          # a label takes no pointer: its button does
        expect-panel Menu
        expect-no-panel GameUI
        expect-text Menu/Title Numgrid
        expect-text Menu/PlayBtn Play   # the button's own label
        expect-text Menu/Footer/Note later
        expect-active Menu/Footer off
        expect-active Menu/Note off
        expect-active Menu/Pad on
        expect-interactable Menu/PlayBtn on
        expect-interactable Menu/LockedBtn off
    )");
    EXPECT_TRUE(r.passed) << ScriptRunner::Report("menu", r) << "\n" << r.scene;
    // Only the commands count as steps: three taps and ten expectations. The blank lines and the
    // trailing remarks add nothing.
    EXPECT_EQ(r.steps, 13);
    // The third click comes from the tap on the label. Two objects are called Label, the text
    // after the equals sign picks the one showing Play, and the click lands on the button above
    // it.
    EXPECT_EQ(menu_->clicks, (std::vector<std::string>{"QuitBtn", "PlayBtn", "PlayBtn"}));
}

TEST_F(ScriptRunnerTest, AFailingStepNamesItsLineWithWhatWasExpectedAndSeen) {
    struct Case {
        const char* line;
        const char* message;
    };
    // Each message is the part that follows the step's own text. Footer is switched off itself
    // while Note is only hidden by Footer above it, and the two get different reasons. The board
    // commands fail because these scripts run with a host that offers no board.
    const Case cases[] = {
        {"expect-text Menu/Title Numbers", "expected \"Numbers\", saw \"Numgrid\""},
        {"expect-text Menu/Pad x", "Menu/Pad shows no text"},
        {"expect-active Menu/Footer on", "expected on, saw off (\"Footer\" is inactive)"},
        {"expect-active Menu/Note on",
         "expected on, saw off (hidden: \"Footer\" above it is inactive)"},
        {"expect-active Menu/Pad off", "expected off, saw on (active and shown)"},
        {"expect-interactable Menu/LockedBtn on", "expected on, saw off (it is not interactable)"},
        {"expect-interactable Menu/Title on", "Menu/Title is neither a button nor a toggle"},
        {"expect-panel GameUI", "expected the panel shown, but it is not open (open: Menu)"},
        {"expect-no-panel Menu", "expected no panel \"Menu\", but it is shown"},
        {"tap GameUI/CloseBtn", "the panel \"GameUI\" is not open (open: Menu)"},
        {"tap Menu/StartBtn", "Menu/StartBtn: nothing named \"StartBtn\" below \"Menu\""},
        {"tap Menu/Label=Start",
         "Menu/Label=Start: no \"Label\" shows \"Start\" (\"Play\", \"Quit\")"},
        {"tap Menu/Note", "\"Canvas/bot/Menu/Footer/Note\" is not active"},
        {"solve", "no board is open"},
        {"misplace", "no board is open"},
        {"fill-wrong", "no board is open"},
    };
    for (const Case& c : cases) {
        ScriptRunner::Result r = Play(std::string("wait 0.1\n# then\n") + c.line + "\nquit");
        EXPECT_FALSE(r.passed) << c.line;
        EXPECT_EQ(r.line, 3) << c.line;
        EXPECT_EQ(r.message, std::string(c.line) + ": " + c.message);
        EXPECT_EQ(r.steps, 1) << "the run stops at the failure";
        EXPECT_FALSE(r.quit);
        EXPECT_NE(r.scene.find("Menu"), std::string::npos);
        EXPECT_EQ(ScriptRunner::Report("menu.script", r),
                  "menu.script:3: " + std::string(c.line) + ": " + c.message);
    }
    // A script that cannot be read is not played.
    ScriptRunner::Result r = Play("tap Menu/PlayBtn\nwait later");
    EXPECT_FALSE(r.passed);
    EXPECT_EQ(r.line, 2);
    EXPECT_TRUE(menu_->clicks.empty());
}

TEST_F(ScriptRunnerTest, ASwipeDragsByReferenceUnitsOverItsTime) {
    // The recorder sits on the pad itself, so it receives the drag events that the swipe sends
    // through the pointer.
    auto* pad = driver_.Pick(menu_->Object(), "Pad")->AddComponent<DragRecorder>();
    // Read before the script starts, because the difference at the end counts every frame the
    // swipe used. Half a second in 30 moves is a sixtieth of a second each, or 10 units left and
    // 1.33 up per move.
    long before = engine::Engine::Get().Time().frameCount;
    ScriptRunner::Result r = Play("swipe Menu/Pad -300 40 0.5");
    ASSERT_TRUE(r.passed) << r.message;
    EXPECT_EQ(pad->begun, 1);
    EXPECT_EQ(pad->ended, 1);
    // The drag threshold takes the first few pixels; the rest arrives as drag movement.
    EXPECT_NEAR(pad->moved.x, -300, 12);
    EXPECT_NEAR(pad->moved.y, 40, 12);
    EXPECT_EQ(engine::Engine::Get().Time().frameCount - before, 32);  // down, 30 moves, up
}

TEST_F(ScriptRunnerTest, TheWallClockRunsWithGameTimeFromAClockLine) {
    using engine::LocalDateTime;
    using engine::WallClock;
    LocalDateTime atBoot;
    ScriptRunner::Host host;
    // Keeps the time the boot callback sees, which tells whether the clock line was applied before
    // the boot or only when its turn as a step came.
    host.boot = [&] { atBoot = WallClock::LocalNow(); };
    ScriptRunner runner(host);
    ScriptRunner::Result r = runner.Run(script::Parse("clock 2026-12-31 23:59\nwait 90"));
    ASSERT_TRUE(r.passed) << r.message;
    EXPECT_EQ(atBoot, (LocalDateTime{2026, 12, 31, 23, 59, 0})) << "a leading clock comes first";
    // 90 seconds after 23:59:00 is 00:00:30, so the minute, hour, day, month and year all have to
    // roll over.
    EXPECT_EQ(WallClock::LocalNow(), (LocalDateTime{2027, 1, 1, 0, 0, 30}));

    // Without a clock line the clock starts where it stood and moves with the frames.
    engine::WallClock::SetLocal(kNow);
    r = Play("wait 2\ntap Menu/PlayBtn\nwait 3");
    ASSERT_TRUE(r.passed) << r.message;
    LocalDateTime now = WallClock::LocalNow();
    // The two waits give 2 + 3 = 5 seconds. The frames of the tap between them also move the
    // clock, but by too little to reach the next whole second.
    EXPECT_EQ(now, (LocalDateTime{kNow.year, kNow.month, kNow.day, kNow.hour, kNow.minute, 5}));
}

TEST_F(ScriptRunnerTest, PauseResumeAndQuitAreTheApplications) {
    auto* events = engine::CreateObject("App")->AddComponent<AppEvents>();
    driver_.Step();
    ScriptRunner::Result r = Play("pause\nwait 1\nresume\nquit\ntap Menu/PlayBtn");
    ASSERT_TRUE(r.passed) << r.message;
    EXPECT_TRUE(r.quit);
    // Pause, wait, resume and quit make the four. The wait is completed although the application
    // is paused, and the tap after the quit is not counted.
    EXPECT_EQ(r.steps, 4);
    EXPECT_EQ(events->seen, (std::vector<std::string>{"pause", "resume", "quit"}));
    EXPECT_TRUE(menu_->clicks.empty()) << "nothing runs after quit";
}

TEST_F(ScriptRunnerTest, TheGameQuittingItselfEndsTheRunWithItsQuit) {
    auto* events = engine::CreateObject("App")->AddComponent<AppEvents>();
    driver_.Step();
    int frames = 0;
    engine::Engine::Get().AddFrameHook(engine::FramePhase::EndOfFrame, [&] {
        // Compares for equality so that the quit is asked for once, in the third frame. The wait
        // of one second would need far more frames than that, so the quit falls in the middle of
        // the step.
        if (++frames == 3) engine::Engine::Get().RequestQuit();  // the exit dialog's yes
    });
    ScriptRunner::Result r = Play("wait 1");
    // A quit during the last step is no failure: the wait is cut short, and the run passes and
    // reports the quit.
    EXPECT_TRUE(r.passed) << r.message;
    EXPECT_TRUE(r.quit);
    EXPECT_EQ(frames, 3) << "no frame runs once the game has quit";
    EXPECT_EQ(events->seen, std::vector<std::string>{"quit"});

    r = Play("wait 1\nexpect-panel Menu");
    EXPECT_FALSE(r.passed);
    EXPECT_EQ(r.line, 2);
    EXPECT_EQ(r.message, "expect-panel Menu: the game had already quit");
}

TEST_F(ScriptRunnerTest, AClosedWindowEndsTheRun) {
    ScriptRunner::Host host;
    int frames = 0;
    // Takes the place of the runner's own frame, so it must tick the engine itself. Its answer
    // says whether the window is still open, and the tenth frame says no. A wait of 0.1 takes
    // about six frames, so that frame falls in the second wait.
    host.frame = [&](float dt) {
        engine::Engine::Get().Tick(dt);
        return ++frames < 10;
    };
    ScriptRunner::Result r = Play("wait 0.1\nwait 0.1\nwait 0.1", host);
    EXPECT_FALSE(r.passed);
    EXPECT_EQ(r.line, 2);
    EXPECT_EQ(r.message, "wait 0.1: the window was closed");
}

// A rewarded advertisement as a screen asks for one, and what the SDK reports back.
struct RewardProbe : adsdk::RewardedAdListener {
    void onSuccess() override {}
    void onFailure() override {}
    void onShow(const std::string&, const std::string&) override { ++shown; }
    void onFinishWithReward() override { ++rewarded; }
    void onClick() override {}
    void onDismiss() override { ++dismissed; }
    std::atomic<int> shown = 0, rewarded = 0, dismissed = 0;
};

TEST_F(ScriptRunnerTest, TheAdvertisementsAnswerAsScriptedAndTheRunnerClosesTheCard) {
    ScriptRunner::Host host;
    host.ads = adSdkShared();
    auto probe = std::make_shared<RewardProbe>();
    // The advertisement is asked for once, and the same probe listens through all three answers
    // below.
    adSdk().loadRewardAd(probe);
    adSdk().Drain();
    struct Case {
        const char* answer;
        bool shows;
        int rewarded;
    };
    for (const Case& c :
         {Case{"watch", true, 1}, Case{"close", true, 0}, Case{"nofill", false, 0}}) {
        // The probe is shared by the three cases, so its counts must start again from zero or a
        // later case would include the earlier ones.
        probe->shown = probe->rewarded = probe->dismissed = 0;
        ScriptRunner runner(host);
        // The ad line only sets the answer; the test itself then asks for the advertisement, as a
        // screen would. The same runner must play the wait that follows, because it closes the
        // card during those frames.
        ASSERT_TRUE(runner.Run(script::Parse(std::string("ad ") + c.answer)).passed);
        EXPECT_EQ(adSdk().showReward(), c.shows) << c.answer;
        ASSERT_TRUE(runner.Run(script::Parse("wait 0.1")).passed);
        EXPECT_FALSE(adSdk().Showing()) << c.answer << ": the card was closed";
        EXPECT_EQ(engine::Engine::Get().Find("TestAdCard"), nullptr) << c.answer;
        // Watching and closing both show and dismiss the card, and only watching pays the reward.
        // With no fill there is no card, so all three counts stay at zero.
        EXPECT_EQ(probe->shown, c.shows ? 1 : 0) << c.answer;
        EXPECT_EQ(probe->dismissed, c.shows ? 1 : 0) << c.answer;
        EXPECT_EQ(probe->rewarded, c.rewarded) << c.answer;
    }
}

// A stand-in board on the menu: a box per cell and per tile; a tile dropped
// over a cell is dropped there in the play state, as the board's input does.
class FakeBoard : public ScriptBoard {
public:
    explicit FakeBoard(engine::SceneObject* parent)
        : play_(boardmodel::BuildBoard(kCross).board.value(), equalitys::GameMode::Relax) {
        // Ids run through the cells first and then the tiles, 0 to 8 and 9 to 11 on this board,
        // and the same ids are the keys of the pieces.
        for (int id = 0; id < play_.CellCount() + play_.TileCount(); ++id) {
            const bool tile = play_.IsTile(id);
            // The tiles lie in a row at height -750, at -300, -150 and 0 across. Cells take their
            // place across from y and their height from x: the cell at row 4, column 4 is at (-50,
            // -550), well clear of the tiles.
            engine::Vec2 at = tile ? engine::Vec2{-300.0f + 150 * (id - play_.FirstTile()), -750}
                                   : engine::Vec2{-450.0f + 100 * play_.Board().Cells()[id].pos.y,
                                                  -150.0f - 100 * play_.Board().Cells()[id].pos.x};
            engine::SceneObject* o = engine::CreateObject(tile ? "Tile" : "Cell", parent);
            o->rect().SetAnchoredPosition(at);
            o->rect().SetSizeDelta({90, 90});
            o->AddComponent<engine::Image>();
            // Only tiles take drags. A cell is just a place to be found by its position when a
            // tile is let go.
            if (tile) o->AddComponent<TileInput>()->Bind(this, id);
            pieces_[id] = o;
        }
    }
    const boardmodel::PlayState& Play() const override { return play_; }
    engine::SceneObject* PieceObject(int id) const override {
        // An id without a piece gives null, and find is used so that asking does not add an entry
        // to the map.
        auto it = pieces_.find(id);
        return it == pieces_.end() ? nullptr : it->second;
    }
    bool TakesTiles() const override { return true; }
    // Lets a test change the play state directly, as Replay below does; the runner sees it only
    // through the const Play().
    boardmodel::PlayState& State() { return play_; }

private:
    class TileInput : public engine::Component,
                      public engine::BeginDragHandler,
                      public engine::DragHandler,
                      public engine::EndDragHandler {
    public:
        // Must come before the first drag ends, since OnEndDrag uses the board without a check.
        // The board is not owned, so it has to outlive the drags.
        void Bind(FakeBoard* board, int id) {
            board_ = board;
            id_ = id;
        }
        void OnBeginDrag(const engine::PointerEventData&) override {}
        void OnDrag(const engine::PointerEventData&) override {}
        void OnEndDrag(const engine::PointerEventData& e) override {
            // The box does not follow the pointer, so the drop is judged by where the pointer is
            // let go. A release away from the cells changes nothing.
            for (auto& [id, o] : board_->pieces_) {
                if (board_->play_.IsTile(id)) continue;
                engine::Vec2 c = engine::TestDriver::ScreenCenter(o);
                // 45 is half of a box's 90 units. With cells 100 apart, a release between two
                // boxes belongs to neither, as long as a screen pixel is one such unit.
                if (std::abs(c.x - e.position.x) < 45 && std::abs(c.y - e.position.y) < 45)
                    board_->play_.Drop(id_, id);
            }
        }

    private:
        FakeBoard* board_ = nullptr;
        int id_ = -1;
    };

    boardmodel::PlayState play_;
    // The objects hang below the parent given to the constructor; this map only points to them and
    // destroys nothing.
    std::map<int, engine::SceneObject*> pieces_;
};

TEST_F(ScriptRunnerTest, TheBoardCommandsDragTilesWhereThePlayStateSays) {
    FakeBoard board(menu_->Object());
    driver_.Step();
    ScriptRunner::Host host;
    // The runner gets the board through a call, and each script here is given the same one, so the
    // scripts below build on one another.
    host.board = [&board] { return &board; };

    ScriptRunner::Result r = Play("solve 1\nmisplace", host);
    ASSERT_TRUE(r.passed) << r.message;
    const boardmodel::PlayState& s = board.Play();
    // The 4 goes into its blank, which leaves 3 + 4 one tile short. Misplace then completes it
    // with the 5 instead of the 7, so two of the three tiles are out of the pool and the equation
    // is wrong.
    EXPECT_EQ(s.PoolCount(), 1);
    EXPECT_EQ(s.EquationResult(0), equalitys::Result::Wrong);

    r = Play("solve", host);
    ASSERT_TRUE(r.passed) << r.message;
    // s refers to the board's own play state, so it shows the drops of this script without being
    // fetched again.
    EXPECT_TRUE(s.Solved());
    r = Play("solve", host);
    // Asking to solve a finished board is a failure with a message, not a step that passes by
    // doing nothing.
    EXPECT_EQ(r.message, "solve: every blank already holds its number");

    // Empties the solved board's blanks, because fill-wrong needs open ones to work on.
    board.State().Replay();
    r = Play("fill-wrong", host);
    ASSERT_TRUE(r.passed) << r.message;
    EXPECT_TRUE(s.AllBlanksFilled());
    EXPECT_FALSE(s.Solved());

    board.State().Replay();
    r = Play("solve 4", host);
    // The count is held against the blanks still open, which are all three again after the replay,
    // so a script asking for more is told how many there are.
    EXPECT_EQ(r.message, "solve 4: only 3 blanks are left to solve");
}

}  // namespace
