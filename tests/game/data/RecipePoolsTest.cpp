// Drawing level recipes from the difficulty pools, returning won ones through
// the queues, the Endless stage cycle and the Relax and Master sequences.
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "game/base/GlobalObjects.h"
#include "game/data/DataMgr.h"
#include "game/data/RecipePools.h"
#include "tests/game/data/DataFixture.h"

namespace numgrid_test {
namespace {

using equalitys::Mode;

class RecipePoolsTest : public DataFixture {
protected:
    // The recipes of a fresh start, drawn first to last.
    RecipePools& Loaded() {
        // The restart comes first because it replaces the instances: a pick set on the old
        // RecipePools would be lost. A pick of 0 takes the front of a pool, which makes the drawn
        // ids predictable.
        Restart();
        RecipePools& recipes = RecipePools::Instance();
        recipes.RandomPick = [](int) { return 0; };
        return recipes;
    }
};

// A queue of 50 or more gives its oldest recipes to the end of the pool until 49 are left, and
// only then is one drawn. With 52 queued, 5000 to 5002 move over, the pool goes from 300 to 303
// and the draw leaves 302. With 49 queued nothing moves, and the draw leaves 299.
TEST_F(RecipePoolsTest, AFullQueueReturnsItsOldestRecipesBeforeADraw) {
    struct Case {
        int queued;
        size_t poolAfter, queueAfter;
        int drawnId;  // the draw takes the first recipe of the pool
    };
    for (const Case& c :
         {Case{49, 299, 49, 1000}, Case{50, 300, 49, 1000}, Case{52, 302, 49, 1000}}) {
        SCOPED_TRACE(c.queued);
        RecipePools& recipes = Loaded();
        recipes.DifficultTypesPool() = Recipes(1000, 300, Mode::Difficult);
        auto queued = Recipes(5000, c.queued, Mode::Difficult);
        recipes.DifficultTypesQueue().assign(queued.begin(), queued.end());
        ZTType drawn = recipes.GetPoolType(Mode::Difficult);
        EXPECT_EQ(drawn.id, c.drawnId);
        EXPECT_EQ(recipes.DifficultTypesPool().size(), c.poolAfter);
        EXPECT_EQ(recipes.DifficultTypesQueue().size(), c.queueAfter);
        if (c.queued >= 50) {
            // For 52 queued recipes this expects 5002 as the last one returned and 5003 as the
            // oldest still waiting, so both ends keep their order.
            EXPECT_EQ(recipes.DifficultTypesPool().back().id, 5000 + c.queued - 50);
            EXPECT_EQ(recipes.DifficultTypesQueue().front().id, 5000 + c.queued - 49);
        }
    }
}

// An empty pool is refilled in two steps. The queue goes back whole, however short it is, and only
// when that is empty too is the shipped table read again.
TEST_F(RecipePoolsTest, AnEmptyPoolTakesItsQueueBackThenItsShippedTable) {
    RecipePools& recipes = Loaded();
    recipes.OrdinaryTypesPool().clear();
    auto queued = Recipes(900, 3, Mode::Ordinary);
    recipes.OrdinaryTypesQueue().assign(queued.begin(), queued.end());
    EXPECT_EQ(recipes.GetPoolType(Mode::Ordinary).id, 900);
    EXPECT_EQ(Ids(recipes.OrdinaryTypesPool()), (std::vector<int>{901, 902}));
    EXPECT_TRUE(recipes.OrdinaryTypesQueue().empty());

    // The queue is empty since the draw above, so this time the five shipped recipes come in: 200
    // is drawn and four remain.
    recipes.OrdinaryTypesPool().clear();
    EXPECT_EQ(recipes.GetPoolType(Mode::Ordinary).id, 200);
    EXPECT_EQ(recipes.OrdinaryTypesPool().size(), 4u);

    // With no shipped table either, the draw gives the recipe no board starts from.
    fs::remove(base_ / "assets/Resources/TableJson/NewJson/ModeOrdinary.json");
    engine::AssetPaths::SetRoot(base_ / "assets");
    recipes.OrdinaryTypesPool().clear();
    engine::LogCapture log;
    ZTType none = recipes.GetPoolType(Mode::Ordinary);
    // A failed draw is reported through the returned recipe rather than by an exception, so
    // callers have to test it with IsValid().
    EXPECT_FALSE(RecipePools::IsValid(none));
    EXPECT_EQ(none.id, -1);
    EXPECT_TRUE(log.Contains("No Ordinary recipe to draw"));
}

TEST_F(RecipePoolsTest, WonRecipesQueueByTheirOwnDifficulty) {
    RecipePools& recipes = Loaded();
    ZTType relaxLevel = Recipes(77, 1, Mode::Difficult)[0];  // a Relax board of a Difficult recipe
    recipes.QueneInput(relaxLevel);
    // Mode 7 matches none of the four difficulties. Such a recipe, like the invalid one after it,
    // is ignored instead of landing in a queue where it does not belong.
    ZTType odd = Recipes(78, 1, static_cast<Mode>(7))[0];
    recipes.QueneInput(odd);
    recipes.QueneInput(RecipePools::Invalid());
    EXPECT_EQ(Ids({recipes.DifficultTypesQueue().begin(), recipes.DifficultTypesQueue().end()}),
              (std::vector<int>{77}));
    EXPECT_TRUE(recipes.SimpleTypesQueue().empty());
    EXPECT_TRUE(recipes.ExpertTypesQueue().empty());
}

TEST_F(RecipePoolsTest, EndlessStagesFollowTheDifficultyCycle) {
    // The sequence does not simply start over after stage 30: stage 9 is Ordinary but 39 is
    // Difficult, and 25 is Expert but 55 is Simple. A stage below 1 is treated as Simple.
    const std::pair<int, Mode> cases[] = {
        {-3, Mode::Simple},  {1, Mode::Simple},     {4, Mode::Simple},   {5, Mode::Ordinary},
        {6, Mode::Ordinary}, {7, Mode::Simple},     {9, Mode::Ordinary}, {15, Mode::Difficult},
        {25, Mode::Expert},  {30, Mode::Expert},    {31, Mode::Simple},  {39, Mode::Difficult},
        {55, Mode::Simple},  {1002, Mode::Ordinary}};
    RecipePools& recipes = Loaded();
    for (auto [stage, mode] : cases) {
        // The pool is set to three recipes for each case, so the two left afterwards prove that
        // the draw came from the pool of the expected mode.
        recipes.PoolOf(mode) = Recipes(static_cast<int>(mode) * 100, 3, mode);
        ZTType drawn = recipes.GetEndlessZTType(stage);
        EXPECT_EQ(drawn.mode, mode) << "stage " << stage;
        EXPECT_EQ(recipes.PoolOf(mode).size(), 2u) << "stage " << stage;
    }
}

// Past the end of the table the sequence returns to its start, but not by a plain remainder. With
// 100 Relax levels, index 127 gives 27 while 128 gives 0, not 28; with 40 Expert levels, index 42
// gives 0, not 2. Short tables must stay in bounds too: index 25 of 10 levels gives 5. A negative
// index counts as 0.
TEST_F(RecipePoolsTest, RelaxAndMasterSequencesWrapWithinTheirTables) {
    struct Case {
        RecipePools::ZTTypeLevel level;
        int tableSize, index, expected;
    };
    using L = RecipePools::ZTTypeLevel;
    const Case cases[] = {
        {L::Relax, 100, 0, 0},    {L::Relax, 100, 99, 99}, {L::Relax, 100, 100, 0},
        {L::Relax, 100, 127, 27}, {L::Relax, 100, 128, 0}, {L::Expert, 40, 40, 0},
        {L::Expert, 40, 41, 1},   {L::Expert, 40, 42, 0},  {L::Relax, 10, 20, 0},
        {L::Relax, 10, 25, 5},    {L::Expert, 1, 5, 0},    {L::Relax, 10, -4, 0},
    };
    RecipePools& recipes = Loaded();
    for (const Case& c : cases) {
        auto& table = c.level == L::Relax ? recipes.RelaxTypePool() : recipes.MasterTypePool();
        // The ids start at 0, so the id of a recipe is also its position in the table.
        table = Recipes(0, c.tableSize, Mode::Simple);
        DataMgr& data = DataMgr::Instance();
        (c.level == L::Relax ? data.RelaxIdx : data.ExpertIdx) = c.index;
        EXPECT_EQ(recipes.GetZTType(c.level).id, c.expected)
            << c.tableSize << " levels, index " << c.index;
        EXPECT_EQ(table.size(), static_cast<size_t>(c.tableSize));  // the level stays in its table
    }
    // An empty table has no position to wrap to, so it has to be handled before any index is
    // worked out.
    recipes.MasterTypePool().clear();
    engine::LogCapture log;
    EXPECT_EQ(recipes.GetZTType(L::Expert).id, -1);
    EXPECT_TRUE(log.Contains("The Master table is empty"));
}

TEST_F(RecipePoolsTest, MissingDamagedAndEscapingRecipesAreLeftOut) {
    fs::path tables = base_ / "assets/Resources/TableJson";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // recipes are read. The list is cut off on purpose.
    std::ofstream(tables / "RelaxTypes.json") << "{\"ztTypes\": [";
    fs::remove(tables / "ExpertTypes.json");
    std::ofstream(tables / "ModeGuide.json")
        << R"({"ztTypes": [{"id": 1, "name": "Board/Guide/Level-1"},
                           {"id": 2, "name": "../../outside"}, {"id": 3, "name": 12}]})";
    // Entries are judged one by one: the absolute path of recipe 9 is refused while recipe 10
    // stays, and the pool is not topped up from the shipped table because it still holds one.
    WriteUserFile("ZTType.json",
                  R"({"ModeSimple": [{"id": 9, "name": "/etc/passwd"}, {"id": 10, "name": "B/x"}],
                      "ModeExpert": "not a list"})");
    engine::LogCapture log;
    RecipePools& recipes = Loaded();
    EXPECT_TRUE(recipes.RelaxTypePool().empty());
    EXPECT_TRUE(recipes.MasterTypePool().empty());
    // The messages are looked for after both tables have been asked for, since tables are read on
    // demand and not at the start.
    EXPECT_TRUE(log.Contains("Recipe table TableJson/RelaxTypes is not a recipe table"));
    EXPECT_TRUE(log.Contains("Recipe table TableJson/ExpertTypes is missing"));
    EXPECT_EQ(Ids(recipes.GuideTypes()), (std::vector<int>{1}));
    EXPECT_EQ(Ids(recipes.SimpleTyesPool()), (std::vector<int>{10}));
    EXPECT_TRUE(recipes.ExpertTypesPool().empty());
    EXPECT_EQ(recipes.GetZTType(RecipePools::ZTTypeLevel::Relax).id, -1);
    EXPECT_EQ(recipes.GetPoolType(Mode::Expert).id, 400);  // an unreadable saved pool refills
}

TEST_F(RecipePoolsTest, AStartThatDrawsNothingLeavesThePlayersRecipesAsTheyWere) {
    // Only two keys are present, in a hand-made layout, so any rewrite of the file, even with the
    // same recipes, would change its text.
    const std::string text =
        R"({"ModeSimple": [{"id": 7, "name": "Board/a"}, {"id": 8, "name": "Board/b"}],
            "EqeueSimple": [{"id": 9, "name": "Board/c"}]})";
    WriteUserFile("ZTType.json", text);
    Restart();
    DataMgr::Instance().SaveData();
    RecipePools& recipes = RecipePools::Instance();
    // These flags are checked before any pool is accessed, because the accessors themselves cause
    // the reading.
    EXPECT_FALSE(recipes.PoolsRead());
    EXPECT_FALSE(recipes.TablesRead());
    std::ifstream in(folder_ / "ZTType.json", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);

    // The first draw reads the player's pools; the next save writes them.
    recipes.RandomPick = [](int) { return 0; };
    EXPECT_EQ(recipes.GetPoolType(Mode::Simple).id, 7);
    EXPECT_FALSE(recipes.TablesRead());
    DataMgr::Instance().SaveData();
    Json saved = ReadUserFile("ZTType.json");
    // Recipe 7 was drawn, so the saved pool holds just recipe 8.
    EXPECT_EQ(saved["ModeSimple"], Json::array({Json(recipes.SimpleTyesPool()[0])}));
    EXPECT_EQ(saved["EqeueSimple"][0]["id"], 9);
    EXPECT_EQ(saved["ModeOrdinary"].size(), 5u);  // its shipped table, read with the rest
}

TEST_F(RecipePoolsTest, PoolsAndQueuesSaveInOrder) {
    RecipePools& recipes = Loaded();
    recipes.GetPoolType(Mode::Simple);
    // Recipe 104 is queued here while its twin is still in the pool. The two are not matched
    // against each other, so it is saved in both places and the pool still ends with 104.
    recipes.QueneInput(Recipes(104, 1, Mode::Simple)[0]);
    recipes.QueneInput(Recipes(300, 1, Mode::Difficult)[0]);
    DataMgr::Instance().SaveData();
    Json saved = ReadUserFile("ZTType.json");
    EXPECT_EQ(saved["ModeSimple"].size(), 4u);
    EXPECT_EQ(saved["ModeSimple"][0]["id"], 101);
    EXPECT_EQ(saved["EqeueSimple"][0]["id"], 104);
    EXPECT_EQ(saved["EqeueDifficult"][0]["name"], "Board/ModeSelect/Difficult/Level-300");
    Restart();
    EXPECT_EQ(Ids(RecipePools::Instance().SimpleTyesPool()),
              (std::vector<int>{101, 102, 103, 104}));
    EXPECT_EQ(RecipePools::Instance().SimpleTypesQueue().size(), 1u);
    EXPECT_EQ(RecipePools::Instance().DifficultTypesQueue().size(), 1u);
}

// The shipped recipe tables, when the content is in place: each one parses and holds recipes.
TEST(ShippedRecipeTables, EveryTableParsesAndHoldsRecipes) {
    // This test runs without the fixture and looks at the real content folder, which may not be
    // filled; it is then skipped, not failed.
    if (!engine::AssetPaths::Resource("TableJson/RelaxTypes", ".json"))
        GTEST_SKIP() << "no shipped recipe tables in this tree yet";
    for (const char* table :
         {"TableJson/NewJson/ModeSimple", "TableJson/NewJson/ModeOrdinary",
          "TableJson/NewJson/ModeDifficult", "TableJson/NewJson/ModeExpert", "TableJson/ModeGuide",
          "TableJson/RelaxTypes", "TableJson/ExpertTypes", "TableJson/Relax", "TableJson/Expert"}) {
        engine::LogCapture log;
        EXPECT_FALSE(RecipePools::Instance().ReadTyep(table).empty()) << table;
        // The streamed text is evaluated only when the check fails, and then there is at least one
        // line, so front() is not called on an empty list.
        EXPECT_TRUE(log.Lines().empty()) << table << ": " << log.Lines().front().text;
    }
    // No fixture cleans up after this test, so the RecipePools instance it created is dropped
    // here, before it can reach another test.
    GlobalObjects::DropAll();
}

}  // namespace
}  // namespace numgrid_test
