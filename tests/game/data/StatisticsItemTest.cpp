// A statistics row shows its statistic as a count, a rate or a time, and
// follows the theme through "UpdateTheme".
#include "game/data/StatisticsItem.h"

#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/ui/Text.h"
#include "game/base/EventsManager.h"
#include "game/boot/GameComponents.h"
#include "game/data/StatisticsMgr.h"
#include "tests/game/data/DataFixture.h"

namespace numgrid_test {
namespace {

using equalitys::GameMode;
using equalitys::Mode;

class StatisticsItemTest : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        // Row builds from JSON, where component types are given as strings, so they have to be
        // registered before a test instantiates one.
        RegisterGameComponents();
        Restart();
    }
    // A row of the tab as its template makes it.
    static StatisticsItem* Row(const std::string& fields) {
        // The fields are pasted into the component's JSON as they stand, so a case can give a mode
        // by name or by number and leave out whatever should keep its default. "title" and "value"
        // name the two child objects that hold the texts.
        nlohmann::json tree = nlohmann::json::parse(R"({"name": "Row", "children": [
            {"name": "Title", "components": [{"type": "Text"}]},
            {"name": "Value", "components": [{"type": "Text"}]}],
          "components": [{"type": "StatisticsItem", "title": "Title", "value": "Value", )" +
                                                    fields + "}]}");
        engine::SceneObject* row = engine::Template::Instantiate(tree);
        engine::Engine::Get().Tick(1.0f / 60);
        return row ? row->GetComponent<StatisticsItem>() : nullptr;
    }
    // Calls SetValue first, so the text comes from the statistics as they are now and not from
    // when the row was made.
    static std::string Shown(StatisticsItem* row) {
        row->SetValue();
        return row->value.Get()->text();
    }
};

TEST_F(StatisticsItemTest, RowsShowCountsRatesAndTimes) {
    // The expected texts follow from these numbers: 2 wins in 3 games are 66.7, cut to 66%; 6
    // right of 8 answers are 75%; 75.4 s loses its fraction and becomes 01:15.
    StatisticsMgr& stats = StatisticsMgr::Instance();
    stats.SetValue("TotalGame", GameMode::ModeSelect, Mode::Ordinary, 3);
    stats.SetValue("TotalWin", GameMode::ModeSelect, Mode::Ordinary, 2);
    stats.SetValue("FastTime", GameMode::ModeSelect, Mode::Ordinary, 75.4f);
    stats.SetValue("TotalAnswer", GameMode::EndLess, Mode::Simple, 8);
    stats.SetValue("TotalRight", GameMode::EndLess, Mode::Simple, 6);
    struct Case {
        const char* fields;
        const char* shown;
    };
    // Numbers and names must reach the same table: 1 and 1 find what was stored under ModeSelect
    // and Ordinary. Mode 0 has no time yet and shows dashes. Daily has no games, so its rate is 0%
    // and not a division by zero.
    for (const Case& c : {
             Case{R"("GameMode": "ModeSelect", "mode": "Ordinary", "key": "TotalWin")", "2"},
             Case{R"("GameMode": 1, "mode": 1, "key": "WinRate", "isWinRate": true)", "66%"},
             Case{R"("GameMode": 1, "mode": 1, "key": "FastTime", "isTime": true)", "01:15"},
             Case{R"("GameMode": 1, "mode": 0, "key": "FastTime", "isTime": true)", "--:--"},
             Case{R"("GameMode": "EndLess", "key": "TotalRight", "isRightRate": true)", "75%"},
             Case{R"("GameMode": "Daily", "key": "TotalWin", "isWinRate": true)", "0%"},
         }) {
        StatisticsItem* row = Row(c.fields);
        ASSERT_NE(row, nullptr) << c.fields;
        EXPECT_EQ(Shown(row), c.shown) << c.fields;
    }
}

TEST_F(StatisticsItemTest, TheTextsFollowTheThemeOfThePlayerRecord) {
    const engine::Color grey{50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1};
    StatisticsItem* row = Row(R"("key": "TotalGame")");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->title.Get()->color(), grey);
    DataMgr::Instance().isBlackTheme = true;
    // The argument is not what counts: the record's theme is.
    EventsManager::Instance().EventTrigger("UpdateTheme", false);
    // Both texts change through the event alone; no new row is built and SetValue is not called.
    EXPECT_EQ(row->title.Get()->color(), engine::Color::White());
    EXPECT_EQ(row->value.Get()->color(), engine::Color::White());
}

}  // namespace
}  // namespace numgrid_test
