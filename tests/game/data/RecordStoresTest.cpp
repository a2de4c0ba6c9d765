// The two further stores of records: the preferences store, field by field
// through the record's field table, and the per-frame save queue.
#include "engine/core/Engine.h"
#include "engine/save/Preferences.h"
#include "game/data/DataSaver.h"
#include "game/data/PPDataManager.h"
#include "tests/game/data/DataFixture.h"

namespace numgrid_test {
namespace {

class RecordStoresTest : public DataFixture {};

TEST_F(RecordStoresTest, ThePreferencesStoreRoundTripsThePlayerRecord) {
    DataMgr& data = Restart();
    data.HintCount(7);
    data.Coins(250);
    data.EndLessIdx = 4;
    data.isBlackTheme = true;
    data.NormalTotalWins = {1, 2, 0, 5};
    data.TrophyShowList[3] = true;
    // The field table drives both directions, so the store needs no code of its own for the
    // record's fields.
    PPDataManager::Instance().SaveData(data, "Player", "DataMgr", DataMgr::NormalFields());

    // The keys name the record, the field's type and the field; a bool is 1 or 0.
    using engine::Preferences;
    EXPECT_EQ(Preferences::GetInt("Player_DataMgr_int_HintCount"), 7);
    EXPECT_EQ(Preferences::GetInt("Player_DataMgr_bool_isBlackTheme"), 1);
    // A list takes several keys: its length under the plain key, and each element under the same
    // key with its index added.
    EXPECT_EQ(Preferences::GetInt("Player_DataMgr_List<int>_NormalTotalWins"), 4);
    EXPECT_EQ(Preferences::GetInt("Player_DataMgr_List<int>_NormalTotalWins_3"), 5);
    EXPECT_EQ(Preferences::GetString("Player_DataMgr_DateTime_FirstPlayTime"),
              "2026-03-14T09:30:00");

    // The new record is never loaded from the save files, so the values below can only come from
    // the preferences.
    Fresh();
    DataMgr& again = DataMgr::Instance();
    PPDataManager::Instance().LoadData(again, "Player", "DataMgr", DataMgr::NormalFields());
    EXPECT_EQ(again.HintCount(), 7);
    EXPECT_EQ(again.Coins(), 250);
    EXPECT_EQ(again.EndLessIdx, 4);
    EXPECT_TRUE(again.isBlackTheme);
    EXPECT_EQ(again.NormalTotalWins, (std::array<int, 4>{1, 2, 0, 5}));
    EXPECT_TRUE(again.TrophyShowList[3]);
    EXPECT_EQ(again.TrophyShowList.size(), 12u);
    EXPECT_EQ(again.FirstPlayTime, (engine::LocalDateTime{2026, 3, 14, 9, 30, 0}));

    // A stored value out of range is not taken.
    Preferences::SetInt("Player_DataMgr_int_EndLessIdx", -3);
    PPDataManager::Instance().LoadData(again, "Player", "DataMgr", DataMgr::NormalFields());
    // The record held 4 before this load. The result is the default of 1, so a bad stored value
    // neither gets through nor leaves the previous one in place.
    EXPECT_EQ(again.EndLessIdx, 1);
}

TEST_F(RecordStoresTest, TheSaveQueueWritesOnePairAFrameAndSaveDataAtOnce) {
    DataSaver& saver = DataSaver::Instance();
    saver.AddDataToSaveQueue("Page", 2);
    saver.AddDataToSaveQueue("Volume", 0.5);
    saver.AddDataToSaveQueue("Name", "Ada");
    saver.SaveData("Now", true);
    // SaveData() writes its pair immediately, ahead of the three queued earlier, and does not
    // flush them.
    EXPECT_EQ(ReadUserFile("DataSaver.json"), (Json{{"Now", true}}));
    auto frame = [] { engine::Engine::Get().Tick(1.0f / 60); };
    frame();
    EXPECT_EQ(saver.Pending(), 2u);
    // The first frame takes the oldest pair only, which leaves two waiting and adds Page to the
    // file beside the pair already there.
    EXPECT_EQ(ReadUserFile("DataSaver.json"), (Json{{"Now", true}, {"Page", 2}}));
    frame();
    frame();
    // Two pairs were left for three frames, so this one runs on an empty queue and must leave the
    // file as it is.
    frame();
    EXPECT_EQ(saver.Pending(), 0u);
    EXPECT_EQ(ReadUserFile("DataSaver.json"),
              (Json{{"Now", true}, {"Page", 2}, {"Volume", 0.5}, {"Name", "Ada"}}));
}

}  // namespace
}  // namespace numgrid_test
