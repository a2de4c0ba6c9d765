#pragma once
// What the board commands of a script (solve, misplace, fill-wrong) drop
// where, worked out from the board's play state alone: each answer is a tile
// and the cell to drag it onto, which the script runner then drags through
// the event system as a player would.

#include <optional>
#include <string>
#include <vector>

#include "game/board/model/PlayState.h"

namespace script {

// One drag: a tile onto a cell (ids of the play state).
struct TileDrop {
    int tile = -1;
    int cell = -1;
    friend bool operator==(const TileDrop&, const TileDrop&) = default;
};

// Open blanks that do not hold the number they expect (empty ones included).
int BlanksLeft(const boardmodel::PlayState& play);

// The next drop of `solve`: the first open blank without its number gets a
// tile that carries it, from the pool when one there does, else from a blank
// where it lies wrongly. Nothing when every open blank holds its number.
std::optional<TileDrop> NextRightDrop(const boardmodel::PlayState& play);

// The drop of `misplace`: a pool tile onto an empty open blank where it makes
// an equation through that blank wrong. Nothing when no drop does.
std::optional<TileDrop> WrongDrop(const boardmodel::PlayState& play);

// The drops of `fill-wrong`: every empty open blank gets a pool tile so that
// at least one equation of the board is wrong, the drops that put a blank's
// own number first. Empty, with `why` saying so, when the pool cannot fill
// the blanks or every way of filling them leaves no equation wrong.
std::vector<TileDrop> FillWrongDrops(const boardmodel::PlayState& play, std::string* why = nullptr);

}  // namespace script
