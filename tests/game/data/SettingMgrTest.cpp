/*
 * Checks how five on/off switches are loaded, repaired, saved and applied. LoadSetting() takes
 * them from Setting.json, or from the legacy SaveFile.es3 when its argument is false, and fills
 * whatever is missing or unusable from the defaults. ChangeValue() then writes the file and passes
 * the values to the targets registered per key, or to the player record. The tests plant a file
 * before loading and afterwards read it back from disk, so that memory and file are checked
 * separately.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/save/SaveFiles.h"
#include "game/data/DataMgr.h"
#include "game/data/SettingMgr.h"
#include "tests/support/World.h"

namespace {

using engine::SaveFiles;
using Json = SaveFiles::Json;

class SettingMgrTest : public numgrid_test::GameWorld {
protected:
    static Json Saved() {
        // Without this the read could be answered from the cache and would not prove that anything
        // reached the disk. A missing file gives a null value, which equals none of the expected
        // dictionaries.
        SaveFiles::ForgetCache();
        return SaveFiles::LoadJson("Settings", "Setting.json").value_or(Json());
    }
    static const Json kDefaults;
};

// The defaults are spelled out here instead of being taken from SettingMgr::kDefaults, so changing
// one of them there makes these tests fail until it is changed here too.
const Json SettingMgrTest::kDefaults = {{"sound", true},
                                        {"music", false},
                                        {"vibration", true},
                                        {"timer", true},
                                        {"commit_prompt", false}};

TEST_F(SettingMgrTest, FirstStartWritesTheDefaults) {
    SettingMgr::Instance().LoadSetting(true);
    // No save was asked for: the load itself has to create the file.
    EXPECT_EQ(Saved(), kDefaults);
    EXPECT_TRUE(SettingMgr::Instance().GetValue("sound"));
    EXPECT_FALSE(SettingMgr::Instance().GetValue("music"));
}

TEST_F(SettingMgrTest, LoadKeepsTheFiveKeysAndDefaultsWhatIsNotABoolean) {
    // One valid switch, one unknown key and two values of the wrong type. A 0 would read as off if
    // it were converted, while the default for sound is on, so the two outcomes can be told apart.
    SaveFiles::SaveJson("Settings",
                        {{"music", true}, {"shake", true}, {"timer", "off"}, {"sound", 0}},
                        "Setting.json");
    engine::LogCapture log;
    SettingMgr::Instance().LoadSetting(true);

    auto& s = SettingMgr::Instance();
    EXPECT_TRUE(s.GetValue("music"));
    EXPECT_TRUE(s.GetValue("timer"));  // "off" is not a boolean: default
    EXPECT_TRUE(s.GetValue("sound"));  // 0 is not a boolean either
    EXPECT_FALSE(s.Settings().contains("shake"));
    EXPECT_TRUE(log.Contains("[timer]"));

    s.SaveSetting();
    // Only music differs from the defaults after the save: the unknown key is gone, and the two
    // unusable values have been replaced by real booleans.
    Json expected = kDefaults;
    expected["music"] = true;
    EXPECT_EQ(Saved(), expected);
}

TEST_F(SettingMgrTest, SettingsThatAreNotADictionaryLeaveTheDefaults) {
    SaveFiles::SaveJson("Settings", Json::array({1, 2}), "Setting.json");
    SettingMgr::Instance().LoadSetting(true);
    for (const auto& [key, value] : SettingMgr::kDefaults)
        EXPECT_EQ(SettingMgr::Instance().GetValue(key), value) << key;
}

TEST_F(SettingMgrTest, LegacySettingsMoveToTheirOwnFile) {
    SaveFiles::SaveJson("Settings", {{"vibration", false}}, "SaveFile.es3");
    // With false the switches come from the legacy file, and the result is written to Setting.json
    // without a separate save. Only vibration was stored, so the other four take their defaults.
    SettingMgr::Instance().LoadSetting(false);
    Json expected = kDefaults;
    expected["vibration"] = false;
    EXPECT_EQ(Saved(), expected);
}

TEST_F(SettingMgrTest, UnknownKeysLogAndChangeNothingButTheFileIsStillWritten) {
    auto& s = SettingMgr::Instance();
    int applied = 0;
    s.SetApplyTarget("sound", [&](bool) { ++applied; });
    engine::LogCapture log;

    EXPECT_FALSE(s.GetValue("volume"));
    s.ChangeValue("volume", true);
    // One message comes from GetValue() and one from ChangeValue(), so both report the unknown
    // key.
    EXPECT_EQ(log.Count("Setting [volume] not found"), 2);
    EXPECT_EQ(applied, 0);
    // Nothing was loaded or saved explicitly before, so the file with the defaults comes from the
    // refused change.
    EXPECT_EQ(Saved(), kDefaults);
    EXPECT_FALSE(s.Settings().contains("volume"));
}

TEST_F(SettingMgrTest, ChangeValueSavesAndAppliesInTheGameOrder) {
    auto& s = SettingMgr::Instance();
    std::vector<std::string> order;
    for (const auto& [key, value] : SettingMgr::kDefaults)
        s.SetApplyTarget(key, [&order, k = std::string(key)](bool on) {
            order.push_back(k + (on ? "=on" : "=off"));
        });

    s.ChangeValue("timer", false);
    // Changing one switch applies all five, each with its current value, in this fixed order with
    // timer last.
    EXPECT_EQ(order, (std::vector<std::string>{"sound=on", "music=off", "vibration=on",
                                               "commit_prompt=off", "timer=off"}));
    EXPECT_EQ(Saved()["timer"], false);
}

TEST_F(SettingMgrTest, TheSoundSwitchesReachThePlayerRecord) {
    std::vector<bool> music;
    const char owner = 0;
    DataMgr::Instance().MusicEnableChanged.Connect(&owner, [&](bool on) { music.push_back(on); });
    SaveFiles::SaveJson("Settings", {{"sound", false}, {"music", true}}, "Setting.json");
    auto& s = SettingMgr::Instance();
    s.LoadSetting(true);
    // No targets are registered in this test, so the values have to reach DataMgr by the built-in
    // route. Sound and music are stored with opposite values, so mixing them up would fail.
    s.SettingApply();
    EXPECT_FALSE(DataMgr::Instance().SoundEnable);
    EXPECT_TRUE(DataMgr::Instance().MusicEnable());
    // Exactly one entry is expected, so loading and applying together announce the music switch
    // once.
    EXPECT_EQ(music, std::vector<bool>{true});
}

}  // namespace
