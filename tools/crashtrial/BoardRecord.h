#pragma once
// A board in play as the save files keep it: the play state's own save laid
// into a saved-board record, and a record rebuilt into a board from its
// layout file. The crash trials play real boards with these, so a board they
// find on disk after a kill must still load into a board the game can play.

#include <optional>
#include <string>

#include "game/board/model/PlayState.h"
#include "game/data/GameData.h"
#include "game/data/model/ZTType.h"

namespace crashtrial {

// The record of `state`, a board of recipe `recipe` whose timer shows `time`.
Save::GameData ToGameData(const boardmodel::PlayState& state, const ZTType& recipe, float time);

// A new board of `recipe` from its shipped layout file; nothing (with `error`
// set) when the file is missing or builds no board.
std::optional<boardmodel::PlayState> NewBoard(const ZTType& recipe, equalitys::GameMode mode,
                                              std::string* error);

// The board a record describes, rebuilt from its layout file and restored;
// nothing (with `error` set) when the record does not fit that board.
std::optional<boardmodel::PlayState> RestoreBoard(const Save::GameData& record, std::string* error);

}  // namespace crashtrial
