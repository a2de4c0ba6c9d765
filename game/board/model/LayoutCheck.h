#pragma once
// The gate between a layout file and a board in play. A layout file is
// content, but it can be edited or damaged, so a player's build never trusts
// it: records that cannot be built are dropped, a file with no record left is
// a failed build, and content rules that are broken become warnings for the
// log. Nothing a file holds can make the build undefined: numbers saturate
// when parsed, and positions far outside the grid drop their record.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/board/model/BoardGrid.h"
#include "game/board/model/DataList.h"

namespace boardmodel {

// Largest distance of a position from the grid origin that a record may use;
// shipped boards stay within 0..99, and a record beyond this cannot be placed.
constexpr int kMaxCoordinate = 10000;

// The records of a layout that can be built, and what was dropped.
struct CheckedLayout {
    // The file with its unusable records removed, the others in file order.
    Diamonds::DataList layout;
    // One line per dropped record, saying which and why.
    std::vector<std::string> dropped;
};

// Drops the records with fewer than two positions or with a position beyond
// kMaxCoordinate; keeps everything else as the file gives it.
CheckedLayout CheckLayout(Diamonds::DataList layout);

// A board built from a layout file's text, or why not.
struct BoardBuild {
    // Set when the build succeeded.
    std::optional<BoardGrid> board;
    // Why the build failed (the text is not a layout, or no record is usable).
    std::string error;
    // Dropped records and broken content rules (ends neither 4 nor 6 apart,
    // positions outside 0..99, a blank of value 0, a number below 1, shared
    // numbers that disagree, an equation without blanks that does not hold).
    std::vector<std::string> warnings;

    explicit operator bool() const { return board.has_value(); }
};

// Parses, checks and builds; a failed build holds no board.
BoardBuild BuildBoard(std::string_view layoutText);
// Checks and builds an already parsed layout.
BoardBuild BuildBoard(const Diamonds::DataList& layout);

}  // namespace boardmodel
