// The program's scripted mode end to end: the real binary plays the scripts
// under tests/e2e/scripts, headless, on a data folder of the test's own, and
// the test reads its exit code, its report and the files it leaves behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Runs the built game as a child process and judges it from outside, by exit code, captured output
// and saved files. The runs go through Start, which prepares arguments, a changed copy of this
// process's environment and the output files, then waits; Play adds the options for a script. A
// test may first seed save files in data_, then plays one or more scripts, then reads the JSON
// left there. Scripts played without emptying data_ in between act as restarts of the same player,
// so their order matters.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// The program's messages begin with the script path just as it was passed, so tests build the
// expected text from this same path.
const fs::path kScripts = fs::path(NUMGRID_SOURCE_DIR) / "tests/e2e/scripts";

// A missing file reads as an empty string, which the JSON readers below then treat as damaged
// input instead of throwing. Binary mode keeps the bytes of the PNG frames as they are.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class ScriptedPlayTest : public ::testing::Test {
protected:
    struct Run {
        // Stays -1 when the program could not be started or was ended by a signal. No exit status
        // has that value, so neither case can pass for an expected 0, 1 or 2.
        int code = -1;
        std::string out, err;
    };

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders. A folder left under the same name by an earlier process is removed
        // first.
        root_ = fs::temp_directory_path() /
                ("numgrid-e2e-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(root_);
        fs::create_directories(data_ = root_ / "data");
    }
    void TearDown() override {
        std::error_code ec;
        // A failed test keeps its folder, with the saves and the captured output still in it. The
        // error_code overload makes a failed removal pass silently instead of throwing out of the
        // teardown.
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
        // The inherited values of the variables set below are left out, so the child's environment
        // holds one entry for each of them and the tester's own language and data folder play no
        // part.
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "LC_ALL=", 7) != 0 && std::strncmp(*e, "LANG=", 5) != 0 &&
                std::strncmp(*e, "XDG_DATA_HOME=", 14) != 0)
                env.emplace_back(*e);
        env.emplace_back("LC_ALL=en_US.UTF-8");
        env.emplace_back("XDG_DATA_HOME=" + (root_ / "home").string());
        // Takes the strings by reference because the pointers lead into their own buffers: args
        // and env must stay alive and unchanged until the spawn. The closing null pointer is how
        // the child's argument and environment lists end.
        auto pointers = [](std::vector<std::string>& v) {
            std::vector<char*> p;
            for (std::string& s : v) p.push_back(s.data());
            p.push_back(nullptr);
            return p;
        };
        std::vector<char*> argv = pointers(args), envp = pointers(env);
        // Output goes to files, not pipes, so the child cannot block on a full pipe while this
        // process only waits. Every start truncates both files; an earlier run's text survives
        // only in its Run.
        const fs::path out = root_ / "stdout", err = root_ / "stderr";

        // The child performs these actions in the order they are added, before the program starts:
        // descriptor 1, descriptor 2, then the change of folder. That last step is why files the
        // scripts write under a bare name, such as start.png, turn up in data_.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addchdir_np(&actions, data_.c_str());
        pid_t pid = 0;
        Run run;
        // The result is the error number itself, 0 for success, and pid means something only then.
        // No search of PATH is made, so NUMGRID_PROGRAM has to be a path, and one that still holds
        // from the data folder.
        int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        // EXPECT and not ASSERT, since ASSERT can only be used in a function that returns void.
        // The return below then keeps waitpid from being called with a pid of 0, which would mean
        // any child of the process group.
        EXPECT_EQ(spawned, 0) << "cannot start " << NUMGRID_PROGRAM;
        if (spawned != 0) return run;
        int status = 0;
        waitpid(pid, &status, 0);
        // The exit status can be read only after a normal exit; a crash or a kill gives -1.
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
            // Emptying the folder makes the scripts independent of one another, so a failure is
            // noted with EXPECT and the remaining scripts still run.
            fs::remove_all(data_);
            fs::create_directories(data_);
            Run run = Play(kScripts / name);
            EXPECT_EQ(run.code, 0) << run.err;
        }
    }

    fs::path Write(const std::string& name, const std::string& text) {
        fs::path path = root_ / name;
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the path is handed to a run.
        std::ofstream(path) << text;
        return path;
    }
    // A value of the player record's main save file.
    nlohmann::json Saved(const std::string& key) {
        // A missing file, damaged JSON and an absent key all give null. Comparing null with an
        // expected value fails the check, so a save that never happened is not mistaken for a
        // stored false or 0.
        nlohmann::json j = nlohmann::json::parse(ReadAll(data_ / "Normal.json"), nullptr, false);
        return j.is_object() && j.contains(key) ? j[key] : nlohmann::json();
    }

    // Plays scripts one after the other on the data folder as it stands (a
    // restart between each); every one must hold.
    void PlayChain(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            SCOPED_TRACE(name);
            Run run = Play(kScripts / name);
            // Each script builds on the save of the one before, so the first failure ends the
            // chain.
            ASSERT_EQ(run.code, 0) << run.err;
        }
    }
    // A player past the first start, with nothing else stored.
    void StartedBefore() {
        // Replaces the whole file. The stored first-start time is what makes the next run a later
        // start.
        std::ofstream(data_ / "Normal.json") << R"({"FirstGameTime": "2026-03-14T09:00:00"})";
    }
    // Days 1 to `won` of a month stored as won in the calendar file and the
    // rest as still to come (the game opens those up to today), with the
    // chests the game opened on the way; the file's other months stay.
    void SeedWonDays(int year, int month, int won) {
        // Months are appended in the order of the calls, so seed them oldest first and each month
        // once. With no file yet the object starts empty, and the first push_back turns the null
        // under each key into a list.
        nlohmann::json file = nlohmann::json::parse(ReadAll(data_ / "Daily.json"), nullptr, false);
        if (!file.is_object()) file = nlohmann::json::object();
        // The length comes from the calendar, leap years included: 28 for February 2026, 31 for
        // March.
        const unsigned days = static_cast<unsigned>(
            std::chrono::year_month_day_last{std::chrono::year{year} / month / std::chrono::last}
                .day());
        nlohmann::json records = nlohmann::json::array();
        char date[32];
        for (unsigned d = 1; d <= days; ++d) {
            std::snprintf(date, sizeof date, "%04d-%02d-%02uT00:00:00", year, month, d);
            // 1 marks a day as won and -1 as still to come. With won = 9, days 1 to 9 get 1 and
            // day 10 onwards gets -1.
            records.push_back({{"date", date},
                               {"completeLvl", static_cast<int>(d) <= won ? 1 : -1},
                               {"gameData", nullptr}});
        }
        const nlohmann::json key = {{"x", year}, {"y", month}};
        // The chests open at 10 days, at 20 days and at the full month. For a March with 30 days
        // won this gives 1, 1, 0, as 30 is not 31; a February 2026 with 28 won gives 1, 1, 1.
        const nlohmann::json chests = {{"x", won >= 10 ? 1 : 0},
                                       {"y", won >= 20 ? 1 : 0},
                                       {"z", won == static_cast<int>(days) ? 1 : 0}};
        file["dailyTaskData"].push_back({{"key", key}, {"value", records}});
        file["DailyTaskHasOpenData"].push_back({{"key", key}, {"value", chests}});
        std::ofstream(data_ / "Daily.json") << file.dump();
    }
    // The calendar file's value of `key`.
    nlohmann::json Daily(const std::string& key) {
        nlohmann::json j = nlohmann::json::parse(ReadAll(data_ / "Daily.json"), nullptr, false);
        return j.is_object() && j.contains(key) ? j[key] : nlohmann::json();
    }

    fs::path root_, data_;
};

TEST_F(ScriptedPlayTest, AFirstStartGoesThroughTheSplashIntoTheGuideBoardAndOnToTheFirstLevel) {
    Run run = Play(kScripts / "start.script");
    ASSERT_EQ(run.code, 0) << run.err;
    // The count is part of the exact text, so adding or removing a step in the script means
    // changing it here too.
    EXPECT_EQ(run.out, (kScripts / "start.script").string() + ": 13 steps held\n");

    // The frame at 1080 x 1920, written in the working folder.
    std::string png = ReadAll(data_ / "start.png");
    // 24 bytes reach just past the two sizes read below: an 8-byte signature, 4 bytes of chunk
    // length, 4 of chunk type, then width at 16 and height at 20.
    ASSERT_GE(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // PNG stores numbers with the highest byte first. The casts matter where char is signed: 1920
    // is 00 00 07 80, or 7 * 256 + 128, and an uncast 80 would count as -128 and spoil the result.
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
    // Runs on the save the first script left; emptying the folder in between would make it a first
    // start again.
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
    // No --data here, so the program picks its own folder under XDG_DATA_HOME, which Start points
    // at root_/home. The log is therefore searched for by name in that tree.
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
    // 18 is the length of the searched phrase with its closing space, so the number starts right
    // there. stol stops at the first character that is not a digit, and throws, failing the test,
    // if there is no number.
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
        // value() throws on anything but an object, so the type is tested first. A record with
        // where "relax_start" and result "success" becomes "relax_start success"; other events are
        // skipped.
        if (e.is_object() && e.value("event", "") == "try_inter_play")
            gates.push_back(e["params"].value("where", "") + " " + e["params"].value("result", ""));
    }
    // The whole list is compared, so an extra, missing or reordered attempt fails as well as a
    // wrong result.
    EXPECT_EQ(gates,
              (std::vector<std::string>{"relax_start strategy3_limit", "expert_start success",
                                        "relax_start success", "daily_start no_ads"}));
}

TEST_F(ScriptedPlayTest, BoardsWonFromTheHomeScreenComeHomeAndASavedRunIsContinuedThenReplaced) {
    StartedBefore();
    Run run = Play(kScripts / "home-won.script");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, (kScripts / "home-won.script").string() + ": 69 steps held\n");
    // The two wins gave their recipes back, and so did the replaced run; the
    // new run is what the quit saved.
    nlohmann::json pools = nlohmann::json::parse(ReadAll(data_ / "ZTType.json"), nullptr, false);
    nlohmann::json boards = nlohmann::json::parse(ReadAll(data_ / "GameData.json"), nullptr, false);
    ASSERT_TRUE(pools.is_object() && boards.is_object());
    // pools is not const, so an absent key gives null with size 0, and the size check below stops
    // the test before back() is called on an empty list.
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
    // Both bad lines are reported in one run: reading goes on past the first mistake, and nothing
    // is played if there is any. A script with bad lines exits with 1, one that cannot be opened
    // with 2.
    EXPECT_EQ(run.err, script.string() + ":2: unknown command \"tapp\"\n" + script.string() +
                           ":3: wait: \"x\" is not a number of seconds\n");
    EXPECT_FALSE(fs::exists(data_ / "Normal.json")) << "the game never started";

    run = Play(root_ / "missing.script");
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("cannot read the script"), std::string::npos) << run.err;
}

// A file of the data folder as JSON (null when missing or damaged).
nlohmann::json DataFile(const fs::path& path) {
    // Damaged text parses to a special discarded value; turning it into plain null lets a test use
    // is_null() for missing and damaged files alike.
    nlohmann::json j = nlohmann::json::parse(ReadAll(path), nullptr, false);
    return j.is_discarded() ? nlohmann::json() : j;
}

TEST_F(ScriptedPlayTest, EverySettingAppliesAtOnceAndIsKeptAfterARestart) {
    ASSERT_EQ(Play(kScripts / "start.script").code, 0);
    Run run = Play(kScripts / "menus-settings.script");
    ASSERT_EQ(run.code, 0) << run.err;
    const nlohmann::json settings = DataFile(data_ / "Setting.json");
    // The whole object is compared, so a switch added to or dropped from the file fails here too;
    // the order of the keys does not matter.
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
    // Needed beside the comparison above: if the file were missing both times, null would equal
    // null and that check would hold.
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
    // rfind with position 0 can match only at the very start, so this asks whether the address
    // begins with the scheme.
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
    // The same script is played twice on the same folder, with this file as the change made in
    // between. The first run has to fail, or the second would prove nothing about the switch.
    std::ofstream(data_ / "Developer.json") << R"({"DeveloperButtons": true})";
    run = Play(kScripts / "menus-vibration.script");
    EXPECT_EQ(run.code, 0) << run.err;
}

TEST_F(ScriptedPlayTest, EachOfTheFifteenLanguagesSpeaksOnTheOpenScreenAtOnce) {
    ASSERT_EQ(Play(kScripts / "start.script").code, 0);
    Run run = Play(kScripts / "menus-languages.script");
    EXPECT_EQ(run.code, 0) << run.err;
}

// The calendar on a set clock. Cells of a page are counted from its first
// Sunday, so the scripts name a day's cell by its number or its place.

TEST_F(ScriptedPlayTest, TheCalendarPagesAcrossAMonthEndAndAYearEndAndOpensTheNewDayAtMidnight) {
    // Each chain starts from a fresh folder, and the scripts inside it share one save. The
    // year-end chain must stay last, because the checks after the loop read what it leaves in
    // data_.
    for (auto chain :
         {std::vector<const char*>{"daily-month-end.script", "daily-month-end-next.script"},
          std::vector<const char*>{"daily-month-end-board.script"},
          std::vector<const char*>{"daily-month-end-pause.script"},
          std::vector<const char*>{"daily-year-end.script", "daily-year-end-next.script"}}) {
        SCOPED_TRACE(chain.front());
        fs::remove_all(data_);
        fs::create_directories(data_);
        StartedBefore();
        for (const char* name : chain) {
            Run run = Play(kScripts / name);
            ASSERT_EQ(run.code, 0) << name << ": " << run.err;
        }
    }
    // After the year end the window runs from February 2026 to January 2027,
    // and the 31st of December was won on its day.
    const nlohmann::json months = Daily("dailyTaskData");
    ASSERT_EQ(months.size(), 12u) << months.dump().substr(0, 200);
    EXPECT_EQ(months.front()["key"], (nlohmann::json{{"x", 2026}, {"y", 2}}));
    EXPECT_EQ(months.back()["key"], (nlohmann::json{{"x", 2027}, {"y", 1}}));
    // The list starts at February, so index 10 is December, and index 30 is its 31st day. A day
    // won on its own date holds 2, where a day won later holds 1.
    EXPECT_EQ(months[10]["value"][30]["completeLvl"], 2);
}

TEST_F(ScriptedPlayTest, ADailyBoardLeftAcrossMidnightStaysWithItsDayAndComesBackAsItWasLeft) {
    StartedBefore();
    PlayChain({"daily-month-end-left.script", "daily-month-end-left-next.script"});
    // One board, started once and won once, its time carried over.
    nlohmann::json stats = DataFile(data_ / "Statistics.json")["StatisticsDailyDic"];
    EXPECT_EQ(stats.value("TotalGame", 0.0), 1);
    EXPECT_EQ(stats.value("TotalWin", 0.0), 1);
    EXPECT_GT(stats.value("FastTime", 0.0), 70);
}

TEST_F(ScriptedPlayTest, APastDayStartedFromItsCellIsWonAndCrowned) {
    StartedBefore();
    SeedWonDays(2026, 2, 28);
    Run run = Play(kScripts / "daily-past-day.script");
    ASSERT_EQ(run.code, 0) << run.err;
    // The last of twelve months, the current one, is at index 11. The key is checked before the
    // day at index 4, the 5th of March, is read from it.
    const nlohmann::json march = Daily("dailyTaskData")[11];
    ASSERT_EQ(march["key"], (nlohmann::json{{"x", 2026}, {"y", 3}}));
    EXPECT_EQ(march["value"][4]["completeLvl"], 1) << "won on a later day";
    EXPECT_TRUE(fs::exists(data_ / "daily-calendar.png"));
}

TEST_F(ScriptedPlayTest, EachChestAndTheTrophyAreGivenOnceAndAYearOnTheMonthGivesFiveHints) {
    StartedBefore();
    // Each seeded month is one day short of its next reward: 9 of 10, 19 of 20, and 30 of the 31
    // days of March.
    SeedWonDays(2026, 1, 9);
    SeedWonDays(2026, 2, 19);
    SeedWonDays(2026, 3, 30);
    PlayChain({"daily-rewards.script", "daily-rewards-kept.script", "daily-rewards-once.script"});
    // One flag for each calendar month, January at index 0, with no year in it. That is why the
    // list is expected to be the same after March is completed again a year later.
    std::vector<bool> lit(12, false);
    lit[2] = true;
    EXPECT_EQ(Daily("MonthTreasure"), nlohmann::json(lit)) << "March's trophy alone";
    EXPECT_EQ(Daily("NeedGiftAni"), false);

    // March of the next year, all but its last day won.
    SeedWonDays(2027, 3, 30);
    PlayChain({"daily-trophy-again.script"});
    EXPECT_EQ(Daily("MonthTreasure"), nlohmann::json(lit));
    EXPECT_EQ(Saved("HintCount"), 13);
}

TEST_F(ScriptedPlayTest, AWaitingChestKeepsItsMonthWhenAnotherDayIsWonBeforeTheCalendarShowsIt) {
    StartedBefore();
    SeedWonDays(2026, 1, 9);
    // 25 days are past the second chest at 20 and short of the full 31, so no reward of March
    // falls due with the next win; January, at 9, is one day from its first chest.
    SeedWonDays(2026, 3, 25);
    PlayChain({"daily-reward-left.script", "daily-reward-waiting.script"});
    EXPECT_EQ(Saved("HintCount"), 5);
}

TEST_F(ScriptedPlayTest, TheTaskPopupCountsDownPastMidnightAndTheNextStartBringsNewTasks) {
    StartedBefore();
    PlayChain({"daily-tasks-midnight.script", "daily-tasks-next-day.script"});
}

TEST_F(ScriptedPlayTest, TheDailyGiftOfThreeHintsIsGivenOnceADayWhateverTheRestarts) {
    // Both chains end with the same script and must reach the same hint count, whether the gift
    // was taken at once or left for a later start.
    for (auto chain : {std::vector<const char*>{"daily-gift-won.script", "daily-gift-once.script"},
                       std::vector<const char*>{"daily-gift-left.script", "daily-gift-late.script",
                                                "daily-gift-once.script"}}) {
        SCOPED_TRACE(chain.front());
        fs::remove_all(data_);
        fs::create_directories(data_);
        // Has to follow the emptying of the folder, which would delete the file it writes.
        StartedBefore();
        // Today's tasks, one easy board short of all three.
        std::ofstream(data_ / "Daily.json") << R"({"TaskDate": {
            "CurrentNoviceTaskLevel": 1, "IsTaskCompleted": false, "Keys": [0, 3, 7],
            "Tasks": [{"key": 0, "value": {"x": 149, "y": 150}},
                      {"key": 3, "value": {"x": 9, "y": 10}},
                      {"key": 7, "value": {"x": 19, "y": 20}}],
            "Time": "2026-03-14T09:00:00"}})";
        for (const char* name : chain) {
            Run run = Play(kScripts / name);
            ASSERT_EQ(run.code, 0) << name << ": " << run.err;
        }
        // The default is false, so a flag that was never stored fails the check just as a false
        // one does.
        EXPECT_EQ(Daily("TaskDate").value("IsTaskCompleted", false), true);
        EXPECT_EQ(Saved("HintCount"), 6);
    }
}

}  // namespace
