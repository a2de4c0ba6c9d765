/*
 * Converts between a board in play and its saved record. NewBoard and RestoreBoard both construct
 * the board from its layout file through Build; RestoreBoard then lays the saved state over it.
 * ToGameData goes the other way, storing the recipe's name as the path that a later restore reads
 * the layout from.
 */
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
    Save::SetBoardSave(g, save);
    return g;
}

namespace {

// `error` must not be null: it is written on failure and left alone on success.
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
    // Tile i sits at x = 100 * i, so three tiles starting at id 10 get x = 0, 100 and 200.
    for (int i = 0; i < state->TileCount(); ++i)
        homes.push_back({state->FirstTile() + i, {100.0f * static_cast<float>(i), -50.0f}});
    state->SetHomes(std::move(homes));
    return state;
}

std::optional<PlayState> RestoreBoard(const Save::GameData& record, std::string* error) {
    std::optional<PlayState> state = Build(record.Path, record.GameMode, error);
    if (!state) return state;
    // An empty string from Restore means success. On failure the local board is dropped, so
    // callers never receive one that was refused.
    if (std::string why = state->Restore(Save::ToBoardSave(record)); !why.empty()) {
        *error = "the saved board does not fit " + record.Path + ": " + why;
        return std::nullopt;
    }
    return state;
}

}  // namespace crashtrial
