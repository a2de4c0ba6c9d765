#include "tools/crashtrial/BoardRecord.h"

#include "engine/core/AssetPaths.h"
#include "game/board/model/LayoutCheck.h"

namespace crashtrial {

using boardmodel::BoardSave;
using boardmodel::PlayState;

Save::GameData ToGameData(const PlayState& state, const ZTType& recipe, float time) {
    const BoardSave save = state.Save();
    Save::GameData g;
    g.ZTtype = recipe;
    g.GameMode = state.GameMode();
    g.Time = time;
    g.Hearts = state.Hearts();
    g.Path = recipe.name;
    for (const auto& [id, code] : save.AllDiamonds) g.AllDiamonds.Set(id, code);
    for (const auto& [id, code] : save.AllDiamondSprites) g.AllDiamondSprites.Set(id, code);
    for (const auto& [cell, number] : save.SaveReback) g.SaveReback.Set(cell, number);
    for (const auto& [cell, tile] : save.SaveWaitforAdd) g.SaveWaitforAdd.Set(cell, tile);
    for (const auto& slot : save.SaveStartPos)
        g.SaveStartPos.Set(slot.tile, {slot.home.x, slot.home.y});
    g.DigitalAreListActive = save.DigitalAreListActive;
    g.SaveUndo = save.SaveUndo;
    for (const auto& n : save.EquNumbersDic) g.EquNumbersDic.emplace_back(n[0], n[1], n[2], n[3]);
    g.EqusResult = save.EqusResult;
    return g;
}

namespace {

BoardSave ToBoardSave(const Save::GameData& g) {
    BoardSave save;
    for (const auto& entry : g.AllDiamonds) save.AllDiamonds.push_back(entry);
    for (const auto& entry : g.AllDiamondSprites) save.AllDiamondSprites.push_back(entry);
    for (const auto& entry : g.SaveReback) save.SaveReback.push_back(entry);
    for (const auto& entry : g.SaveWaitforAdd) save.SaveWaitforAdd.push_back(entry);
    for (const auto& [tile, home] : g.SaveStartPos)
        save.SaveStartPos.push_back({tile, {home.x, home.y}});
    save.DigitalAreListActive = g.DigitalAreListActive;
    save.SaveUndo = g.SaveUndo;
    for (const auto& n : g.EquNumbersDic)
        save.EquNumbersDic.push_back({n.first, n.second, n.third, n.last});
    save.EqusResult = g.EqusResult;
    return save;
}

std::optional<PlayState> Build(const std::string& path, equalitys::GameMode mode,
                               std::string* error) {
    std::optional<std::string> text = engine::AssetPaths::ReadResourceText(path);
    if (!text) {
        *error = "no layout file " + path;
        return std::nullopt;
    }
    boardmodel::BoardBuild build = boardmodel::BuildBoard(*text);
    if (!build) {
        *error = "layout " + path + " builds no board: " + build.error;
        return std::nullopt;
    }
    return PlayState(std::move(*build.board), mode);
}

}  // namespace

std::optional<PlayState> NewBoard(const ZTType& recipe, equalitys::GameMode mode,
                                  std::string* error) {
    std::optional<PlayState> state = Build(recipe.name, mode, error);
    if (!state) return state;
    // Homes along a row, so the record keeps a place for every tile.
    std::vector<Diamonds::PoolSlot> homes;
    for (int i = 0; i < state->TileCount(); ++i)
        homes.push_back({state->FirstTile() + i, {100.0f * static_cast<float>(i), -50.0f}});
    state->SetHomes(std::move(homes));
    return state;
}

std::optional<PlayState> RestoreBoard(const Save::GameData& record, std::string* error) {
    std::optional<PlayState> state = Build(record.Path, record.GameMode, error);
    if (!state) return state;
    if (std::string why = state->Restore(ToBoardSave(record)); !why.empty()) {
        *error = "the saved board does not fit " + record.Path + ": " + why;
        return std::nullopt;
    }
    return state;
}

}  // namespace crashtrial
