// Loads every recipe table and every board the game ships and checks what the
// game relies on: the formats, the recipe counts, whole numbers from 1 up, a
// board that fits the screen, one solution only, and difficulty that rises.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>

#include "engine/core/AssetPaths.h"
#include "game/board/model/BoardFit.h"
#include "game/board/model/BoardGrid.h"
#include "game/board/model/LevelPaths.h"
#include "game/board/model/Solver.h"
#include "game/data/model/ZTType.h"

namespace {

using boardmodel::BoardGrid;
using boardmodel::SolveGrade;
using boardmodel::SolveReport;
using equalitys::Mode;

// One shipped board with its recipe and what the solver made of it.
struct Level {
    ZTType recipe;
    // Resource path of the layout. Guide recipes hold only the part after "Board/Guide/", the
    // others hold the whole path.
    std::string path;
    // Nothing when the layout is missing or not valid JSON.
    std::optional<Diamonds::DataList> layout;
    // The board and the report keep their default values when there is no layout, so check the
    // layout before relying on them.
    BoardGrid board;
    SolveReport report;
};

// What one table must satisfy. Counts and difficulties are inclusive at both ends, so equal limits
// such as 300 and 300 demand an exact number.
struct TableRule {
    const char* resource;
    size_t minCount;
    size_t maxCount;
    Mode lowest;
    Mode highest;
    // Guide tables have their own board folder, and are exempt from the naming rule and from the
    // check on shared ids.
    bool guide;
};

const TableRule kTables[] = {
    {"TableJson/NewJson/ModeSimple", 300, 300, Mode::Simple, Mode::Simple, false},
    {"TableJson/NewJson/ModeOrdinary", 300, 300, Mode::Ordinary, Mode::Ordinary, false},
    {"TableJson/NewJson/ModeDifficult", 300, 300, Mode::Difficult, Mode::Difficult, false},
    {"TableJson/NewJson/ModeExpert", 300, 300, Mode::Expert, Mode::Expert, false},
    {"TableJson/RelaxTypes", 200, 2000, Mode::Simple, Mode::Difficult, false},
    {"TableJson/Relax", 200, 2000, Mode::Simple, Mode::Difficult, false},
    {"TableJson/ExpertTypes", 100, 2000, Mode::Difficult, Mode::Expert, false},
    {"TableJson/Expert", 100, 2000, Mode::Difficult, Mode::Expert, false},
    {"TableJson/ModeGuide", 1, 20, Mode::Simple, Mode::Simple, true},
};

// Two play areas (width, height) the board must fit: a tall phone and a squat screen.
const std::pair<float, float> kPlayAreas[] = {{1040, 977}, {1000, 900}};
// Smallest cell side accepted, in the same units as the play areas above.
constexpr float kMinCellSide = 80;

// Loads and solves all boards once for the whole suite, because solving them again for each test
// would repeat the costliest step. The tests only read the shared result through Table.
class ShippedContentTest : public ::testing::Test {
protected:
    // Unreadable tables and layouts are passed over without a failure here; the first test reads
    // the tables again and reports them.
    static void SetUpTestSuite() {
        tables_ = new std::map<std::string, std::vector<Level>>();
        for (const auto& rule : kTables) {
            // The entry is created before anything can fail, so a table that cannot be read still
            // has an empty list.
            auto& levels = (*tables_)[rule.resource];
            auto text = engine::AssetPaths::ReadResourceText(rule.resource);
            if (!text) continue;
            auto list = ZTType::ParseList(*text);
            if (!list) continue;
            for (const auto& recipe : list->ztTypes) {
                // The values are given by position and must follow the order of Level's fields:
                // recipe, path, layout, board, report.
                Level level{
                    recipe, rule.guide ? "Board/Guide/" + recipe.name : recipe.name, {}, {}, {}};
                if (auto layoutText = engine::AssetPaths::ReadResourceText(level.path))
                    level.layout = Diamonds::DataList::Parse(*layoutText);
                if (level.layout) {
                    level.board = BoardGrid::FromLayout(*level.layout);
                    level.report = boardmodel::Solver(level.board).Solve(2);
                }
                levels.push_back(std::move(level));
            }
        }
    }
    // The pointer is reset so that nothing holds the freed map and a repeated run of the suite
    // starts afresh.
    static void TearDownTestSuite() {
        delete tables_;
        tables_ = nullptr;
    }

    // A name that is not in kTables yields a newly added empty list rather than an error, so loops
    // over it run zero times.
    static const std::vector<Level>& Table(const std::string& resource) {
        return (*tables_)[resource];
    }

    static std::map<std::string, std::vector<Level>>* tables_;
};

std::map<std::string, std::vector<Level>>* ShippedContentTest::tables_ = nullptr;

TEST_F(ShippedContentTest, EveryRecipeNamesASoundBoardThatMatchesIt) {
    for (const auto& rule : kTables) {
        SCOPED_TRACE(rule.resource);
        // Setup skips bad tables quietly, so reading and parsing are repeated here to tell a
        // missing table from one that cannot be parsed.
        ASSERT_TRUE(engine::AssetPaths::ReadResourceText(rule.resource)) << "missing table";
        ASSERT_TRUE(ZTType::ParseList(*engine::AssetPaths::ReadResourceText(rule.resource)));
        const auto& levels = Table(rule.resource);
        EXPECT_GE(levels.size(), rule.minCount);
        EXPECT_LE(levels.size(), rule.maxCount);
        // The set is new for each table: ids must be unique within a table, but may return in
        // another.
        std::set<int> ids;
        for (const auto& level : levels) {
            const ZTType& r = level.recipe;
            SCOPED_TRACE("recipe " + std::to_string(r.id) + " " + r.name);
            EXPECT_TRUE(ids.insert(r.id).second) << "id used twice";
            EXPECT_TRUE(engine::AssetPaths::IsSafe(r.name));
            EXPECT_TRUE(engine::AssetPaths::IsSafe(level.path));
            EXPECT_GE(r.mode, rule.lowest);
            EXPECT_LE(r.mode, rule.highest);
            if (!rule.guide) {
                // A saved board finds its layout again from the difficulty and the id.
                EXPECT_EQ(r.name, boardmodel::ModeSelectLayoutPath(r.mode, r.id));
            }
            // This has to be an assertion that ends the test, since the layout is dereferenced
            // next. A failure therefore also leaves the remaining recipes and tables unchecked.
            ASSERT_TRUE(level.layout) << "layout missing or not valid JSON";
            const Diamonds::DataList& layout = *level.layout;
            EXPECT_EQ(layout.mode, static_cast<int>(r.mode));

            const BoardGrid& board = level.board;
            const auto problems = board.Problems();
            // The message is evaluated only when the expectation fails, and then the list has an
            // entry, so front() is not called on an empty list.
            EXPECT_TRUE(problems.empty()) << problems.front();

            // Indexed by the operator's enum value: 0 is compared with addCount, 1 with plusCount,
            // 2 with multiplyCount and 3 with divideCount.
            int ops[4] = {0, 0, 0, 0};
            int sevens = 0;
            for (const auto& e : board.Equations()) {
                ++ops[static_cast<int>(e.opeFirst)];
                // Such an equation has a second operator, so 10 equations with 2 of this kind give
                // 12 operators in total.
                if (e.isSeven) {
                    ++ops[static_cast<int>(e.opeSecond)];
                    ++sevens;
                }
            }
            EXPECT_EQ(r.addCount, ops[0]);
            EXPECT_EQ(r.plusCount, ops[1]);
            EXPECT_EQ(r.multiplyCount, ops[2]);
            EXPECT_EQ(r.divideCount, ops[3]);
            EXPECT_EQ(r.sevenCount, sevens);
            EXPECT_EQ(r.equalityCount, static_cast<int>(board.Equations().size()));
            EXPECT_EQ(r.blandCount, static_cast<int>(board.Blanks().size()));
            EXPECT_LE(r.blandCount, boardmodel::kMaxBlanks);
            EXPECT_EQ(layout.DigAres, board.Tiles());

            // The grid centre the game takes from TableSize is the board's middle cell.
            const auto span = board.Span();
            // The order is y first, then x. In this grid span.y runs across the screen's width and
            // span.x down its height, as the extent checks below show, so a span of x = 11 and y =
            // 9 must be stored as {9, 11}.
            EXPECT_EQ(layout.TableSize, (boardmodel::GridPos{span.y, span.x}));
            // Only an odd side has a middle cell: 9 cells leave four on either side of the centre,
            // 8 leave no centre at all.
            EXPECT_EQ(span.x % 2, 1);
            EXPECT_EQ(span.y % 2, 1);
            for (const auto& cell : board.Cells()) {
                EXPECT_GE(cell.pos.x, 0);
                EXPECT_GE(cell.pos.y, 0);
            }
            EXPECT_LE(span.x, boardmodel::kMaxGridSide);
            EXPECT_LE(span.y, boardmodel::kMaxGridSide);
            for (const auto& [width, height] : kPlayAreas) {
                // The computed side is tested from both directions: large enough to reach the
                // minimum, yet small enough that the whole board stays inside the play area.
                const float side =
                    boardmodel::PlayAreDiamondSize(span.y, span.x, width, height, 1080, 1920);
                EXPECT_GE(side, kMinCellSide);
                EXPECT_LE(boardmodel::BoardExtent(span.y, side), width);
                EXPECT_LE(boardmodel::BoardExtent(span.x, side), height);
            }

            EXPECT_FALSE(level.report.tooLarge);
            EXPECT_EQ(level.report.solutions, 1) << "the board must have exactly one solution";
            // With the DigAres check above, this ties three things together: the layout's tiles,
            // the board's tiles and the solver's answer.
            EXPECT_EQ(level.report.solution, board.Tiles());
        }
    }
}

TEST_F(ShippedContentTest, RecipesThatShareAnIdShareTheirBoard) {
    // Won Relax and Master recipes join their difficulty's pool, so an id
    // must mean one board within a difficulty, whichever table it came from.
    std::map<std::pair<Mode, int>, std::string> names;
    for (const auto& rule : kTables) {
        // Guide boards are Simple too but lie in another folder, so their ids would clash with
        // those of the Simple pool.
        if (rule.guide) continue;
        for (const auto& level : Table(rule.resource)) {
            // The first recipe seen with a given difficulty and id sets the name, because emplace
            // leaves an existing entry alone. Later ones are compared with it, so Simple 12 in a
            // Relax table must name the same board as Simple 12 in ModeSimple.
            auto [it, added] =
                names.emplace(std::pair{level.recipe.mode, level.recipe.id}, level.recipe.name);
            EXPECT_EQ(it->second, level.recipe.name) << rule.resource << " " << level.recipe.id;
        }
    }
}

struct PoolStats {
    // Sums while the levels are read, then averages per level. Effort adds elimination rounds and
    // guesses; highOpes is the share of multiplications and divisions among a board's operators.
    double blanks = 0, equations = 0, sevens = 0, effort = 0, area = 0, highOpes = 0;
    // Stays a total, so it can be compared with the number of levels.
    int direct = 0;
    // Equations with one blank, which their own fixed numbers give away.
    int givenAway = 0;
};

PoolStats StatsOf(const std::vector<Level>& levels) {
    PoolStats s;
    for (const auto& l : levels) {
        s.blanks += l.recipe.blandCount;
        s.equations += l.recipe.equalityCount;
        s.sevens += l.recipe.sevenCount;
        s.effort += l.report.eliminationRounds + l.report.guesses;
        s.direct += l.report.grade == SolveGrade::Direct;
        const auto span = l.board.Span();
        s.area += span.x * span.y;
        const int opes =
            l.recipe.addCount + l.recipe.plusCount + l.recipe.multiplyCount + l.recipe.divideCount;
        // A board with counts 2, 1, 3 and 4 gives 7 / 10 = 0.7. The share is taken per board, so
        // large boards weigh no more than small ones, and the lower limit of 1 avoids dividing by
        // zero.
        s.highOpes +=
            static_cast<double>(l.recipe.multiplyCount + l.recipe.divideCount) / std::max(opes, 1);
        for (const auto& e : l.board.Equations()) {
            int open = 0;
            // Counts the blank cells among the equation's numbers. With exactly one, the other
            // numbers settle it without help from crossing equations.
            for (int k = 0; k < e.NumberCount(); ++k)
                open += l.board.Cells()[e.NumberCell(k)].blank;
            s.givenAway += open == 1;
        }
    }
    // At least 1, so an empty pool gives averages of zero instead of NaN.
    const double n = std::max<size_t>(levels.size(), 1);
    s.blanks /= n;
    s.equations /= n;
    s.sevens /= n;
    s.effort /= n;
    s.area /= n;
    s.highOpes /= n;
    return s;
}

TEST_F(ShippedContentTest, DifficultyRisesFromSimpleToExpert) {
    const char* pools[] = {"TableJson/NewJson/ModeSimple", "TableJson/NewJson/ModeOrdinary",
                           "TableJson/NewJson/ModeDifficult", "TableJson/NewJson/ModeExpert"};
    PoolStats previous;
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(pools[i]);
        const auto& levels = Table(pools[i]);
        const PoolStats s = StatsOf(levels);
        // Simple boards follow step by step; every harder board needs more than that.
        EXPECT_EQ(s.direct, i == 0 ? static_cast<int>(levels.size()) : 0);
        // From Difficult on, no equation gives its blank away by itself.
        if (i >= 2) {
            // A total rather than an average, so a single such equation in the whole pool fails
            // the test.
            EXPECT_EQ(s.givenAway, 0);
        }
        if (i > 0) {
            // Averages are compared, so single boards may go against the trend. Blanks must grow
            // by more than one: after 6.0, 7.0 fails and 7.1 passes. Equations must grow by any
            // amount, while the remaining measures may also stay level.
            EXPECT_GT(s.blanks, previous.blanks + 1);
            EXPECT_GT(s.equations, previous.equations);
            EXPECT_GE(s.area, previous.area);
            EXPECT_GE(s.sevens, previous.sevens);
            EXPECT_GE(s.highOpes, previous.highOpes);
            EXPECT_GE(s.effort, previous.effort);
        }
        previous = s;
    }
}

TEST_F(ShippedContentTest, RelaxRisesGentlyAndMasterStaysHard) {
    for (const char* resource : {"TableJson/RelaxTypes", "TableJson/Relax"}) {
        SCOPED_TRACE(resource);
        const auto& levels = Table(resource);
        // Has to end the test when it fails, because front() is called on the list next.
        ASSERT_FALSE(levels.empty());
        EXPECT_EQ(levels.front().recipe.mode, Mode::Simple);
        EXPECT_LE(levels.front().recipe.blandCount, 3);
        // Starts at 1 because each level is compared with the one before it. Difficulty may not
        // drop, but blanks may: after 5 blanks, 8 or 2 pass and 9 fails.
        for (size_t i = 1; i < levels.size(); ++i) {
            EXPECT_GE(levels[i].recipe.mode, levels[i - 1].recipe.mode) << "level " << i;
            // No sudden leaps: at most a few blanks more than the level before.
            EXPECT_LE(levels[i].recipe.blandCount, levels[i - 1].recipe.blandCount + 3)
                << "level " << i;
        }
    }
    for (const char* resource : {"TableJson/ExpertTypes", "TableJson/Expert"}) {
        SCOPED_TRACE(resource);
        // An empty table would pass this loop unnoticed; the minimum of 100 recipes in the first
        // test covers that case.
        for (const auto& level : Table(resource)) {
            EXPECT_NE(level.report.grade, SolveGrade::Direct) << level.recipe.id;
            EXPECT_GE(level.recipe.blandCount, 12) << level.recipe.id;
        }
    }
}

TEST_F(ShippedContentTest, TheFirstGuideBoardHasExactlyTwoBlanks) {
    const auto& guides = Table("TableJson/ModeGuide");
    ASSERT_FALSE(guides.empty());
    // The first guide is taken by its position in the table, so this also fixes that recipe 1
    // stands at the front.
    EXPECT_EQ(guides.front().recipe.id, 1);
    EXPECT_EQ(guides.front().board.Blanks().size(), 2u);
    EXPECT_EQ(guides.front().report.grade, SolveGrade::Direct);
}

}  // namespace
