#pragma once
// The tables the game ships and how each level of them is made: which
// difficulty, which profile and which seed. Generation is deterministic, so
// writing a table again gives byte-identical files.
//
// Recipe ids: the pools 1..300, Relax from 1001, its alternative from 2001,
// Master from 3001, its alternative from 4001. Every layout but the guide's
// lives at Board/ModeSelect/<difficulty>/Level-<id>: a won Relax or Master
// recipe joins its difficulty's pool, and a saved board is found again by its
// difficulty and id, so an id must mean one board within a difficulty.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/board/model/LevelGenerator.h"
#include "game/data/model/ZTType.h"

namespace levelgen {

// One shipped recipe table.
struct TableSpec {
    // Resource name of the table, e.g. "TableJson/NewJson/ModeSimple".
    std::string resource;
    // How many levels it holds, the first recipe id and the base seed.
    int count = 0;
    int firstId = 1;
    uint64_t seed = 0;
    // What the table is for, shown by --help.
    std::string about;
};

// Every table the game reads, in the order --help lists them.
const std::vector<TableSpec>& Tables();

// The profile of level `index` (0-based) of `table`.
boardmodel::LevelProfile ProfileFor(const TableSpec& table, int index);

// The layout resource name of a recipe (without extension).
std::string LayoutName(const TableSpec& table, equalitys::Mode mode, int id);

// The recipe of a generated board, its counts taken from the board.
ZTType RecipeFor(const boardmodel::BoardGrid& board, const boardmodel::SolveReport& report, int id,
                 equalitys::Mode mode, const std::string& name);

// Generates `table` and writes it and its layouts under `resources`
// (assets/Resources). Returns false (with a message on stderr) on failure.
bool WriteTable(const TableSpec& table, const std::filesystem::path& resources, bool verbose);

}  // namespace levelgen
