// The program's scripted mode end to end: the real binary plays the scripts
// under tests/e2e/scripts, headless, on a data folder of the test's own, and
// the test reads its exit code, its report and the files it leaves behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace {

namespace fs = std::filesystem;

const fs::path kScripts = fs::path(NUMGRID_SOURCE_DIR) / "tests/e2e/scripts";

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class ScriptedPlayTest : public ::testing::Test {
protected:
    struct Run {
        int code = -1;
        std::string out, err;
    };

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::temp_directory_path() /
                ("numgrid-e2e-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(root_);
        fs::create_directories(data_ = root_ / "data");
    }
    void TearDown() override {
        std::error_code ec;
        if (!HasFailure()) fs::remove_all(root_, ec);
    }

    // Runs `numgrid --script SCRIPT --data DATA --headless` in the data folder,
    // in English, and waits for it.
    Run Play(const fs::path& script) {
        return Start({"--script", script.string(), "--data", data_.string(), "--headless"});
    }
    // Runs numgrid with `options` in the data folder, in English, its user
    // data under the test's folder, and waits for it.
    Run Start(const std::vector<std::string>& options) {
        std::vector<std::string> args = {NUMGRID_PROGRAM};
        args.insert(args.end(), options.begin(), options.end());
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "LC_ALL=", 7) != 0 && std::strncmp(*e, "LANG=", 5) != 0 &&
                std::strncmp(*e, "XDG_DATA_HOME=", 14) != 0)
                env.emplace_back(*e);
        env.emplace_back("LC_ALL=en_US.UTF-8");
        env.emplace_back("XDG_DATA_HOME=" + (root_ / "home").string());
        auto pointers = [](std::vector<std::string>& v) {
            std::vector<char*> p;
            for (std::string& s : v) p.push_back(s.data());
            p.push_back(nullptr);
            return p;
        };
        std::vector<char*> argv = pointers(args), envp = pointers(env);
        const fs::path out = root_ / "stdout", err = root_ / "stderr";

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addchdir_np(&actions, data_.c_str());
        pid_t pid = 0;
        Run run;
        int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(spawned, 0) << "cannot start " << NUMGRID_PROGRAM;
        if (spawned != 0) return run;
        int status = 0;
        waitpid(pid, &status, 0);
        run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = ReadAll(out);
        run.err = ReadAll(err);
        return run;
    }
    // A script of the test's own, written beside the data folder.
    // Plays each script of tests/e2e/scripts on an empty data folder (a first
    // start each); every one must hold.
    void PlayEachFromAFirstStart(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            SCOPED_TRACE(name);
            fs::remove_all(data_);
            fs::create_directories(data_);
            Run run = Play(kScripts / name);
            EXPECT_EQ(run.code, 0) << run.err;
        }
    }

    fs::path Write(const std::string& name, const std::string& text) {
        fs::path path = root_ / name;
        std::ofstream(path) << text;
        return path;
    }
    // A value of the player record's main save file.
    nlohmann::json Saved(const std::string& key) {
        nlohmann::json j = nlohmann::json::parse(ReadAll(data_ / "Normal.json"), nullptr, false);
        return j.is_object() && j.contains(key) ? j[key] : nlohmann::json();
    }

    fs::path root_, data_;
};

TEST_F(ScriptedPlayTest, AFirstStartGoesThroughTheSplashIntoTheGuideBoardAndOnToTheFirstLevel) {
    Run run = Play(kScripts / "start.script");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, (kScripts / "start.script").string() + ": 13 steps held\n");

    // The frame at 1080 x 1920, written in the working folder.
    std::string png = ReadAll(data_ / "start.png");
    ASSERT_GE(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    auto be32 = [&](size_t at) {
        return (static_cast<unsigned char>(png[at]) << 24) |
               (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) |
               static_cast<unsigned char>(png[at + 3]);
    };
    EXPECT_EQ(be32(16), 1080u);
    EXPECT_EQ(be32(20), 1920u);
}

TEST_F(ScriptedPlayTest, TheFirstLevelIsPlayedToItsResultAndALaterStartOpensTheHomeScreen) {
    Run run = Play(kScripts / "first-level.script");
    ASSERT_EQ(run.code, 0) << run.err;
    run = Play(kScripts / "later-start.script");
    ASSERT_EQ(run.code, 0) << run.err;
}

TEST_F(ScriptedPlayTest, AWonRelaxLevelShowsItsResultAndTheNextButtonPlaysTheNextLevel) {
    Run run = Play(kScripts / "relax-win.script");
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    EXPECT_EQ(run.out, (kScripts / "relax-win.script").string() + ": 22 steps held\n");
    EXPECT_TRUE(fs::exists(data_ / "relax-win.png"));
}

TEST_F(ScriptedPlayTest, TheProgramLogsHowSoonItsFirstFrameCameAndItsMemoryAtTheEnd) {
    Run run = Start({"--frames", "90", "--headless", "--report-rss"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("numgrid: resident set "), std::string::npos) << run.out;
    fs::path log;
    for (const auto& e : fs::recursive_directory_iterator(root_ / "home"))
        if (e.path().filename() == "numgrid.log") log = e.path();
    ASSERT_FALSE(log.empty());
    const std::string text = ReadAll(log);
    const size_t at = text.find("first frame after ");
    ASSERT_NE(at, std::string::npos) << text;
    EXPECT_GT(std::stol(text.substr(at + 18)), 0);
    EXPECT_NE(text.find("Game quit"), std::string::npos) << "the window's quit saves";
}

TEST_F(ScriptedPlayTest, ThePauseSavesAndAQuitAfterMidnightSavesForTheNextStart) {
    Run run = Play(kScripts / "pause-resume.script");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(Saved("FirstGameTime"), "2026-03-14T10:00:00");
    // Saved by the pause; the run then ended without another save.
    EXPECT_EQ(Saved("LastLeaveTime"), "2026-03-14T10:00:01");

    // A restart on the same data: not a first start, and the quit saves at its own time.
    run = Play(kScripts / "quit-after-midnight.script");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(Saved("FirstGameTime"), "2026-03-14T10:00:00");
    EXPECT_EQ(Saved("LastLeaveTime"), "2026-03-15T00:00:30");
}

TEST_F(ScriptedPlayTest, TheHomeScreenStartsEveryKindOfBoardAndTakesThePlayerBack) {
    Run run = Play(kScripts / "start.script");
    ASSERT_EQ(run.code, 0) << run.err;
    run = Play(kScripts / "home-starts.script");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, (kScripts / "home-starts.script").string() + ": 65 steps held\n");
    EXPECT_EQ(Saved("IsNeedEndLessRulePop"), false) << "the Endless rules were shown";
}

TEST_F(ScriptedPlayTest, ABoardPausesResumesAndIsLeftForTheHomeScreen) {
    Run run = Play(kScripts / "pause-board.script");
    EXPECT_EQ(run.code, 0) << run.err;
}

TEST_F(ScriptedPlayTest, ALostBoardsDialogRefusesTheBackKeyUntilAVideoRevivesIt) {
    PlayEachFromAFirstStart({"lose-endless.script", "lose-daily.script"});
}

TEST_F(ScriptedPlayTest, ARevivedDailyBoardAndAStageCommittedWrongThenRightAreWon) {
    PlayEachFromAFirstStart({"daily-revived.script", "endless-commit.script"});
}

TEST_F(ScriptedPlayTest, EveryHomeStartWaitsAtItsInterstitialGate) {
    // A player who has won three boards: the interstitial rules are open.
    std::ofstream(data_ / "Normal.json")
        << R"({"FirstGameTime": "2026-03-14T09:00:00", "ModeSelectTotalWins": [3, 0, 0, 0]})";
    Run run = Play(kScripts / "home-ads.script");
    ASSERT_EQ(run.code, 0) << run.err;
    std::vector<std::string> gates;
    std::istringstream lines(ReadAll(data_ / "analytics.jsonl"));
    for (std::string line; std::getline(lines, line);) {
        nlohmann::json e = nlohmann::json::parse(line, nullptr, false);
        if (e.is_object() && e.value("event", "") == "try_inter_play")
            gates.push_back(e["params"].value("where", "") + " " + e["params"].value("result", ""));
    }
    EXPECT_EQ(gates,
              (std::vector<std::string>{"relax_start strategy3_limit", "expert_start success",
                                        "relax_start success", "daily_start no_ads"}));
}

TEST_F(ScriptedPlayTest, BoardsWonFromTheHomeScreenComeHomeAndASavedRunIsContinuedThenReplaced) {
    std::ofstream(data_ / "Normal.json") << R"({"FirstGameTime": "2026-03-14T09:00:00"})";
    Run run = Play(kScripts / "home-won.script");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, (kScripts / "home-won.script").string() + ": 69 steps held\n");
    // The two wins gave their recipes back, and so did the replaced run; the
    // new run is what the quit saved.
    nlohmann::json pools = nlohmann::json::parse(ReadAll(data_ / "ZTType.json"), nullptr, false);
    nlohmann::json boards = nlohmann::json::parse(ReadAll(data_ / "GameData.json"), nullptr, false);
    ASSERT_TRUE(pools.is_object() && boards.is_object());
    const nlohmann::json& queue = pools["EqeueSimple"];
    ASSERT_EQ(queue.size(), 3u) << queue.dump();
    const nlohmann::json& run2 = boards["EndLessGameData"];
    ASSERT_TRUE(run2.is_object());
    EXPECT_EQ(run2.value("Hearts", 0), 3);
    EXPECT_NE(run2["ZTtype"].value("id", -1), queue.back().value("id", -2));
}

TEST_F(ScriptedPlayTest, AFailingLineEndsTheRunWithItsPlaceAndWhatWasSeen) {
    fs::path script = Write("wrong.script",
                            "wait 1\n"
                            "expect-panel MessagePanel\n"
                            "expect-active MessagePanel/Banner on\n"
                            "quit\n");
    Run run = Play(script);
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')),
              script.string() +
                  ":3: expect-active MessagePanel/Banner on: expected on, saw off (\"Banner\" is "
                  "inactive)");
    EXPECT_TRUE(run.out.empty());
    EXPECT_FALSE(fs::exists(data_ / "GameData.json")) << "the quit after the failure never ran";

    // Without the board scene the board commands say so.
    run = Play(Write("solve.script", "wait 0.1\nsolve\n"));
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find(":2: solve: no board is open"), std::string::npos) << run.err;
}

TEST_F(ScriptedPlayTest, AScriptThatCannotBeReadIsNotPlayed) {
    fs::path script = Write("typo.script", "wait 0.5\ntapp MessagePanel/Banner\nwait x\n");
    Run run = Play(script);
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, script.string() + ":2: unknown command \"tapp\"\n" + script.string() +
                           ":3: wait: \"x\" is not a number of seconds\n");
    EXPECT_FALSE(fs::exists(data_ / "Normal.json")) << "the game never started";

    run = Play(root_ / "missing.script");
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("cannot read the script"), std::string::npos) << run.err;
}

// A file of the data folder as JSON (null when missing or damaged).
nlohmann::json DataFile(const fs::path& path) {
    nlohmann::json j = nlohmann::json::parse(ReadAll(path), nullptr, false);
    return j.is_discarded() ? nlohmann::json() : j;
}

TEST_F(ScriptedPlayTest, EverySettingAppliesAtOnceAndIsKeptAfterARestart) {
    ASSERT_EQ(Play(kScripts / "start.script").code, 0);
    Run run = Play(kScripts / "menus-settings.script");
    ASSERT_EQ(run.code, 0) << run.err;
    const nlohmann::json settings = DataFile(data_ / "Setting.json");
    EXPECT_EQ(settings["Settings"], (nlohmann::json{{"sound", false},
                                                    {"music", true},
                                                    {"vibration", false},
                                                    {"timer", false},
                                                    {"commit_prompt", true}}))
        << settings.dump();
    const nlohmann::json theme = DataFile(data_ / "Theme.json");

    run = Play(kScripts / "menus-settings-kept.script");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(DataFile(data_ / "Setting.json"), settings) << "the restart changed nothing";
    EXPECT_EQ(DataFile(data_ / "Theme.json"), theme);
    EXPECT_FALSE(theme.is_null()) << "the theme choices were saved";
}

TEST_F(ScriptedPlayTest, TheSettingsLinksOpenTheRulesTheMailAndThePrivacyPageAndResetStatistics) {
    ASSERT_EQ(Play(kScripts / "start.script").code, 0);
    Run run = Play(kScripts / "menus-links.script");
    ASSERT_EQ(run.code, 0) << run.err;
    // The recorded bridge: the addresses the desktop's handler would have opened.
    std::istringstream opened(ReadAll(data_ / "opened.txt"));
    std::vector<std::string> urls;
    for (std::string line; std::getline(opened, line);) urls.push_back(line);
    ASSERT_EQ(urls.size(), 2u) << ReadAll(data_ / "opened.txt");
    EXPECT_EQ(urls[0].rfind("mailto:", 0), 0u) << urls[0];
    EXPECT_NE(urls[0].find("?subject="), std::string::npos) << urls[0];
    EXPECT_EQ(urls[0].find(' '), std::string::npos) << "percent-encoded: " << urls[0];
    EXPECT_EQ(urls[1].rfind("https://", 0), 0u) << urls[1];
}

TEST_F(ScriptedPlayTest, TheExitDialogsYesQuitsTheGameWithItsSave) {
    ASSERT_EQ(Play(kScripts / "start.script").code, 0);
    Run run = Play(kScripts / "menus-exit.script");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(Saved("LastLeaveTime").get<std::string>().substr(0, 16), "2026-03-20T18:30")
        << "the quit saved";
}

TEST_F(ScriptedPlayTest, TheVibrationTestOpensOnlyWithTheDeveloperSwitch) {
    ASSERT_EQ(Play(kScripts / "start.script").code, 0);
    Run run = Play(kScripts / "menus-vibration.script");
    EXPECT_NE(run.code, 0) << "without the switch the button is hidden";
    std::ofstream(data_ / "Developer.json") << R"({"DeveloperButtons": true})";
    run = Play(kScripts / "menus-vibration.script");
    EXPECT_EQ(run.code, 0) << run.err;
}

TEST_F(ScriptedPlayTest, EachOfTheFifteenLanguagesSpeaksOnTheOpenScreenAtOnce) {
    ASSERT_EQ(Play(kScripts / "start.script").code, 0);
    Run run = Play(kScripts / "menus-languages.script");
    EXPECT_EQ(run.code, 0) << run.err;
}

}  // namespace
