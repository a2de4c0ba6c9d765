// The program's start-up, headless, frame by frame: the splash alone in the
// first frame, the data read behind it, the main scene let in after the
// splash's 0.75 s, the guide board on a first start and the first screen on
// a later one, the switch from the guide to the first Relax level, and the
// application's pause, resume and quit.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/AssetPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/Scenes.h"
#include "engine/render/AppWindow.h"
#include "engine/ui/TestDriver.h"
#include "game/board/DeskMgr.h"
#include "game/board/GameInfoMgr.h"
#include "game/board/InteractionMgr.h"
#include "game/boot/GameBoot.h"
#include "game/boot/SceneEntry.h"
#include "game/boot/SplashLoading.h"
#include "game/daily/DailyMgr.h"
#include "game/data/DataMgr.h"
#include "game/data/GameData.h"
#include "game/data/RecipePools.h"
#include "game/data/StatisticsMgr.h"
#include "game/framework/UIManager.h"
#include "game/services/AdCtrl.h"
#include "tests/support/World.h"

namespace {

using equalitys::GameMode;
using equalitys::Mode;
namespace fs = std::filesystem;

class StartUpTest : public numgrid_test::GameWorld {
protected:
    void SetUp() override {
        engine::AudioDevice::Use(std::make_unique<engine::NullAudioDevice>());
        GameWorld::SetUp();
    }
    void TearDown() override {
        GameWorld::TearDown();
        engine::AudioDevice::Use(nullptr);
    }

    // Starts the program's way and plays `seconds` of frames.
    void Launch(float seconds) {
        ASSERT_TRUE(StartGame());
        driver_.Advance(seconds);
    }
    // Quits as closing the window does, and starts again on the same data.
    void Relaunch(float seconds) {
        engine::Engine::Get().SendQuit();
        DropGlobals();
        Launch(seconds);
    }

    bool Open(const char* panel) const { return UIManager::Instance().IsOpen(panel); }
    float TotalRelaxGames() const {
        return StatisticsMgr::Instance().GetValue(GameMode::Relax, "TotalGame", Mode::Simple);
    }
    std::string Saved(const char* file) const {
        std::ifstream in(DataFolder() / file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static bool HomeScreenBuilt() {
        return engine::AssetPaths::Resource("UI/DeskTopUI", ".json").has_value();
    }

    engine::TestDriver driver_;
};

TEST_F(StartUpTest, TheFirstFrameIsTheSplashAloneAndTheDataIsReadBehindIt) {
    ASSERT_TRUE(StartGame());
    driver_.Step();
    EXPECT_EQ(engine::Scenes::ActiveName(), "Splash");
    ASSERT_NE(driver_.Find("SplashCanvas/Splash/Loading"), nullptr) << driver_.Dump();
    const engine::Tween spinner =
        driver_.Find("SplashCanvas")->GetComponent<SplashLoading>()->CicleLoading;
    EXPECT_TRUE(spinner.IsPlaying());
    EXPECT_FALSE(DataMgr::Instance().isInitialized) << "nothing heavy before the first frame";

    driver_.Step();
    EXPECT_TRUE(DataMgr::Instance().isInitialized);
    // The data and the scene are there early; the splash holds for 0.75 s.
    driver_.Advance(0.6f);
    EXPECT_EQ(engine::Scenes::ActiveName(), "Splash");
    EXPECT_FALSE(Open("MessagePanel"));

    driver_.Advance(0.2f);
    EXPECT_EQ(engine::Scenes::ActiveName(), "MainScene");
    EXPECT_TRUE(Open("MessagePanel"));
    // The splash fades over the panels, then goes with its canvas and its spinner's turn.
    engine::SceneObject* splash = driver_.Find("Canvas/system/Splash");
    ASSERT_NE(splash, nullptr) << driver_.Dump();
    driver_.Advance(0.4f);
    EXPECT_EQ(driver_.Find("Canvas/system/Splash"), nullptr);
    EXPECT_EQ(driver_.Find("SplashCanvas"), nullptr);
    EXPECT_FALSE(spinner.IsActive()) << "the spinner's endless turn went with the splash";
}

TEST_F(StartUpTest, AFirstStartOpensTheGuideBoardAndItsEndTheFirstRelaxLevel) {
    Launch(1.0f);
    ASSERT_TRUE(Open("GameUI"));
    ASSERT_NE(DeskMgr::TryGet(), nullptr);
    EXPECT_EQ(DeskMgr::TryGet()->GameMode, GameMode::Novice);
    EXPECT_FALSE(Open("DeskTopUI"));
    const float before = TotalRelaxGames();

    // Skip pressed twice in one frame (a double press) starts one board.
    SceneEntry::Instance().Show();
    SceneEntry::Instance().Show();
    EXPECT_FALSE(Open("GameUI")) << "the guide screen closes at once";
    driver_.Step(2);
    ASSERT_TRUE(Open("GameUI"));
    EXPECT_EQ(DeskMgr::TryGet()->GameMode, GameMode::Relax);
    EXPECT_EQ(TotalRelaxGames(), before + 1);
    EXPECT_FALSE(SceneEntry::Instance().ShowPending());
}

TEST_F(StartUpTest, TheGuideBoardsSkipButtonLeadsToTheFirstRelaxLevel) {
    Launch(1.0f);
    ASSERT_TRUE(driver_.Tap("Canvas/bot/GameUI/Top/NoviceAre/Skip")) << driver_.LastError();
    driver_.Step(2);
    ASSERT_TRUE(Open("GameUI"));
    EXPECT_EQ(DeskMgr::TryGet()->GameMode, GameMode::Relax);
}

TEST_F(StartUpTest, ALaterStartOpensTheFirstScreen) {
    Launch(1.0f);
    ASSERT_TRUE(Open("GameUI"));
    Relaunch(1.0f);
    EXPECT_FALSE(DataMgr::Instance().isFirstGame);
    if (HomeScreenBuilt()) {
        EXPECT_TRUE(Open("DeskTopUI"));
    } else {
        // Until the home screen is built, the first Relax level.
        ASSERT_TRUE(Open("GameUI"));
        EXPECT_EQ(DeskMgr::TryGet()->GameMode, GameMode::Relax);
    }
}

TEST_F(StartUpTest, NoGuideRecipeOpensTheFirstScreenInstead) {
    ASSERT_TRUE(StartGame());
    driver_.Step(2);
    ASSERT_TRUE(DataMgr::Instance().isFirstGame);
    RecipePools::Instance().GuideTypes().clear();
    driver_.Advance(1.0f);
    ASSERT_EQ(engine::Scenes::ActiveName(), "MainScene");
    if (HomeScreenBuilt())
        EXPECT_TRUE(Open("DeskTopUI"));
    else
        EXPECT_EQ(DeskMgr::TryGet() ? DeskMgr::TryGet()->GameMode : GameMode::Novice,
                  GameMode::Relax);
}

TEST_F(StartUpTest, ADevelopersBoardOpensInPlaceOfTheFirstScreenWhenItNamesALayout) {
    struct Case {
        const char* board;
        bool opens;
    };
    for (const Case& c : {Case{"Board/ModeSelect/Expert/Level-4085", true},
                          Case{"Board/ModeSelect/Expert/Level-999999", false},
                          Case{"../Board/ModeSelect/Expert/Level-4085", false}}) {
        SCOPED_TRACE(c.board);
        DropGlobals();
        SceneEntry::firstBoard = c.board;
        Launch(1.0f);
        SceneEntry::firstBoard.clear();
        DeskMgr* desk = DeskMgr::TryGet();
        const bool master = Open("GameUI") && desk && desk->GameMode == GameMode::Master;
        EXPECT_EQ(master, c.opens);
        EXPECT_TRUE(Open("GameUI") || Open("DeskTopUI")) << "a first screen in any case";
    }
}

TEST_F(StartUpTest, AnUnreadableSaveStillStartsTheGameAndIsKeptAside) {
    { std::ofstream(DataFolder() / "Normal.json") << "{\"HintCount\": 3, "; }
    Launch(1.0f);
    EXPECT_EQ(engine::Scenes::ActiveName(), "MainScene");
    EXPECT_TRUE(Open("MessagePanel"));
    bool keptAside = false;
    for (const auto& e : fs::directory_iterator(DataFolder()))
        keptAside = keptAside || e.path().filename().string().starts_with("Normal.json.corrupt-");
    EXPECT_TRUE(keptAside);
}

TEST_F(StartUpTest, PauseSavesUnlessAnInterstitialIsUpAndQuitSaves) {
    Launch(1.0f);
    const fs::path normal = DataFolder() / "Normal.json";
    fs::remove(normal);
    AdCtrl::Instance().isInterShow = true;
    engine::Engine::Get().SendPause(true);
    EXPECT_FALSE(fs::exists(normal)) << "nothing is saved during an interstitial";
    engine::Engine::Get().SendPause(false);

    AdCtrl::Instance().isInterShow = false;
    engine::Engine::Get().SendPause(true);
    EXPECT_TRUE(fs::exists(normal));
    engine::Engine::Get().SendPause(false);

    fs::remove(normal);
    engine::Engine::Get().SendQuit();
    EXPECT_TRUE(fs::exists(normal));
}

// The desktop's window events as the phone's: minimised is sent away (the
// save), restored is back, losing the focus alone is neither, and closing
// the window is the quit with its save.
TEST_F(StartUpTest, TheWindowMapsMinimiseRestoreAndCloseToPauseResumeAndQuit) {
    engine::WindowSettings settings;
    settings.headless = true;
    settings.sound = false;
    auto window = engine::AppWindow::Open(settings);
    if (!window) GTEST_SKIP() << "no video driver";
    ASSERT_TRUE(StartGame());
    for (int i = 0; i < 60; ++i) ASSERT_TRUE(window->RunFrame(1 / 60.0f));
    ASSERT_EQ(engine::Scenes::ActiveName(), "MainScene");
    const fs::path normal = DataFolder() / "Normal.json";
    auto windowEvent = [&](Uint8 what) {
        fs::remove(normal);
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        SDL_PushEvent(&e);
        return window->RunFrame(1 / 60.0f);
    };
    ASSERT_TRUE(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(fs::exists(normal)) << "losing the focus is no pause";
    ASSERT_TRUE(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(fs::exists(normal)) << "minimised: sent away, saved";
    EXPECT_TRUE(GameInfoMgr::Instance().TimerPause());
    ASSERT_TRUE(windowEvent(SDL_WINDOWEVENT_RESTORED));
    EXPECT_FALSE(GameInfoMgr::Instance().TimerPause());

    fs::remove(normal);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window->RunFrame(1 / 60.0f));
    EXPECT_TRUE(fs::exists(normal)) << "closing the window saves";
    StopGame();
    window.reset();
}

// A daily board in play keeps its own day through a resume on the next day.
TEST_F(StartUpTest, AResumeOnTheNextDayKeepsTheDayOfTheDailyBoardInPlay) {
    Launch(1.0f);
    UIManager::Instance().ShowPanel("GameUI", UIManager::UIM_layer::Bottom);
    DeskMgr* desk = DeskMgr::TryGet();
    ASSERT_NE(desk, nullptr);
    ASSERT_TRUE(
        desk->GeneTable(RecipePools::Instance().GetPoolType(Mode::Simple), GameMode::Daily, false));
    DailyMgr& daily = DailyMgr::Instance();
    daily.nowGameDate = {2026, 3, 10, 0, 0, 0};
    driver_.Advance(0.5f);
    engine::Engine::Get().SendPause(true);
    engine::WallClock::SetLocal({2026, 3, 15, 8, 0, 0});
    engine::Engine::Get().SendPause(false);
    EXPECT_EQ(daily.LastRebuildDay(), (CalendarDate{2026, 3, 15}));
    EXPECT_EQ(daily.nowGameDate, (engine::LocalDateTime{2026, 3, 10, 0, 0, 0}));
}

// A board in progress sent away and back: its timer stands still while
// away, and the board is as it was; a quit saves, and the next start is a
// later one.
TEST_F(StartUpTest, ABoardInProgressPausesAndResumesAsItWasAndAQuitSavesForTheNextStart) {
    Launch(1.0f);
    SceneEntry::Instance().Show();  // past the guide, into the first Relax level
    driver_.Advance(1.5f);
    DeskMgr* desk = DeskMgr::TryGet();
    ASSERT_TRUE(desk && desk->GameMode == GameMode::Relax && desk->Play());
    ASSERT_FALSE(desk->DigitalAreList.empty());
    InteractionMgr::Instance().PlaceTile(desk->DigitalAreList[0], desk->reback[0], 0, false);
    driver_.Advance(0.5f);
    const boardmodel::BoardSave before = desk->Play()->Save();
    const float timer = GameInfoMgr::Instance().Timer();

    engine::Engine::Get().SendPause(true);
    driver_.Advance(5.0f);
    engine::Engine::Get().SendPause(false);
    EXPECT_NEAR(GameInfoMgr::Instance().Timer(), timer, 0.1f) << "the clock stood still while away";
    ASSERT_EQ(DeskMgr::TryGet(), desk);
    const boardmodel::BoardSave after = desk->Play()->Save();
    EXPECT_EQ(after.SaveWaitforAdd, before.SaveWaitforAdd);
    EXPECT_EQ(after.AllDiamonds, before.AllDiamonds);
    driver_.Advance(1.0f);
    EXPECT_GT(GameInfoMgr::Instance().Timer(), timer + 0.5f) << "and runs again on resume";

    Relaunch(1.0f);
    EXPECT_FALSE(DataMgr::Instance().isFirstGame);
    EXPECT_TRUE(Open("DeskTopUI") || Open("GameUI"));
}

// A board in progress when the window closes: the quit saves it, and on the
// next start (a later one, into the first screen) it comes back exactly.
TEST_F(StartUpTest, ABoardInProgressQuitAndStartedAgainComesBackExactly) {
    Launch(1.0f);
    SceneEntry::Instance().Show();
    driver_.Advance(1.5f);
    DeskMgr* desk = DeskMgr::TryGet();
    ASSERT_TRUE(desk && desk->GameMode == GameMode::Relax && desk->Play());
    ASSERT_GE(desk->DigitalAreList.size(), 2u);
    InteractionMgr::Instance().PlaceTile(desk->DigitalAreList[1], desk->reback[0], 0, false);
    driver_.Advance(0.5f);
    const boardmodel::BoardSave before = desk->Play()->Save();

    Relaunch(1.0f);
    EXPECT_FALSE(DataMgr::Instance().isFirstGame);
    const std::shared_ptr<Save::GameData> saved = DataMgr::Instance().RelaxGameData;
    ASSERT_NE(saved, nullptr) << "the quit saved the board in play";
    UIManager::Instance().ShowPanel("GameUI", UIManager::UIM_layer::Bottom);
    desk = DeskMgr::TryGet();
    ASSERT_NE(desk, nullptr);
    ASSERT_TRUE(desk->GenerateTable(*saved, GameMode::Relax));
    driver_.Advance(1.5f);
    ASSERT_NE(desk->Play(), nullptr);
    const boardmodel::BoardSave after = desk->Play()->Save();
    EXPECT_EQ(after.AllDiamonds, before.AllDiamonds);
    EXPECT_EQ(after.AllDiamondSprites, before.AllDiamondSprites);
    EXPECT_EQ(after.SaveWaitforAdd, before.SaveWaitforAdd);
    EXPECT_EQ(after.SaveStartPos, before.SaveStartPos);
    EXPECT_EQ(after.SaveUndo, before.SaveUndo);
    EXPECT_EQ(after.EqusResult, before.EqusResult);
}

// The calendar after a resume: rebuilt from memory when the day changed
// since its last rebuild (either way), never from the older file, and the
// daily board's date never in the future.
TEST_F(StartUpTest, AResumeOnAnotherDayRebuildsTheCalendarFromMemory) {
    Launch(1.0f);
    DailyMgr& daily = DailyMgr::Instance();
    ASSERT_TRUE(daily.IsLoaded());
    ASSERT_EQ(daily.LastRebuildDay(), (CalendarDate{2026, 3, 14}));
    // A daily win that only memory holds: the interstitial's pause saved nothing.
    daily.nowGameDate = kNow;
    daily.DailyTaskComplete();
    ASSERT_EQ(daily.CheckDailyTask(kNow), 2);
    fs::remove(DataFolder() / "Daily.json");
    AdCtrl::Instance().isInterShow = true;

    struct Case {
        engine::LocalDateTime resumeAt;
        CalendarDate rebuiltFor;
    };
    for (const Case& c : {
             Case{{2026, 3, 14, 23, 0, 0}, {2026, 3, 14}},  // the same day: not rebuilt
             Case{{2026, 3, 15, 8, 0, 0}, {2026, 3, 15}},   // the next day
             Case{{2026, 3, 15, 9, 0, 0}, {2026, 3, 15}},   // again the same day
             Case{{2026, 3, 13, 8, 0, 0}, {2026, 3, 13}},   // the clock set back a day
         }) {
        engine::Engine::Get().SendPause(true);
        engine::WallClock::SetLocal(c.resumeAt);
        engine::Engine::Get().SendPause(false);
        EXPECT_EQ(daily.LastRebuildDay(), c.rebuiltFor) << c.resumeAt.day << " " << c.resumeAt.hour;
        EXPECT_EQ(daily.CheckDailyTask(kNow), 2) << "the win in memory is kept";
        EXPECT_LE(daily.nowGameDate, c.resumeAt);
    }
    // The clock set back within the day of the last rebuild: no rebuild, but
    // a daily date in the future comes back to the present.
    daily.nowGameDate = {2026, 3, 13, 20, 0, 0};
    engine::Engine::Get().SendPause(true);
    engine::WallClock::SetLocal({2026, 3, 13, 9, 0, 0});
    engine::Engine::Get().SendPause(false);
    EXPECT_EQ(daily.LastRebuildDay(), (CalendarDate{2026, 3, 13}));
    EXPECT_EQ(daily.nowGameDate, (engine::LocalDateTime{2026, 3, 13, 9, 0, 0}));
}

}  // namespace
