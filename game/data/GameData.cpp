/*
 * Turns a saved board into JSON and back, and into the plain lists the board model works with.
 * Reading goes through `GameDataFromJson`, which fills a fresh board with `ReadBoard`, checks it
 * with `Problem` and hands out either a consistent board or null. `SetBoardSave` and `ToBoardSave`
 * are the two directions between this record and the model's `BoardSave`.
 */
#include "game/data/GameData.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/AssetPaths.h"
#include "engine/core/Log.h"
#include "engine/save/JsonRecord.h"
#include "engine/save/SaveFiles.h"

namespace Save {

using nlohmann::json;

void to_json(json& j, const Vec2& v) {
    j = {{"x", v.x}, {"y", v.y}};
}

void from_json(const json& j, Vec2& v) {
    engine::ReadField(j, "x", v.x);
    engine::ReadField(j, "y", v.y);
}

// The keys have to match those in `ReadBoard`: a key renamed on one side alone reads as absent,
// and its member silently takes the default.
void to_json(json& j, const GameData& g) {
    j = json::object();
    j["ZTtype"] = g.ZTtype;
    j["GameMode"] = g.GameMode;
    j["Time"] = g.Time;
    j["AlreadyWin"] = g.AlreadyWin;
    j["Hearts"] = g.Hearts;
    j["IsSpecial"] = g.IsSpecial;
    j["AllDiamonds"] = g.AllDiamonds;
    j["SaveStartPos"] = g.SaveStartPos;
    j["SaveReback"] = g.SaveReback;
    j["DigitalAreListActive"] = g.DigitalAreListActive;
    j["SaveWaitforAdd"] = g.SaveWaitforAdd;
    j["SaveUndo"] = g.SaveUndo;
    j["AllDiamondSprites"] = g.AllDiamondSprites;
    j["EquNumbersDic"] = g.EquNumbersDic;
    j["EqusResult"] = g.EqusResult;
    j["PuzzleHalf"] = g.PuzzleHalf;
    j["Path"] = g.Path;
    j["WrongCount"] = g.WrongCount;
}

namespace {

// Reads by field name; the names of members that were there but could not be
// read (a wrong type, a number out of range) go into `refused`.
void ReadBoard(const json& j, GameData& g, std::vector<std::string>& refused) {
    // An absent or null member is not an error and keeps its default; only a value that is there
    // and cannot be read is reported. JSON that is not an object counts as having no members.
    auto field = [&](const char* name, auto& member) {
        auto it = j.is_object() ? j.find(name) : j.end();
        if (it == j.end() || it->is_null()) return;
        if (!engine::ReadField(j, name, member)) refused.push_back(name);
    };
    field("ZTtype", g.ZTtype);
    field("GameMode", g.GameMode);
    field("Time", g.Time);
    field("AlreadyWin", g.AlreadyWin);
    field("Hearts", g.Hearts);
    field("IsSpecial", g.IsSpecial);
    field("AllDiamonds", g.AllDiamonds);
    field("SaveStartPos", g.SaveStartPos);
    field("SaveReback", g.SaveReback);
    field("DigitalAreListActive", g.DigitalAreListActive);
    field("SaveWaitforAdd", g.SaveWaitforAdd);
    field("SaveUndo", g.SaveUndo);
    field("AllDiamondSprites", g.AllDiamondSprites);
    field("EquNumbersDic", g.EquNumbersDic);
    field("EqusResult", g.EqusResult);
    field("PuzzleHalf", g.PuzzleHalf);
    field("Path", g.Path);
    field("WrongCount", g.WrongCount);
}

}  // namespace

// Drops the list of refused members, so this conversion reports nothing; `GameDataFromJson` is the
// way in that logs and checks.
void from_json(const json& j, GameData& g) {
    std::vector<std::string> refused;
    ReadBoard(j, g, refused);
}

// Returns the first inconsistency found, worded to follow "it is dropped:" in the log, or an empty
// string when there is none. The containers refer to each other by cell and tile number, so each
// reference is looked up here before the board is built from them.
std::string GameData::Problem() const {
    if (!Path.empty() && !engine::AssetPaths::IsSafe(Path))
        return "its layout path \"" + Path + "\" is refused";
    if (!ZTtype.name.empty() && !engine::AssetPaths::IsSafe(ZTtype.name))
        return "its recipe path \"" + ZTtype.name + "\" is refused";
    if (EquNumbersDic.size() != EqusResult.size())
        return "it has " + std::to_string(EquNumbersDic.size()) + " equations but " +
               std::to_string(EqusResult.size()) + " results";
    // If cell 12 holds tile 40, then 12 must be among the blanks and 40 among the known tiles.
    // Tile 0 skips the second lookup.
    for (const auto& [cell, tile] : SaveWaitforAdd) {
        if (!SaveReback.contains(cell))
            return "cell " + std::to_string(cell) + " takes a tile but is not blank";
        if (tile != 0 && !AllDiamonds.contains(tile))
            return "tile " + std::to_string(tile) + " is placed but unknown";
    }
    for (int tile : SaveUndo)
        if (!AllDiamonds.contains(tile))
            return "tile " + std::to_string(tile) + " is in the undo list but unknown";
    for (const auto& entry : SaveStartPos)
        if (!AllDiamonds.contains(entry.first))
            return "tile " + std::to_string(entry.first) + " has a pool place but is unknown";
    if (DigitalAreListActive.size() > AllDiamonds.size())
        return "it shows more pool tiles than it has cells and tiles";
    return {};
}

// Null input means that no board was saved, so it returns quietly. Damage to the recipe, or a
// board that contradicts itself, costs the whole board; another unreadable member costs only its
// own value.
std::shared_ptr<GameData> GameDataFromJson(const json& j, const std::string& where,
                                           std::string_view file) {
    if (j.is_null()) return nullptr;
    // Whatever is dropped here, the file's bytes are kept aside before the
    // next save replaces them.
    auto dropped = [file] {
        if (!file.empty()) engine::SaveFiles::NoteDroppedValues(file);
    };
    const std::string board = "Saved board " + engine::LogEscape(where);
    if (!j.is_object() || !j.contains("ZTtype") || !j["ZTtype"].is_object()) {
        engine::LogError(board + " has no recipe; it is dropped");
        dropped();
        return nullptr;
    }
    auto data = std::make_shared<GameData>();
    std::vector<std::string> refused;
    // A conversion that throws part way leaves the board half filled, so it is given up whole.
    try {
        ReadBoard(j, *data, refused);
    } catch (const std::exception& e) {
        engine::LogError(board + " cannot be read (" + e.what() + "); it is dropped");
        dropped();
        return nullptr;
    }
    // A damaged recipe would build another board than the one saved.
    if (std::find(refused.begin(), refused.end(), "ZTtype") != refused.end()) {
        engine::LogError(board + " has a damaged recipe; it is dropped");
        dropped();
        return nullptr;
    }
    for (const std::string& name : refused) {
        engine::LogWarning(board + ": " + name + " cannot be read; it takes its default");
        dropped();
    }
    // Runs after the defaults have been taken, since a default can itself break the board: with
    // three equations and an unreadable `EqusResult`, the counts are 3 and 0, and the board is
    // dropped.
    if (std::string problem = data->Problem(); !problem.empty()) {
        engine::LogError(board + " is dropped: " + engine::LogEscape(problem));
        dropped();
        return nullptr;
    }
    return data;
}

// Copies only what the model needs; recipe, mode, time and hearts stay behind in the record.
boardmodel::BoardSave ToBoardSave(const GameData& g) {
    boardmodel::BoardSave save;
    save.AllDiamonds.assign(g.AllDiamonds.begin(), g.AllDiamonds.end());
    save.AllDiamondSprites.assign(g.AllDiamondSprites.begin(), g.AllDiamondSprites.end());
    save.SaveReback.assign(g.SaveReback.begin(), g.SaveReback.end());
    save.SaveWaitforAdd.assign(g.SaveWaitforAdd.begin(), g.SaveWaitforAdd.end());
    save.SaveStartPos.reserve(g.SaveStartPos.size());
    for (const auto& [tile, home] : g.SaveStartPos)
        save.SaveStartPos.push_back({tile, {home.x, home.y}});
    save.DigitalAreListActive = g.DigitalAreListActive;
    save.SaveUndo = g.SaveUndo;
    save.EquNumbersDic.reserve(g.EquNumbersDic.size());
    for (const EquNumbers& e : g.EquNumbersDic)
        save.EquNumbersDic.push_back({e.first, e.second, e.third, e.last});
    save.EqusResult = g.EqusResult;
    return save;
}

// The reverse of `ToBoardSave`. It replaces the board's contents but leaves recipe, path, mode,
// time, hearts and the win and error counts as they are, so the caller has to set those itself.
void SetBoardSave(GameData& g, const boardmodel::BoardSave& save) {
    // Clearing first removes cells and tiles left from an earlier save that the new one no longer
    // has.
    auto fill = [](auto& map, const auto& pairs) {
        map.clear();
        for (const auto& [key, value] : pairs) map.Set(key, value);
    };
    fill(g.AllDiamonds, save.AllDiamonds);
    fill(g.AllDiamondSprites, save.AllDiamondSprites);
    fill(g.SaveReback, save.SaveReback);
    fill(g.SaveWaitforAdd, save.SaveWaitforAdd);
    g.SaveStartPos.clear();
    for (const Diamonds::PoolSlot& slot : save.SaveStartPos)
        g.SaveStartPos.Set(slot.tile, Vec2{slot.home.x, slot.home.y});
    g.DigitalAreListActive = save.DigitalAreListActive;
    g.SaveUndo = save.SaveUndo;
    g.EquNumbersDic.clear();
    for (const auto& n : save.EquNumbersDic) g.EquNumbersDic.emplace_back(n[0], n[1], n[2], n[3]);
    g.EqusResult = save.EqusResult;
}

// JSON null is what `GameDataFromJson` reads back as no board.
json GameDataToJson(const std::shared_ptr<GameData>& data) {
    return data ? json(*data) : json(nullptr);
}

}  // namespace Save
