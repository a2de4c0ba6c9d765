#pragma once
// The level layout file: the equations of one board, their numbers and the
// blanks the player fills. Members carry the names the files use; a member
// that is missing keeps its default, so older or partial files still load.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/board/model/GridPos.h"

namespace Diamonds {

// One blank: the index of a number cell in its equation and the number it expects.
struct Pairs {
    int Key = 0;
    int Value = 0;
    friend bool operator==(const Pairs&, const Pairs&) = default;
};

// One equation of the file: its two end cells, numbers, operators and blanks.
struct SaveData {
    std::vector<boardmodel::GridPos> positions;
    int First = 0;
    int Second = 0;
    int Third = 0;
    int Last = 0;
    int opeFirst = 0;
    int opeSecond = 0;
    std::vector<Pairs> DeduDiamonNumbers;
};

// A whole layout file.
struct DataList {
    // x = columns, y = rows; the game only uses it to find the grid centre.
    boardmodel::GridPos TableSize;
    std::vector<SaveData> datas;
    // The pool's numbers; written for reference, never read by the game.
    std::vector<int> DigAres;
    int mode = 0;

    // Parses a layout file; nothing (with `error` set) when the text is not a
    // JSON object or a member has the wrong type.
    static std::optional<DataList> Parse(std::string_view text, std::string* error = nullptr);
    // The file text, one line of compact JSON.
    std::string Dump() const;
};

void to_json(nlohmann::json& j, const Pairs& p);
void from_json(const nlohmann::json& j, Pairs& p);
void to_json(nlohmann::json& j, const SaveData& d);
void from_json(const nlohmann::json& j, SaveData& d);
void to_json(nlohmann::json& j, const DataList& d);
void from_json(const nlohmann::json& j, DataList& d);

}  // namespace Diamonds

template <>
struct std::hash<Diamonds::Pairs> {
    size_t operator()(const Diamonds::Pairs& p) const noexcept {
        return static_cast<size_t>(23 * p.Key + p.Value + 8993);
    }
};
