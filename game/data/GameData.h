#pragma once
// One saved board in progress (a Relax, Master, Endless, mode-select or
// daily board): its recipe, timer, Endless state, and the content of every
// cell and tile, enough to rebuild the board exactly as it was left.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/save/OrderedMap.h"
#include "game/board/model/Equalitys.h"
#include "game/board/model/PlayState.h"
#include "game/data/EquNumbers.h"
#include "game/data/model/ZTType.h"

namespace Save {

// A position in the tile pool.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
    friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct GameData {
    ZTType ZTtype;  // the board's level recipe
    equalitys::GameMode GameMode = equalitys::GameMode::Daily;
    float Time = 0.0f;                               // board timer in seconds
    bool AlreadyWin = false;                         // an Endless stage already won
    int Hearts = 0;                                  // Endless hearts left
    bool IsSpecial = false;                          // started as a special level
    engine::OrderedMap<int, int> AllDiamonds;        // content by cell or tile id, cells first
    engine::OrderedMap<int, Vec2> SaveStartPos;      // home position of each pool tile
    engine::OrderedMap<int, int> SaveReback;         // blank cell id -> the number it expects
    std::vector<bool> DigitalAreListActive;          // pool tiles still shown, in creation order
    engine::OrderedMap<int, int> SaveWaitforAdd;     // blank cell id -> tile id in it, 0 empty
    std::vector<int> SaveUndo;                       // ids of the placed tiles, oldest first
    engine::OrderedMap<int, int> AllDiamondSprites;  // colour state by cell or tile id
    std::vector<EquNumbers> EquNumbersDic;           // each equation's numbers, in board order
    std::vector<equalitys::Result> EqusResult;       // each equation's state, in board order
    bool PuzzleHalf = false;                         // half-way analytics event already sent
    std::string Path;                                // resource path of the board layout file
    int WrongCount = 0;                              // daily wrong placements so far

    // Why the record cannot be a board (empty when it can): a recipe or
    // layout path that leaves the resources, or collections that do not fit
    // together. A record without a layout path is rebuilt from its recipe's.
    std::string Problem() const;
};

// The board part of a record as the play model reads it (cells, tiles,
// hints, colours, verdicts, undo list, homes), and the record filled from it.
boardmodel::BoardSave ToBoardSave(const GameData& g);
void SetBoardSave(GameData& g, const boardmodel::BoardSave& save);

void to_json(nlohmann::json& j, const Vec2& v);
void from_json(const nlohmann::json& j, Vec2& v);
void to_json(nlohmann::json& j, const GameData& g);
// Reads by field name; absent members keep their defaults.
void from_json(const nlohmann::json& j, GameData& g);

// A saved board as the save files hold it: null for "no board" (JSON null,
// or a record that cannot be a board, which is logged with `where`). A member
// that cannot be read takes its default (logged); a damaged recipe drops the
// board. Either way `file`, when named, is kept aside before its next save.
std::shared_ptr<GameData> GameDataFromJson(const nlohmann::json& j, const std::string& where,
                                           std::string_view file = {});
nlohmann::json GameDataToJson(const std::shared_ptr<GameData>& data);

}  // namespace Save
