/*
 * Each test prepares save files or fields in a temporary user folder, starts the game data through
 * Restart(), and checks what DataMgr and RecipePools hold afterwards. Data travels in a loop: a
 * start reads the files, the test changes the record, SaveData() writes it back, and the next
 * start must bring back the same values. A reference from an earlier start is not used after a
 * restart; each test takes the record anew from Restart() or Instance(). The files are also
 * planted by hand, damaged, out of range or in the legacy layout, to fix what a start keeps,
 * replaces or drops.
 */
#include "game/data/DataMgr.h"
#include "game/data/RecipePools.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tests/game/data/DataFixture.h"

namespace numgrid_test {
namespace {

using equalitys::GameMode;
using equalitys::Mode;

class DataMgrTest : public DataFixture {};

TEST_F(DataMgrTest, FirstStartWritesItsTimeAtOnceAndASecondStartKeepsIt) {
    DataMgr& first = Restart();
    EXPECT_TRUE(first.isInitialized);
    EXPECT_TRUE(first.isFirstGame);
    EXPECT_FALSE(first.TestFlag);
    EXPECT_EQ(first.FirstPlayTime, (engine::LocalDateTime{2026, 3, 14, 9, 30, 0}));
    EXPECT_EQ(first.LastLeaveTime, first.FirstPlayTime);
    EXPECT_EQ(first.HintCount(), 3);
    EXPECT_EQ(first.EndLessIdx, 1);
    // No recipe has been drawn yet, so asking for the pool must be enough to fill it from the
    // shipped table.
    EXPECT_EQ(Ids(RecipePools::Instance().SimpleTyesPool()),
              (std::vector<int>{100, 101, 102, 103, 104}));
    EXPECT_EQ(RecipePools::Instance().GuideTypes().size(), 2u);
    EXPECT_EQ(RecipePools::Instance().RelaxTypePool().front().id, 500);
    EXPECT_FALSE(first.RelaxGameData);

    // No full save: the run ends here, and the next start still knows the install.
    Json normal = ReadUserFile("Normal.json");
    EXPECT_EQ(normal["FirstGameTime"], "2026-03-14T09:30:00");
    EXPECT_EQ(normal["TestFlag"], false);
    EXPECT_TRUE(fs::exists(folder_ / "Statistics.json"));

    // Thirty hours later is 2026-03-15T15:30:00, so a start that took the time from the clock
    // again would show up in FirstPlayTime below.
    engine::WallClock::Advance(std::chrono::hours(30));
    DataMgr& second = Restart();
    EXPECT_FALSE(second.isFirstGame);
    EXPECT_EQ(second.FirstPlayTime, (engine::LocalDateTime{2026, 3, 14, 9, 30, 0}));
}

TEST_F(DataMgrTest, TheExperimentArmIsDrawnOnceForBrazilianDevices) {
    int drawn = 0;
    // Only the address of this variable matters: it identifies the listener's owner to Connect().
    const char owner = 0;
    device().locale = "pt_BR.UTF-8";
    auto brazil = [&] {
        DataMgr::Instance().RandomPick = [](int) { return 1; };
        // Each draw adds 1 plus ten times its flag, so one number tells both how often the arm was
        // drawn and with what result: a single draw of 1 gives 11, a second one of 1 would give
        // 22.
        DataMgr::Instance().ExperimentArmDrawn.Connect(&owner,
                                                       [&](int flag) { drawn += 1 + flag * 10; });
    };
    // Fresh() and OtherScload() are called separately, because the fixed pick and the listener
    // must be in place on the new instance before the load makes its draw.
    Fresh();
    brazil();
    DataMgr::Instance().OtherScload();
    DataMgr& data = DataMgr::Instance();
    EXPECT_TRUE(data.TestFlag);
    EXPECT_EQ(data.LevelFlag, 1);
    EXPECT_EQ(drawn, 11);
    EXPECT_EQ(RecipePools::Instance().RelaxTypePool().front().id, 700);  // the alternative tables
    EXPECT_EQ(RecipePools::Instance().MasterTypePool().front().id, 800);

    Fresh();
    brazil();
    // The pick now returns 0, so a repeated draw could not go unnoticed: LevelFlag would become 0
    // and the sum would rise from 11 to 12.
    DataMgr::Instance().RandomPick = [](int) { return 0; };
    DataMgr::Instance().OtherScload();
    EXPECT_EQ(DataMgr::Instance().LevelFlag, 1);
    EXPECT_EQ(drawn, 11);  // kept, not drawn again

    // An install from before the experiment: no "TestFlag", so "LevelFlag" is not read.
    WriteUserFile("Normal.json", R"({"FirstGameTime":"2025-01-01T00:00:00","LevelFlag":1})");
    DataMgr& old = Restart();
    EXPECT_FALSE(old.TestFlag);
    EXPECT_EQ(old.LevelFlag, 0);
    EXPECT_EQ(RecipePools::Instance().RelaxTypePool().front().id, 500);
}

TEST_F(DataMgrTest, AFullSaveComesBackAtTheNextStart) {
    // The values set below differ from those of a first start (3 hints, no coins, EndLessIdx 1),
    // so a field that was not saved or not read cannot pass by chance.
    DataMgr& data = Restart();
    data.Coins(250);
    data.HintCount(1);
    data.RelaxIdx = 12;
    data.EndLessIdx = 9;
    data.NormalTotalWins = {1, 2, 3, 4};
    data.isBlackTheme = true;
    data.IsNeedEndLessRulePop = false;
    data.RelaxGameData = SampleBoard(GameMode::Relax, 510);
    data.EndlessGameData = SampleBoard(GameMode::EndLess, 302);
    // The draw takes one of the five shipped Ordinary recipes out of the pool, and QueneInput()
    // puts it in the queue. The next start must therefore find four in the pool and this one in
    // the queue.
    ZTType drawn = RecipePools::Instance().GetPoolType(Mode::Ordinary);
    RecipePools::Instance().QueneInput(drawn);
    data.SaveData();

    engine::WallClock::Advance(std::chrono::hours(2));
    DataMgr& back = Restart();
    EXPECT_EQ(back.Coins(), 250);
    EXPECT_EQ(back.HintCount(), 1);
    EXPECT_EQ(back.RelaxIdx, 12);
    EXPECT_EQ(back.EndLessIdx, 9);
    EXPECT_EQ(back.NormalTotalWins, (std::array<int, 4>{1, 2, 3, 4}));
    EXPECT_TRUE(back.isBlackTheme);
    EXPECT_FALSE(back.IsNeedEndLessRulePop);
    ASSERT_TRUE(back.RelaxGameData);
    // Comparing both boards as JSON covers every field that is stored, without listing them here.
    EXPECT_EQ(Json(*back.RelaxGameData), Json(*SampleBoard(GameMode::Relax, 510)));
    ASSERT_TRUE(back.EndlessGameData);
    EXPECT_FALSE(back.ExpertGameData);
    EXPECT_EQ(RecipePools::Instance().OrdinaryTypesPool().size(), 4u);
    ASSERT_EQ(RecipePools::Instance().OrdinaryTypesQueue().size(), 1u);
    EXPECT_EQ(RecipePools::Instance().OrdinaryTypesQueue().front().id, drawn.id);
    // "LastGameTime" keeps its first value; "LastLeaveTime" is the time of the save.
    Json normal = ReadUserFile("Normal.json");
    EXPECT_EQ(normal["LastGameTime"], "2026-03-14T09:30:00");
    // The clock stands at 11:30 when this is read, so the start in between has not stamped its own
    // time over that of the save.
    EXPECT_EQ(normal["LastLeaveTime"], "2026-03-14T09:30:00");

    // An emptied slot has to be cleared in the file as well. If the save merely skipped null
    // boards, the finished one would come back at the next start.
    back.EndlessGameData = nullptr;
    back.SaveData();
    EXPECT_FALSE(Restart().EndlessGameData);
}

// Until the load has run, the record holds none of the player's values, so a save at that point
// would replace good files with empty ones. No file may appear at all.
TEST_F(DataMgrTest, ASaveBeforeTheLoadHasFinishedDoesNothing) {
    DataMgr::Instance().SaveData();
    EXPECT_FALSE(fs::exists(folder_ / "Normal.json"));
    EXPECT_FALSE(fs::exists(folder_ / "ZTType.json"));
}

TEST_F(DataMgrTest, TheLegacyFileMigratesOnceAndIsThenDeleted) {
    // The legacy file holds everything in one object, partly under other names:
    // ModeSelectTotalWins, for instance, fills NormalTotalWins.
    Json legacy = {
        {"FirstGameTime", "2024-05-01T08:00:00"},
        {"LastGameTime", "2025-12-31T22:00:00"},
        {"HintCount", 7},
        {"coin", 999},
        {"RelaxIdx", 4},
        {"ModeSelectTotalWins", {0, 5, 0, 1}},
        {"TrophyShowList", {true, false, true}},
        {"Page", 3},
        {"EndLessGameData", *SampleBoard(GameMode::EndLess, 303)},
        {"ModeSelectGameData", *SampleBoard(GameMode::ModeSelect, 304)},
        {"StatisticsModeSelectDic", {{{"TotalWin", 3.0}}}},
        {"StatisticsEndLessDic", {{"MostScore", 80.0}}},
        {"StatisticsDailyDic", Json::object()},
    };
    WriteUserFile("SaveFile.es3", legacy.dump());
    // A value already in Normal.json wins over the legacy one, so coins come out as 77 and not
    // 999. HintCount is absent here and is taken from the legacy file as 7.
    WriteUserFile("Normal.json", R"({"coin": 77, "game_language": "fr"})");
    // This saved pool and queue must not survive the migration. Two recipes are queued and one is
    // pooled, so keeping either would show in the five pooled ids and the empty queue expected
    // below.
    WriteUserFile("ZTType.json", Json{{"EqeueSimple", Recipes(100, 2, Mode::Simple)},
                                      {"ModeSimple", Recipes(150, 1, Mode::Simple)}}
                                     .dump());
    // Unlike the coins, boards are not merged: the legacy file has no Relax board, so this one is
    // dropped instead of filling the gap.
    WriteUserFile("GameData.json",
                  Json{{"RelaxGameData", *SampleBoard(GameMode::Relax, 511)}}.dump());

    DataMgr& data = Restart();
    EXPECT_FALSE(data.isFirstGame);
    EXPECT_EQ(data.FirstPlayTime, (engine::LocalDateTime{2024, 5, 1, 8, 0, 0}));
    EXPECT_EQ(data.LastLeaveTime, (engine::LocalDateTime{2025, 12, 31, 22, 0, 0}));
    EXPECT_EQ(data.Coins(), 77);
    EXPECT_EQ(data.HintCount(), 7);
    EXPECT_EQ(data.RelaxIdx, 4);
    EXPECT_EQ(data.NormalTotalWins, (std::array<int, 4>{0, 5, 0, 1}));
    // The legacy list has three entries. They keep their places, and the list is filled up with
    // false to its fixed length of twelve.
    EXPECT_EQ(data.TrophyShowList, (std::vector<bool>{true, false, true, false, false, false, false,
                                                      false, false, false, false, false}));
    EXPECT_FALSE(data.RelaxGameData);
    EXPECT_FALSE(data.ExpertGameData);
    ASSERT_TRUE(data.EndlessGameData);
    ASSERT_TRUE(data.ModeSelectGameData);
    EXPECT_EQ(data.ModeSelectGameData->ZTtype.id, 304);
    // Every pool from its resource, every queue empty.
    EXPECT_EQ(Ids(RecipePools::Instance().SimpleTyesPool()),
              (std::vector<int>{100, 101, 102, 103, 104}));
    EXPECT_TRUE(RecipePools::Instance().SimpleTypesQueue().empty());
    EXPECT_EQ(StatisticsMgr::Instance().GetValue(GameMode::ModeSelect, "TotalWin", Mode::Simple),
              3.0f);
    EXPECT_EQ(StatisticsMgr::Instance().GetValue(GameMode::EndLess, "MostScore", Mode::Simple),
              80.0f);

    // The migration ends with a full save: the split files hold it all.
    EXPECT_FALSE(fs::exists(folder_ / "SaveFile.es3"));
    Json normal = ReadUserFile("Normal.json");
    EXPECT_EQ(normal["FirstGameTime"], "2024-05-01T08:00:00");
    EXPECT_EQ(normal["game_language"], "fr");  // other owners' keys stay
    EXPECT_EQ(normal["Page"], 3);

    // The legacy file is gone by now, so whatever this start finds can only come from the split
    // files.
    DataMgr& next = Restart();
    EXPECT_FALSE(next.isFirstGame);
    EXPECT_EQ(next.HintCount(), 7);
    EXPECT_EQ(next.Coins(), 77);
    ASSERT_TRUE(next.EndlessGameData);
    EXPECT_EQ(next.EndlessGameData->ZTtype.id, 303);
    EXPECT_FALSE(next.RelaxGameData);
    EXPECT_EQ(StatisticsMgr::Instance().GetValue(GameMode::ModeSelect, "TotalWin", Mode::Simple),
              3.0f);
}

TEST_F(DataMgrTest, ADamagedLegacyFileGivesWayToTheSplitFiles) {
    DataMgr& data = Restart();
    data.Coins(40);
    // The pick is random here, so the test relies on counts alone: one draw leaves four of five
    // recipes in the pool, and the recipe queued next makes one in the queue, whichever was drawn.
    RecipePools::Instance().GetPoolType(Mode::Simple);
    RecipePools::Instance().QueneInput(Recipes(100, 1, Mode::Simple)[0]);
    data.SaveData();
    // The text stops before the value and cannot be parsed. Had it been treated as a migration,
    // the pools would be back to five recipes and the queue empty.
    WriteUserFile("SaveFile.es3", "{\"coin\": ");

    DataMgr& back = Restart();
    EXPECT_EQ(back.Coins(), 40);
    EXPECT_EQ(RecipePools::Instance().SimpleTyesPool().size(), 4u);
    EXPECT_EQ(RecipePools::Instance().SimpleTypesQueue().size(), 1u);
    // The damaged file may not stay under its name, or later starts would find it again.
    EXPECT_FALSE(fs::exists(folder_ / "SaveFile.es3"));
}

TEST_F(DataMgrTest, ADamagedFileIsSetAsideWithoutLosingTheOthers) {
    DataMgr& data = Restart();
    data.Coins(300);
    // The Expert slot of the record holds boards of the Master mode.
    data.ExpertGameData = SampleBoard(GameMode::Master, 601);
    data.SaveData();
    // The saved 300 is cut to 30 and the closing brace is missing. The coins must come back as 0:
    // a number from a torn file is not salvaged, even when it looks plausible.
    WriteUserFile("Normal.json", "{\"coin\": 30");  // torn by an older release

    engine::LogCapture log;
    DataMgr& back = Restart();
    EXPECT_TRUE(log.Contains("Normal.json is damaged"));
    EXPECT_EQ(back.Coins(), 0);
    // The first start time was lost with the file, so the install counts as new again even though
    // its boards survive.
    EXPECT_TRUE(back.isFirstGame);
    ASSERT_TRUE(back.ExpertGameData);  // "GameData.json" is untouched
    EXPECT_EQ(back.ExpertGameData->ZTtype.id, 601);
    int aside = 0;
    // The name continues after the prefix, so matches are counted by prefix. Exactly one means
    // that the damaged file was kept, and kept once.
    for (const auto& e : fs::directory_iterator(folder_))
        aside += e.path().filename().string().starts_with("Normal.json.corrupt-");
    EXPECT_EQ(aside, 1);
}

TEST_F(DataMgrTest, ASavedBoardThatCannotBeABoardIsDropped) {
    auto good = SampleBoard(GameMode::Relax, 512);
    // Each variant departs from the good board in a single respect, so a failure points to the
    // check that let it through.
    Json noPath = *good;
    noPath.erase("Path");
    Json outside = *good;
    // A layout path that climbs out of the resource folder must be refused, because it would be
    // used to find a file.
    outside["Path"] = "../../etc/passwd";
    Json uneven = *good;
    uneven["EqusResult"] = Json::array();
    Json strayTile = *good;
    strayTile["SaveUndo"] = {99};
    Json noRecipe = *good;
    noRecipe.erase("ZTtype");

    for (const Json& bad : {outside, uneven, strayTile, noRecipe, Json("junk")}) {
        SCOPED_TRACE(bad.dump());
        // The good board shares the file with the bad one: dropping one slot must not cost the
        // player the other.
        WriteUserFile("GameData.json",
                      Json{{"RelaxGameData", bad}, {"ExpertGameData", *good}}.dump());
        engine::LogCapture log;
        DataMgr& data = Restart();
        EXPECT_FALSE(data.RelaxGameData);
        EXPECT_TRUE(data.ExpertGameData);
        EXPECT_TRUE(log.Contains("Saved board RelaxGameData in GameData.json"));
    }
    // A board without a layout path is rebuilt from its recipe's.
    WriteUserFile("GameData.json", Json{{"RelaxGameData", noPath}}.dump());
    EXPECT_TRUE(Restart().RelaxGameData);
}

TEST_F(DataMgrTest, AnInterruptedSaveLeavesTheLastGoodFiles) {
    DataMgr& data = Restart();
    data.Coins(120);
    data.SaveData();

    data.Coins(5000);
    data.RelaxGameData = SampleBoard(GameMode::Relax, 513);
    // With this switch on, a save stops before the new file is renamed over the old one. The
    // switch is static and outlasts the call, so it is turned off again before the next start.
    engine::AtomicFile::SetCrashBeforeRenameForTests(true);
    data.SaveData();
    engine::AtomicFile::SetCrashBeforeRenameForTests(false);

    DataMgr& back = Restart();
    EXPECT_EQ(back.Coins(), 120);
    // The board belongs to GameData.json and the coins to Normal.json, so both files must have
    // kept their earlier state.
    EXPECT_FALSE(back.RelaxGameData);
    EXPECT_FALSE(back.isFirstGame);
}

TEST_F(DataMgrTest, TheLegacyFileStaysWhenTheSplitFilesCannotBeWritten) {
    WriteUserFile("SaveFile.es3", R"({"HintCount": 9})");
    engine::AtomicFile::SetCrashBeforeRenameForTests(true);
    // This start reads the legacy file but cannot complete the save that ends the migration.
    // Deleting the file at this point would lose the only copy of the player's data.
    Restart();
    engine::AtomicFile::SetCrashBeforeRenameForTests(false);
    EXPECT_TRUE(fs::exists(folder_ / "SaveFile.es3"));
    // The second start finds the legacy file again, repeats the migration and, now that the files
    // can be written, removes it. The order matters: the check below relies on the restart made
    // inside this one.
    EXPECT_EQ(Restart().HintCount(), 9);
    EXPECT_FALSE(fs::exists(folder_ / "SaveFile.es3"));
}

TEST_F(DataMgrTest, TheHintButtonShowsHintsThenTheCoinPriceThenTheAdvert) {
    struct Case {
        int hints, coins;
        HintButtonLook look;
    };
    // The look lists the advert, the hint count, its text and the coin price. Hints come first:
    // one hint with 500 coins still shows "1". Without hints, 100 coins are just enough for the
    // price, and 99 fall back to the advert.
    const Case cases[] = {
        {2, 0, {false, true, "2", false}},
        {1, 500, {false, true, "1", false}},
        {0, 100, {false, false, "", true}},
        {0, 99, {true, false, "", false}},
    };
    DataMgr& data = Restart();
    // The in-game and home screens listen as the owners of their counters.
    engine::SceneObject* game = engine::CreateObject("GameUI");
    engine::SceneObject* desk = engine::CreateObject("DeskTopUI");
    std::vector<HintButtonLook> shown;
    std::vector<int> gameCoins, deskCoins;
    data.HintButtonChanged.Connect(game, [&](const HintButtonLook& l) { shown.push_back(l); });
    data.CoinsChanged.Connect(game, [&](int c) { gameCoins.push_back(c); });
    data.CoinsChanged.Connect(desk, [&](int c) { deskCoins.push_back(c); });
    // Shown again, a screen replaces its listener rather than adding one.
    data.CoinsChanged.Connect(desk, [&](int c) { deskCoins.push_back(c); });
    for (const Case& c : cases) {
        data.HintCount(c.hints);
        // Setting the hints can announce a look of its own. Clearing here leaves only the one
        // caused by the coins.
        shown.clear();
        // The first case sets 0 coins on a record that already has 0, and one announcement is
        // still expected: the setter reports each call, not just a changed value.
        data.Coins(c.coins);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0], c.look) << c.hints << " hints, " << c.coins << " coins";
        EXPECT_EQ(gameCoins.back(), c.coins);
        EXPECT_EQ(deskCoins.back(), c.coins);
    }
    // Four cases give four entries. If the second Connect() had added a listener instead of
    // replacing the first, there would be eight.
    EXPECT_EQ(deskCoins.size(), std::size(cases));
    engine::Destroy(game);  // the board closes
    // The destroyed object is given a frame to go away before its listeners are tested.
    engine::Engine::Get().Tick(1.0f / 60);
    shown.clear();
    data.HintCount(4);
    data.Coins(7);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(gameCoins.back(), 99);
    EXPECT_EQ(deskCoins.back(), 7);
}

TEST_F(DataMgrTest, StoredNumbersOutsideTheirRangeTakeTheirDefaults) {
    // Wrong values are replaced, not clamped or converted: 99999999999 does not fit a 32-bit int,
    // "7" is text and 2.5 is not cut to 2. EndLessIdx starts at 1, so 0 is too low, and a 1 is not
    // accepted as a bool.
    WriteUserFile("Normal.json", R"({"FirstGameTime": "2025-01-01T00:00:00", "HintCount": -4,
        "coin": 99999999999, "EndLessIdx": 0, "RelaxIdx": "7", "ExpertIdx": 2.5, "StarCount": 12,
        "DailyWinCount": 25, "ModeSelectTotalWins": [1, -2, 3, 4], "isBlackTheme": 1})");
    engine::LogCapture log;
    DataMgr& data = Restart();
    EXPECT_EQ(data.HintCount(), 3);
    EXPECT_EQ(data.Coins(), 0);
    EXPECT_EQ(data.EndLessIdx, 1);
    EXPECT_EQ(data.RelaxIdx, 0);
    EXPECT_EQ(data.ExpertIdx, 0);
    EXPECT_EQ(data.StarCount(), 12);  // in range: kept
    EXPECT_EQ(data.DailyWinCount(), 0);
    // One negative entry discards the whole array, including the three valid counts.
    EXPECT_EQ(data.NormalTotalWins, (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_FALSE(data.isBlackTheme);
    EXPECT_TRUE(log.Contains("\"HintCount\" in Normal.json is -4"));
}

TEST_F(DataMgrTest, TheFullSaveWritesExactlyTheKeysOfTheFieldTable) {
    DataMgr& data = Restart();
    data.SaveData();
    Json normal = ReadUserFile("Normal.json");
    std::vector<std::string> keys, table;
    // These three keys share the file but belong to other owners, so the field table does not list
    // them.
    for (const auto& [k, v] : normal.items())
        if (k != "game_language" && k != "LargeFont" && k != "Page") keys.push_back(k);
    for (const auto& f : DataMgr::NormalFields().All()) table.emplace_back(f.key);
    // Order does not matter, only the set of keys. A key listed twice in the table would fail as
    // well, since the JSON object holds it once.
    std::sort(keys.begin(), keys.end());
    std::sort(table.begin(), table.end());
    EXPECT_EQ(keys, table);
    EXPECT_EQ(normal["EndLessIdx"], 1);
    EXPECT_EQ(normal["ClockCount"], 3);
}

TEST_F(DataMgrTest, WinsOfADifficultyArmTheRatingDialogOnce) {
    DataMgr& data = Restart();
    data.AddTotalWins(Mode::Difficult);
    data.AddTotalWins(Mode::Difficult);
    EXPECT_FALSE(data.DialogShow);
    // The third Difficult win raises the flag; two were not enough.
    data.AddTotalWins(Mode::Difficult);
    EXPECT_TRUE(data.DialogShow);
    EXPECT_FALSE(data.NeedModeShow);
    // The flag is lowered by hand to see whether it rises again. Five Simple wins pass the count
    // of three that raised it before, and it must stay down.
    data.DialogShow = false;
    for (int i = 0; i < 5; ++i) data.AddTotalWins(Mode::Simple);
    EXPECT_FALSE(data.DialogShow);
    EXPECT_EQ(data.NormalTotalWins, (std::array<int, 4>{5, 0, 3, 0}));
}

}  // namespace
}  // namespace numgrid_test
