/*
 * Turns a fixed list of table specs into board layout files and recipe tables. WriteTable walks
 * the levels of one spec: ProfileFor picks the generator settings, a seed is worked out from the
 * table and the level index, and the generated board is written as a layout under the name
 * LayoutName gives. RecipeFor then condenses the same board into a recipe, and the collected
 * recipes are written last, as one list.
 */
#include "tools/levelgen/ContentTables.h"

#include <algorithm>
#include <fstream>
#include <iostream>

#include "game/board/model/LevelPaths.h"

namespace levelgen {
namespace {

using boardmodel::LevelProfile;
using equalitys::Mode;

bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

// Decides how a board is named and where its layout goes. ProfileFor does not call it: the guide
// table gets there by matching none of the other names.
bool IsGuide(const TableSpec& t) {
    return t.resource == "TableJson/ModeGuide";
}

// A profile of `mode` with its blank range moved to [lo, hi].
LevelProfile WithBlanks(Mode mode, int lo, int hi) {
    LevelProfile p = LevelProfile::For(mode);
    p.minBlanks = lo;
    p.maxBlanks = hi;
    return p;
}

// Gentle sequence: stays long on each difficulty, a blank more every so often.
LevelProfile RelaxProfile(int i, int simpleEnd, int ordinaryEnd, int count) {
    // Integer division cuts the stretch into equal steps. With simpleEnd 60, levels 0 to 19 get 3
    // equations, 20 to 39 get 4 and 40 to 59 get 5.
    if (i < simpleEnd) {
        // Three, then four, then five equations, one blank each.
        const int equations = 3 + (3 * i) / simpleEnd;
        LevelProfile p = WithBlanks(Mode::Simple, equations, equations);
        p.minEquations = p.maxEquations = equations;
        return p;
    }
    if (i < ordinaryEnd) {
        // With bounds 60 and 140 the lower limit rises by one every 20 levels: 6 at level 60, 7 at
        // level 80, 9 at level 139.
        const int blanks = 6 + (4 * (i - simpleEnd)) / (ordinaryEnd - simpleEnd);
        return WithBlanks(Mode::Ordinary, blanks, blanks + 1);
    }
    // For 200 levels with ordinaryEnd 140 this gives 11, 12 and 13, twenty levels each. The max
    // keeps the divisor above zero when count does not exceed ordinaryEnd.
    const int blanks = 11 + (3 * (i - ordinaryEnd)) / std::max(1, count - ordinaryEnd);
    return WithBlanks(Mode::Difficult, blanks, blanks + 1);
}

// Any ending not listed here counts as Simple, so a pool of another difficulty needs its own line.
Mode PoolMode(const std::string& resource) {
    if (resource.ends_with("ModeOrdinary")) return Mode::Ordinary;
    if (resource.ends_with("ModeDifficult")) return Mode::Difficult;
    if (resource.ends_with("ModeExpert")) return Mode::Expert;
    return Mode::Simple;
}

void WriteText(const std::filesystem::path& file, const std::string& text) {
    // Throws when the folder cannot be made, which ends the whole run through the handler in main.
    std::filesystem::create_directories(file.parent_path());
    // Binary mode keeps line ends untranslated, so the bytes are the same on every platform.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

}  // namespace

// Each row holds resource, level count, first id, base seed and help text. Changing a seed changes
// the boards of that table.
const std::vector<TableSpec>& Tables() {
    static const std::vector<TableSpec> tables = {
        {"TableJson/NewJson/ModeSimple", 300, 1, 11,
         "Simple pool: small boards, mostly + and -, every blank follows directly"},
        {"TableJson/NewJson/ModeOrdinary", 300, 1, 12,
         "Ordinary pool: all four operators, candidates must be narrowed"},
        {"TableJson/NewJson/ModeDifficult", 300, 1, 13,
         "Difficult pool: seven-cell equations, two blanks per equation"},
        {"TableJson/NewJson/ModeExpert", 300, 1, 14,
         "Expert pool: the largest boards, long chains of deduction"},
        {"TableJson/RelaxTypes", 200, 1001, 21,
         "Relax sequence: gentle, rising slowly from Simple to Difficult"},
        {"TableJson/Relax", 200, 2001, 22,
         "Relax sequence of the experiment arm: rises a little faster"},
        {"TableJson/ExpertTypes", 100, 3001, 31,
         "Master sequence: Difficult boards, then Expert boards"},
        {"TableJson/Expert", 100, 4001, 32,
         "Master sequence of the experiment arm: Expert boards only"},
        {"TableJson/ModeGuide", 3, 1, 41, "Guide boards; the first has exactly two blanks"},
    };
    return tables;
}

// The index matters to the Relax, ExpertTypes and guide tables; levels of a pool share one profile
// and differ by seed alone. A table matching no branch gets guide boards, so a new one needs a
// branch here.
LevelProfile ProfileFor(const TableSpec& t, int i) {
    if (StartsWith(t.resource, "TableJson/NewJson/"))
        return LevelProfile::For(PoolMode(t.resource));
    if (t.resource == "TableJson/RelaxTypes") return RelaxProfile(i, 60, 140, t.count);
    if (t.resource == "TableJson/Relax") return RelaxProfile(i, 40, 110, t.count);
    if (t.resource == "TableJson/ExpertTypes")
        return i < 20 ? WithBlanks(Mode::Difficult, 13, 15) : LevelProfile::For(Mode::Expert);
    if (t.resource == "TableJson/Expert") return LevelProfile::For(Mode::Expert);
    // Guide boards: two, three and four blanks on the smallest boards.
    LevelProfile p = WithBlanks(Mode::Simple, i + 2, i + 2);
    p.minEquations = p.maxEquations = i + 2;
    p.opeWeights = {1, 1, 0, 0};
    p.maxTerm = 9;
    p.maxNumber = 18;
    return p;
}

// The mode is that of the level's profile, not of the table: Relax level 1001 is filed under
// Simple, level 1200 under Difficult.
std::string LayoutName(const TableSpec& t, Mode mode, int id) {
    if (IsGuide(t)) return "Guide-" + std::to_string(id);
    return boardmodel::ModeSelectLayoutPath(mode, id);
}

ZTType RecipeFor(const boardmodel::BoardGrid& board, const boardmodel::SolveReport& report, int id,
                 Mode mode, const std::string& name) {
    ZTType t;
    t.id = id;
    t.name = name;
    t.mode = mode;
    for (const auto& e : board.Equations()) {
        // A seven-cell equation has two operators, any other has one, so opeSecond is read for
        // seven-cell equations alone.
        const int ops = e.isSeven ? 2 : 1;
        for (int k = 0; k < ops; ++k) {
            switch (k == 0 ? e.opeFirst : e.opeSecond) {
                case equalitys::Ope::add:
                    ++t.addCount;
                    break;
                case equalitys::Ope::plus:
                    ++t.plusCount;
                    break;
                case equalitys::Ope::multiply:
                    ++t.multiplyCount;
                    break;
                case equalitys::Ope::divided:
                    ++t.divideCount;
                    break;
            }
        }
        t.sevenCount += e.isSeven;
    }
    t.equalityCount = static_cast<int>(board.Equations().size());
    t.blandCount = static_cast<int>(board.Blanks().size());
    // Rough play times in seconds: a few per blank, more for each round of narrowing.
    t.shortTime = 6 * t.blandCount + 15 * report.eliminationRounds + 20 * report.guesses;
    t.longTime = 3 * t.shortTime;
    return t;
}

bool WriteTable(const TableSpec& t, const std::filesystem::path& resources, bool verbose) {
    std::vector<ZTType> recipes;
    for (int i = 0; i < t.count; ++i) {
        const LevelProfile profile = ProfileFor(t, i);
        // Table seed 11 gives 11000034 for level 0 and 11007953 for level 1. No two levels of the
        // listed tables share a seed: 7919 is prime and divides neither 1000003 nor the small
        // differences between table seeds.
        const uint64_t seed = t.seed * 1000003ull + static_cast<uint64_t>(i) * 7919ull + 1;
        // A new generator per level keeps a board independent of the levels made before it.
        boardmodel::LevelGenerator generator(seed);
        auto level = generator.Generate(profile, 4000);
        // Leaves before the recipe table is written: layouts of earlier levels are already on
        // disk, while an existing table file keeps its old content.
        if (!level) {
            std::cerr << t.resource << ": level " << i << " could not be generated\n";
            return false;
        }
        const int id = t.firstId + i;
        const std::string name = LayoutName(t, profile.mode, id);
        // The recipe stores the bare guide name; just the file on disk gets the full guide path.
        // For other tables the two are the same.
        const std::string file = IsGuide(t) ? boardmodel::GuideLayoutPath(name) : name;
        WriteText(resources / (file + ".json"),
                  level->board.ToLayout(static_cast<int>(profile.mode)).Dump() + "\n");
        recipes.push_back(RecipeFor(level->board, level->report, id, profile.mode, name));
        if (verbose)
            std::cerr << t.resource << " " << id << ": " << level->board.Equations().size()
                      << " equations, " << level->board.Blanks().size() << " blanks, grade "
                      << static_cast<int>(level->report.grade) << ", rounds "
                      << level->report.eliminationRounds << ", guesses " << level->report.guesses
                      << "\n";
    }
    WriteText(resources / (t.resource + ".json"), ZTType::DumpList(recipes));
    return true;
}

}  // namespace levelgen
