#include "game/data/GameData.h"

#include <algorithm>

#include "engine/core/AssetPaths.h"
#include "engine/core/Log.h"
#include "engine/save/JsonRecord.h"

namespace Save {

using nlohmann::json;

void to_json(json& j, const Vec2& v) {
    j = {{"x", v.x}, {"y", v.y}};
}

void from_json(const json& j, Vec2& v) {
    engine::ReadField(j, "x", v.x);
    engine::ReadField(j, "y", v.y);
}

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
}

void from_json(const json& j, GameData& g) {
    engine::ReadField(j, "ZTtype", g.ZTtype);
    engine::ReadField(j, "GameMode", g.GameMode);
    engine::ReadField(j, "Time", g.Time);
    engine::ReadField(j, "AlreadyWin", g.AlreadyWin);
    engine::ReadField(j, "Hearts", g.Hearts);
    engine::ReadField(j, "IsSpecial", g.IsSpecial);
    engine::ReadField(j, "AllDiamonds", g.AllDiamonds);
    engine::ReadField(j, "SaveStartPos", g.SaveStartPos);
    engine::ReadField(j, "SaveReback", g.SaveReback);
    engine::ReadField(j, "DigitalAreListActive", g.DigitalAreListActive);
    engine::ReadField(j, "SaveWaitforAdd", g.SaveWaitforAdd);
    engine::ReadField(j, "SaveUndo", g.SaveUndo);
    engine::ReadField(j, "AllDiamondSprites", g.AllDiamondSprites);
    engine::ReadField(j, "EquNumbersDic", g.EquNumbersDic);
    engine::ReadField(j, "EqusResult", g.EqusResult);
    engine::ReadField(j, "PuzzleHalf", g.PuzzleHalf);
    engine::ReadField(j, "Path", g.Path);
}

std::string GameData::Problem() const {
    if (Path.empty()) return "it has no layout path";
    if (!engine::AssetPaths::IsSafe(Path)) return "its layout path \"" + Path + "\" is refused";
    if (!ZTtype.name.empty() && !engine::AssetPaths::IsSafe(ZTtype.name))
        return "its recipe path \"" + ZTtype.name + "\" is refused";
    if (EquNumbersDic.size() != EqusResult.size())
        return "it has " + std::to_string(EquNumbersDic.size()) + " equations but " +
               std::to_string(EqusResult.size()) + " results";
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

std::shared_ptr<GameData> GameDataFromJson(const json& j, const std::string& where) {
    if (j.is_null()) return nullptr;
    if (!j.is_object() || !j.contains("ZTtype") || !j["ZTtype"].is_object()) {
        engine::LogError("Saved board " + where + " has no recipe; it is dropped");
        return nullptr;
    }
    auto data = std::make_shared<GameData>();
    try {
        *data = j.get<GameData>();
    } catch (const std::exception& e) {
        engine::LogError("Saved board " + where + " cannot be read (" + e.what() +
                         "); it is dropped");
        return nullptr;
    }
    if (std::string problem = data->Problem(); !problem.empty()) {
        engine::LogError("Saved board " + where + " is dropped: " + problem);
        return nullptr;
    }
    return data;
}

json GameDataToJson(const std::shared_ptr<GameData>& data) {
    return data ? json(*data) : json(nullptr);
}

}  // namespace Save
