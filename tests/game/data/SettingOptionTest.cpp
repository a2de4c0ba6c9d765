/*
 * Builds settings rows by hand in a test world and checks both directions of flow: from the stored
 * settings into a new row's toggle, images and knob, and from a flip of the toggle back into the
 * store, the report, the click and the knob's slide. The fixture points the row's two static hooks
 * at lambdas that append to one event list, so a test sees what was called and in which order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/save/SaveFiles.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/data/SettingMgr.h"
#include "game/data/SettingOption.h"
#include "tests/support/World.h"

namespace {

using engine::SaveFiles;

class SettingOptionTest : public numgrid_test::GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        SettingOption::ReportSwitch = [this](const std::string& key, bool on) {
            events.push_back(key + (on ? "=on" : "=off"));
        };
        SettingOption::PlayClick = [this] { events.push_back("click"); };
    }
    // The hooks are static and capture this fixture, so they are cleared here; a row made later
    // would otherwise write into a dead event list.
    void TearDown() override {
        SettingOption::ReportSwitch = nullptr;
        SettingOption::PlayClick = nullptr;
        GameWorld::TearDown();
    }

    // A row as its template makes it: references set before creation runs.
    SettingOption* MakeRow(const std::string& key) {
        auto& e = engine::Engine::Get();
        e.HoldCreation();
        engine::SceneObject* row = e.CreateObject("Row");
        auto* option = row->AddComponent<SettingOption>();
        option->key = key;
        option->tgl = row->AddComponent<engine::Toggle>();
        option->tglOnImg = e.CreateObject("On", row)->AddComponent<engine::Image>();
        option->tglOffImg = e.CreateObject("Off", row)->AddComponent<engine::Image>();
        option->SelectFlag = e.CreateObject("Knob", row);
        // The knob rests this far from the centre on either side: x = 40 when on, -40 when off.
        option->Distance = 40;
        e.ReleaseCreation();
        return option;
    }
    static float KnobX(const SettingOption* o) { return o->SelectFlag->rect().localPosition().x; }
    static void Wait(float seconds) { engine::Engine::Get().Tick(seconds); }

    std::vector<std::string> events;
};

TEST_F(SettingOptionTest, ARowShowsItsSettingWhenMade) {
    SettingMgr::Instance().ChangeValue("vibration", false);
    for (const auto& [key, value] : SettingMgr::kDefaults) {
        SettingOption* row = MakeRow(std::string(key));
        bool expected = key == "vibration" ? false : value;
        EXPECT_EQ(row->tgl->isOn(), expected) << key;
        EXPECT_EQ(KnobX(row), expected ? 40 : -40) << key;
        EXPECT_EQ(row->tglOnImg->color().a, expected ? 1 : 0) << key;
        EXPECT_EQ(row->tglOffImg->color().a, expected ? 0 : 1) << key;
    }
    // Filling in the toggle while a row is made must not count as a flip.
    EXPECT_TRUE(events.empty());
}

TEST_F(SettingOptionTest, APlayersFlipStoresReportsClicksAndSlidesTheKnob) {
    SettingOption* row = MakeRow("music");
    Wait(0);
    row->tgl->SetIsOn(true);  // what a tap does

    EXPECT_TRUE(SettingMgr::Instance().GetValue("music"));
    // Without the cache the next load has to read the file, so this shows that the flip reached
    // the disk.
    SaveFiles::ForgetCache();
    EXPECT_EQ(SaveFiles::LoadJson("Settings", "Setting.json").value()["music"], true);
    EXPECT_EQ(events, (std::vector<std::string>{"music=on", "click"}));
    EXPECT_EQ(row->tglOnImg->color().a, 1);

    // At 0.05 s the knob is between its ends and at 0.11 s it has arrived.
    Wait(0.05f);
    EXPECT_GT(KnobX(row), -40);
    EXPECT_LT(KnobX(row), 40);
    Wait(0.06f);
    EXPECT_EQ(KnobX(row), 40);
}

}  // namespace
