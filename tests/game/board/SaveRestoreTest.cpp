// A board saved into its record and rebuilt from it on a fresh screen comes
// back exactly, at every stage of play: the model's state, the record itself,
// the timer and counters, and every cell and tile on screen where and as the
// model has it. A record that does not fit its layout is dropped, its place
// emptied on disk, and the screen is left as it was.
#include <gtest/gtest.h>

#include <functional>

#include "engine/save/SaveFiles.h"
#include "engine/ui/Text.h"
#include "game/board/model/LevelPaths.h"
#include "game/daily/DailyMgr.h"
#include "tests/game/board/BoardEndFixture.h"

namespace {

using boardmodel::PlayState;
using equalitys::GameMode;
using Json = nlohmann::json;

// Runs whole save and reload cycles through the live board screen: a test builds a board, plays it
// to some state, has desk_->SaveData() fill the record of that mode, then rebuilds with
// GenerateTable and compares. The records hang in the DataMgr and DailyMgr singletons and so
// outlast a screen, while desk_ belongs to the current screen and is fetched anew whenever that is
// replaced. PlayState is the reference throughout: the scene is checked against it, and its own
// saved form is compared before and after.
class SaveRestoreTest : public BoardEndTest {
protected:
    void SetUp() override {
        BoardEndTest::SetUp();
        // The calendar is set up before any daily stage plays, since a daily record hangs in the
        // entry of its day and Record() reaches through that entry without a null check.
        DailyMgr::Instance().DailyTaskDataInit(true);
        DailyMgr::Instance().nowGameDate = kDay;
    }

    // The record the board's way of play keeps.
    static std::shared_ptr<Save::GameData> Record(GameMode mode) {
        DataMgr& data = DataMgr::Instance();
        switch (mode) {
            case GameMode::Relax:
                return data.RelaxGameData;
            case GameMode::Master:
                return data.ExpertGameData;
            case GameMode::EndLess:
                return data.EndlessGameData;
            default:
                // Every mode not named above ends here, not just Daily, so a stage in a further
                // mode needs its own case first or it would be compared with the daily record.
                return DailyMgr::Instance().GetDailyData(kDay)->gameData;
        }
    }

    // A fresh in-game screen, as when the player comes back to the board.
    void ReopenScreen() {
        // The old screen gets a frame to go away before its successor is created, and desk_ is
        // then fetched again because the old pointer belonged to the destroyed screen. The last
        // step gives the new screen a first frame before a board is built on it.
        engine::Destroy(screen_);
        driver_->Step();
        screen_ = engine::Resources::Instantiate("UI/GameUI", canvas_->Find("bot"));
        desk_ = DeskMgr::TryGet();
        ASSERT_NE(desk_, nullptr);
        driver_->Step();
    }

    // Every cell and tile shows what the model says, where it says.
    void ExpectSceneFollowsModel() {
        const PlayState& play = *desk_->Play();
        // The count comes first because the loops below walk the lists of the scene: a tile
        // missing there would simply not be visited.
        ASSERT_EQ(desk_->DigitalAreList.size(), static_cast<size_t>(play.TileCount()));
        for (Diamond* cell : desk_->Diamonds) {
            SCOPED_TRACE("cell " + std::to_string(cell->id));
            EXPECT_EQ(cell->background(), play.Color(cell->id));
            if (play.IsOpenBlank(cell->id)) {
                EXPECT_EQ(cell->text->text(), "");
                const int tile = play.TileIn(cell->id);
                auto it = desk_->WaitForAddList.find(cell);
                // WaitForAddList holds an entry for each open blank, with a null tile while it is
                // empty; the model says the same with -1, so null is mapped to -1 before
                // comparing.
                ASSERT_NE(it, desk_->WaitForAddList.end());
                EXPECT_EQ(it->second ? it->second->id : -1, tile);
            } else if (play.IsHinted(cell->id)) {
                // A hint closes its blank: the cell now shows the number itself and must have left
                // WaitForAddList, or a tile could still be matched to it.
                EXPECT_EQ(cell->text->text(), std::to_string(play.CellNumber(cell->id)));
                EXPECT_FALSE(desk_->WaitForAddList.contains(cell));
            }
        }
        for (Diamond* tile : desk_->DigitalAreList) {
            SCOPED_TRACE("tile " + std::to_string(tile->id));
            // One value tells three states apart: kHidden, a cell id from 0 up for a placed tile,
            // or another negative value for a tile at its home. kHidden is therefore ruled out
            // before the sign is looked at.
            const int at = play.TileCell(tile->id);
            EXPECT_EQ(tile->Object()->activeSelf(), at != boardmodel::kHidden);
            EXPECT_EQ(tile->background(), play.Color(tile->id));
            EXPECT_EQ(tile->text->text(), std::to_string(play.TileNumber(tile->id)));
            EXPECT_EQ(tile->Object()->rect().localScale().x, 1);
            if (at == boardmodel::kHidden) continue;
            const engine::Vec3 pos = tile->Object()->rect().localPosition();
            if (at >= 0) {
                // Local positions mean something only relative to their parent, so parent and
                // position are checked together: a tile left under the drag parent fails here even
                // if its coordinates happen to agree.
                EXPECT_EQ(tile->Object()->Parent(), desk_->PlayAre);
                EXPECT_EQ(pos, desk_->DiamondById(at)->Object()->rect().localPosition());
            } else {
                EXPECT_EQ(tile->Object()->Parent(), desk_->DigAre);
                EXPECT_EQ(pos.x, play.HomeOf(tile->id).x);
                EXPECT_EQ(pos.y, play.HomeOf(tile->id).y);
            }
        }
        // Only the tile of each move is compared, but in order, so the screen has to undo in the
        // same sequence as the model.
        std::vector<int> undo;
        for (Diamond* tile : desk_->UndoStack) undo.push_back(tile->id);
        std::vector<int> expected;
        for (const boardmodel::Move& m : play.UndoList()) expected.push_back(m.tile);
        EXPECT_EQ(undo, expected);
    }

    // Two tiles of different numbers, for wrong placements.
    std::pair<size_t, size_t> TwoDifferent() const {
        // Pairs tile 0 with the first tile that shows another number. The board must have at least
        // two different numbers, as the search has no end check. The stages use the indices for
        // the blanks in reback as well.
        const auto& tiles = desk_->DigitalAreList;
        size_t other = 1;
        while (tiles[other]->text->text() == tiles[0]->text->text()) ++other;
        return {0, other};
    }

    // SetUp and Record() share this one day; if they differed, a daily stage would save under one
    // date and be looked up under another.
    static constexpr engine::LocalDateTime kDay{2026, 3, 14, 0, 0, 0};
};

TEST_F(SaveRestoreTest, EveryStageOfABoardComesBackExactly) {
    struct Stage {
        const char* name;
        GameMode mode;
        // Runs after Build. The lambdas capture this rather than desk_, because ReopenScreen()
        // replaces desk_ before each stage.
        std::function<void()> play;
    };
    auto half = [this] {
        // The division rounds down, so 5 blanks get 2 tiles and at least one blank stays open: the
        // board is never finished by this step.
        for (size_t b = 0; b < desk_->reback.size() / 2; ++b) Put(b);
    };
    const Stage stages[] = {
        {"empty", GameMode::Relax, [] {}},
        {"half placed", GameMode::Master, half},
        {"two placed, one undone", GameMode::Relax,
         [this] {
             Put(0);
             Put(1);
             desk_->Play()->Undo();
             desk_->Sort();
         }},
        {"mid-hint", GameMode::Relax,
         [this, half] {
             half();
             // A fixed seed makes the planned hint the same in every run.
             boardmodel::LevelRandom random(7);
             PlayState& play = *desk_->Play();
             auto plan = play.PlanHint(std::nullopt, random);
             ASSERT_TRUE(plan);
             play.ApplyHint(*plan);
             desk_->Sort();
             // The hinted tile is still on its way.
             desk_->DiamondById(plan->tile)->MoveLocal({0, 0, 0}, 1);
         }},
        {"mid-drag", GameMode::Relax,
         [this, half] {
             half();
             Diamond* lifted = desk_->DigitalAreList[0];
             InteractionMgr& input = InteractionMgr::Instance();
             // The drag is set up by hand, without pointer events: the tile hangs under DragParent
             // at a place that is neither a cell nor its home. The rebuilt board must put it where
             // the model has it, not where it was floating.
             input.IsDrag = true;
             input.DragDiamond = lifted;
             lifted->Object()->SetParent(desk_->DragParent, true);
             lifted->Object()->rect().SetLocalPosition({33, -120, 0});
         }},
        {"after a wrong placement", GameMode::Daily,
         [this] {
             // A Daily board counts a wrong tile as soon as it is placed, so one placement is
             // enough for a count of 1. Endless, in the next stage, judges only at the commit.
             auto [a, b] = TwoDifferent();
             Put(b, static_cast<int>(a));
             ASSERT_EQ(desk_->WrongCount(), 1);
         }},
        {"Endless with a heart lost", GameMode::EndLess,
         [this] {
             auto [a, b] = TwoDifferent();
             // Swapping two different numbers makes the board wrong, and the remaining blanks are
             // filled because a commit with an open blank is not judged. The one failed commit
             // takes the hearts from 3 to 2.
             Put(a, static_cast<int>(b));
             Put(b, static_cast<int>(a));
             for (size_t i = 0; i < desk_->reback.size(); ++i)
                 if (i != a && i != b) Put(i);
             desk_->CheckAllIE();
             driver_->Advance(20);
             ASSERT_EQ(desk_->HeartsCount(), 2);
         }},
        {"daily, half placed", GameMode::Daily, half},
    };
    for (const Stage& stage : stages) {
        SCOPED_TRACE(stage.name);
        ReopenScreen();
        if (stage.mode == GameMode::EndLess) desk_->HeartsCount(3);
        ASSERT_TRUE(Build(Pool("Ordinary", 3), stage.mode));
        stage.play();
        // Far shorter than the one-second move of the hinted tile, so that stage is saved while
        // the tile is still travelling.
        driver_->Advance(0.05f);
        // Set after the last frame before the save, so no play time can be added to it.
        GameInfoMgr::Instance().Timer(75.5f);
        const boardmodel::BoardSave before = desk_->Play()->Save();
        const int hearts = desk_->Play()->Hearts(), wrong = desk_->Play()->WrongCount();
        desk_->SaveData();
        std::shared_ptr<Save::GameData> saved = Record(stage.mode);
        ASSERT_TRUE(saved);
        // The rebuild below reads this JSON instead of the live record, so anything the written
        // form does not carry is missed there.
        const Json written = Save::GameDataToJson(saved);

        ReopenScreen();
        // GameInfoMgr outlives the screen and would still hold 75.5; with 3 in its place, the
        // later check passes only if the load restores the timer.
        GameInfoMgr::Instance().Timer(3);
        auto read = Save::GameDataFromJson(written, "test");
        ASSERT_TRUE(read);
        ASSERT_TRUE(desk_->GenerateTable(*read, stage.mode));
        EXPECT_EQ(desk_->GameMode, stage.mode);
        EXPECT_EQ(desk_->Play()->Save().SaveWaitforAdd, before.SaveWaitforAdd);
        EXPECT_EQ(desk_->Play()->Save().AllDiamondSprites, before.AllDiamondSprites);
        EXPECT_EQ(desk_->Play()->Save().SaveUndo, before.SaveUndo);
        EXPECT_EQ(desk_->Play()->Hearts(), hearts);
        EXPECT_EQ(desk_->HeartsCount(), hearts);
        EXPECT_EQ(desk_->Play()->WrongCount(), wrong);
        EXPECT_EQ(desk_->WrongCount(), wrong);
        EXPECT_FLOAT_EQ(GameInfoMgr::Instance().Timer(), 75.5f);
        EXPECT_TRUE(desk_->IsPlaying);
        EXPECT_FALSE(desk_->IsCreate);
        ExpectSceneFollowsModel();
        // Saved again at once, the record is the same record.
        desk_->SaveData();
        // Comparing the whole record also covers fields not checked one by one above. No frame
        // runs between load and save, so the timer is equal too.
        EXPECT_EQ(Save::GameDataToJson(Record(stage.mode)), written);
    }
}

TEST_F(SaveRestoreTest, QuittingSavesTheOpenBoardAndTheNextStartContinuesIt) {
    ASSERT_TRUE(Build(Pool("Simple", 5), GameMode::Relax));
    Put(0);
    Put(1);
    DataMgr::Instance().isInitialized = true;  // the full save runs only after the start-up load
    DataMgr::Instance().SaveData();
    const boardmodel::BoardSave before = desk_->Play()->Save();

    // With the singletons dropped, the record found below can only be what OtherScload() read back
    // from the full save. The earlier state survives because it was copied into a local.
    DropGlobals();
    DataMgr::Instance().OtherScload();
    OpenScreen();
    std::shared_ptr<Save::GameData> saved = DataMgr::Instance().RelaxGameData;
    ASSERT_TRUE(saved);
    ASSERT_TRUE(desk_->GenerateTable(*saved, GameMode::Relax));
    EXPECT_EQ(desk_->Play()->Save().SaveWaitforAdd, before.SaveWaitforAdd);
    ExpectSceneFollowsModel();
}

TEST_F(SaveRestoreTest, ARecordThatDoesNotFitItsLayoutIsDroppedAndTheScreenIsLeftAlone) {
    ASSERT_TRUE(Build(Pool("Ordinary", 3), GameMode::Relax));
    Put(0);
    desk_->SaveData();
    const Json good = Save::GameDataToJson(DataMgr::Instance().RelaxGameData);
    const int tiles = static_cast<int>(desk_->DigitalAreList.size());
    // Tile ids continue after the cell ids: with 40 cells and 12 tiles, the tiles run from 40 to
    // 51, and firstTile + tiles - 1 names the last one.
    const int firstTile = static_cast<int>(desk_->Diamonds.size());

    struct Damage {
        const char* what;
        std::function<void(Json&)> apply;
    };
    const Damage damages[] = {
        {"a tile beyond the pool", [&](Json& j) { j["SaveWaitforAdd"][0]["value"] = 99999; }},
        {"a cell that is no blank", [&](Json& j) { j["SaveReback"][0]["key"] = 1; }},
        {"an equation too few",
         [](Json& j) {
             // Both lists lose their first entry, so the record is short of a whole equation
             // rather than at odds with itself.
             j["EqusResult"].erase(0);
             j["EquNumbersDic"].erase(0);
         }},
        {"a number changed", [](Json& j) { j["EquNumbersDic"][0]["first"] = 9999; }},
        {"a fixed cell showing another number",
         [](Json& j) {
             for (Json& e : j["AllDiamonds"])
                 if (e["value"].get<int>() > 0) {
                     // A 7 becomes 8, still a plausible number, so only a comparison with the
                     // layout can tell that it is wrong.
                     e["value"] = e["value"].get<int>() + 1;
                     break;
                 }
         }},
        {"a tile too few shown", [](Json& j) { j["DigitalAreListActive"].erase(0); }},
        {"a tile without a home",
         [&](Json& j) {
             for (size_t i = 0; i < j["SaveStartPos"].size(); ++i)
                 if (j["SaveStartPos"][i]["key"] == firstTile + tiles - 1) {
                     // The entry is found by its key, since its place in the array is not assumed;
                     // the loop stops at once because erasing shifts the indices behind it.
                     j["SaveStartPos"].erase(i);
                     break;
                 }
         }},
        {"another board's layout",
         [](Json& j) { j["ZTtype"]["name"] = "Board/ModeSelect/Ordinary/Level-4"; }},
        {"a missing layout",
         [](Json& j) { j["ZTtype"]["name"] = "Board/ModeSelect/Ordinary/Level-0"; }},
        {"a layout outside the resources", [](Json& j) { j["ZTtype"]["name"] = "../Normal"; }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        Json damaged = good;
        d.apply(damaged);
        Save::GameData record;
        Save::from_json(damaged, record);
        DataMgr::Instance().RelaxGameData = std::make_shared<Save::GameData>(record);
        const boardmodel::BoardSave shown = desk_->Play()->Save();
        // The record passed in is the very one DataMgr holds, and the refusal clears that pointer,
        // so nothing may use the record after this call.
        EXPECT_FALSE(desk_->GenerateTable(*DataMgr::Instance().RelaxGameData, GameMode::Relax));
        EXPECT_EQ(DataMgr::Instance().RelaxGameData, nullptr);
        auto onDisk = engine::SaveFiles::LoadJson("RelaxGameData", DataMgr::kGameDataFile);
        // The entry itself must still be readable, with JSON null as its content; a missing entry
        // would fail here.
        ASSERT_TRUE(onDisk);
        EXPECT_TRUE(onDisk->is_null());
        // The board on screen is the one that was there.
        EXPECT_EQ(desk_->Play()->Save().SaveWaitforAdd, shown.SaveWaitforAdd);
        EXPECT_EQ(desk_->DigitalAreList.size(), static_cast<size_t>(tiles));
        EXPECT_TRUE(desk_->IsPlaying);
    }
}

TEST_F(SaveRestoreTest, AWonEndlessStageIsRefusedButKeptAndADailyRecordWithoutAPathFindsItsLayout) {
    auto won = std::make_shared<Save::GameData>();
    won->GameMode = GameMode::EndLess;
    won->AlreadyWin = true;
    won->ZTtype = Pool("Simple", 12);
    DataMgr::Instance().EndlessGameData = won;
    EXPECT_FALSE(desk_->GenerateTable(*won, GameMode::EndLess));
    // The same pointer must remain: unlike a damaged record, a won stage is refused without being
    // dropped.
    EXPECT_EQ(DataMgr::Instance().EndlessGameData, won);

    ASSERT_TRUE(Build(Pool("Simple", 12), GameMode::Daily));
    desk_->SaveData();
    // A copy is stripped of its path, so the record in the calendar stays whole. The layout then
    // has to be worked out from the rest of the record.
    auto daily = std::make_shared<Save::GameData>(*Record(GameMode::Daily));
    daily->Path.clear();
    ReopenScreen();
    ASSERT_TRUE(desk_->GenerateTable(*daily, GameMode::Daily));
    EXPECT_EQ(desk_->Path, boardmodel::ModeSelectLayoutPath(equalitys::Mode::Simple, 12));
}

TEST_F(SaveRestoreTest, WonAndNeverSavedBoardsKeepNoRecord) {
    ASSERT_TRUE(Build(Pool("Simple", 1), GameMode::Relax));
    Solve();
    desk_->SaveData();
    EXPECT_EQ(DataMgr::Instance().RelaxGameData, nullptr);
    // Cleared first, so that the null expected below shows this save wrote nothing.
    DataMgr::Instance().ModeSelectGameData = nullptr;
    ASSERT_TRUE(Build(Pool("Simple", 1), GameMode::ModeSelect));
    Put(0);
    desk_->SaveData();
    EXPECT_EQ(DataMgr::Instance().ModeSelectGameData, nullptr);
    ASSERT_TRUE(Build(Guide(1), GameMode::Novice));
    desk_->SaveData();
    EXPECT_EQ(DataMgr::Instance().RelaxGameData, nullptr);
}

}  // namespace
