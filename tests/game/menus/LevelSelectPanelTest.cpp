// The level-select panel, opened directly (no flow of the game reaches it):
// it starts at page 0 with nothing saved, moves page by page, keeps the page
// in "Normal.json" (never in the legacy file), and takes a legacy page over
// once while the player's data moves from the legacy file.
#include <filesystem>
#include <fstream>

#include "engine/save/SaveFiles.h"
#include "engine/ui/PagedScrollSnap.h"
#include "game/data/DataMgr.h"
#include "game/menus/LevelDiamond.h"
#include "game/menus/LevelSelectPanel.h"
#include "game/menus/MenuLinks.h"
#include "tests/game/menus/MenuFixture.h"

namespace menus_test {
namespace {

using engine::SaveFiles;

// The cases open the panel by itself and follow its page through taps, the save file and restarts
// of the game. The page lives in two places, the panel's Page and the saved "Page" value, and most
// checks compare one with the other. Cases that need a certain saved state write it before the
// panel opens, because the panel takes its page over on opening.
class LevelSelectPanelTest : public MenuTest {
protected:
    LevelSelectPanel* Open() { return Show<LevelSelectPanel>("LevelSelectPanel", Layer::Bottom); }
    void Close() {
        Tap("bot/LevelSelectPanel/ExitBtn");
        driver_.Advance(0.4f);
    }
};

TEST_F(LevelSelectPanelTest, StartsAtTheFirstPageAndKeepsThePageItWasLeftAt) {
    StandIn("DeskTopUI");
    int homeTabs = 0;
    // Only the address matters: it identifies who made the connection.
    const char owner = 0;
    MenuLinks::Instance().HomeTabWanted.Connect(&owner, [&] { ++homeTabs; });
    DataMgr::Instance().StarCount(17);

    LevelSelectPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    ASSERT_GT(panel->Pages.size(), 3u);
    EXPECT_EQ(panel->Page, 0);
    EXPECT_EQ(TextOf("bot/LevelSelectPanel/Stars/TotalStar"), "17");
    EXPECT_EQ(panel->AllLevelDiamond.front()->ZTType.id, panel->Pages[0].Types.front().id);

    Tap("bot/LevelSelectPanel/Next");
    driver_.Advance(0.5f);
    Tap("bot/LevelSelectPanel/Next");
    driver_.Advance(0.5f);
    EXPECT_EQ(panel->Page, 2);
    EXPECT_EQ(panel->Scroll->PanelCount(), 4);  // pages 0 to 3 built
    DataMgr::Instance().StarCount(18);          // the total follows the record
    EXPECT_EQ(TextOf("bot/LevelSelectPanel/Stars/TotalStar"), "18");

    Close();
    EXPECT_EQ(homeTabs, 1);
    // Two taps on Next lead from page 0 to 2, and that is the page found saved once the panel is
    // closed.
    EXPECT_EQ(SaveFiles::Load<int>("Page", "Normal.json", -1), 2);
    EXPECT_FALSE(SaveFiles::FileExists("SaveFile.es3"));

    Restart();
    LevelSelectPanel* again = Open();
    EXPECT_EQ(again->Page, 2);
    // SelectedPanel counts among the built pages, not all pages: with page 1 built first, page 2
    // has index 1.
    EXPECT_EQ(again->Scroll->SelectedPanel(), 1);  // pages 1, 2, 3 built, 2 centred
}

TEST_F(LevelSelectPanelTest, ASavedPageBeyondTheLastIsHeldToIt) {
    SaveFiles::Save("Page", 99, "Normal.json");
    LevelSelectPanel* panel = Open();
    // Pages count from 0, so the last one is the size less one, and Next must not move past it
    // either.
    EXPECT_EQ(panel->Page, static_cast<int>(panel->Pages.size()) - 1);
    Tap("bot/LevelSelectPanel/Next");
    driver_.Advance(0.5f);
    EXPECT_EQ(panel->Page, static_cast<int>(panel->Pages.size()) - 1);
}

TEST_F(LevelSelectPanelTest, ALegacyPageMovesToTheSplitFileOnce) {
    // The game quits before the folder is emptied, so nothing saved on quitting is left behind.
    // The legacy file has to be there before Boot, which loads the player's data and moves the
    // page.
    engine::Engine::Get().SendQuit();
    DropGlobals();
    for (const auto& f : std::filesystem::directory_iterator(DataFolder()))
        std::filesystem::remove_all(f.path());
    std::ofstream(DataFolder() / "SaveFile.es3") << R"({"Page": 3, "coin": 5})";
    Boot();
    // Read before the panel opens, so the move is shown to be the work of start-up.
    EXPECT_EQ(SaveFiles::Load<int>("Page", "Normal.json", -1), 3);
    EXPECT_EQ(Open()->Page, 3);
}

TEST_F(LevelSelectPanelTest, CellsShowLocksAndStarsAndATapSavesThePageFirst) {
    LevelSelectPanel* panel = Open();
    levelDiamond::LevelDiamond* cell = panel->AllLevelDiamond.front().Get();
    ZTType type = cell->ZTType;
    // Two stars of three: the first is drawn lit and the third unlit.
    type.starCount = 2;
    cell->Show(type);
    EXPECT_EQ(cell->First->sprite(), cell->NotLockOnStar);
    EXPECT_EQ(cell->Third->sprite(), cell->NotLockOffStar);
    EXPECT_FALSE(cell->Lock->Object()->activeSelf());
    type.isLock = true;
    cell->Show(type);
    // The second star was earned, yet a locked cell draws it with the lock's sprite.
    EXPECT_EQ(cell->Second->sprite(), cell->LockStar);
    EXPECT_TRUE(cell->Lock->Object()->activeSelf());

    int started = -1;
    LevelSelectPanel::StartLevel = [&](const ZTType& t) {
        started = t.id;
        // Checked inside the hook, so the save must come before the start. The default of -1 tells
        // a saved page 0 from no save at all.
        EXPECT_EQ(SaveFiles::Load<int>("Page", "Normal.json", -1), 0);
    };
    // The cell is still shown locked here, and the tap is expected to reach StartLevel all the
    // same.
    ASSERT_TRUE(driver_.Tap(cell->Object())) << driver_.LastError();
    // The hook outlives this case but captures its locals by reference, so it has to be cleared
    // before they go.
    LevelSelectPanel::StartLevel = nullptr;
    EXPECT_EQ(started, type.id);
}

}  // namespace
}  // namespace menus_test
