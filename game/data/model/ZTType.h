#pragma once
// A level recipe: which layout file a board is built from and what it holds.
// Recipes ship in JSON tables {"ztTypes": [...]}; the JSON keys are the field
// names, and a member that is missing keeps its default.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/board/model/Equalitys.h"

// One level recipe.
struct ZTType {
    int id = 0;
    // Resource path of the board's layout file.
    std::string name;
    equalitys::Mode mode = equalitys::Mode::Simple;
    // Operators of each kind on the board, in the order of `equalitys::Ope`.
    int addCount = 0;
    int plusCount = 0;
    int multiplyCount = 0;
    int divideCount = 0;
    // Blank cells on the board.
    int blandCount = 0;
    // Seven-cell equations and all equations on the board.
    int sevenCount = 0;
    int equalityCount = 0;
    // Level-select grid state.
    bool isLock = false;
    int starCount = 0;
    int shortTime = 0;
    int longTime = 0;
    int bestTime = 0;

    int Id() const { return id; }
    const std::string& Name() const { return name; }
    equalitys::Mode Mode() const { return mode; }
    int AddCount() const { return addCount; }
    int PlusCount() const { return plusCount; }
    int MultiplyCount() const { return multiplyCount; }
    int DivideCount() const { return divideCount; }
    int BlandCount() const { return blandCount; }
    int SevenCount() const { return sevenCount; }
    int EqualityCount() const { return equalityCount; }
    bool IsLock() const { return isLock; }
    void IsLock(bool value) { isLock = value; }
    int StarCount() const { return starCount; }
    void StarCount(int value) { starCount = value; }
    int ShortTime() const { return shortTime; }
    int LongTime() const { return longTime; }
    int BestTime() const { return bestTime; }

    // Two recipes are the same recipe when their ids match.
    friend bool operator==(const ZTType& a, const ZTType& b) { return a.id == b.id; }

    // The JSON wrapper of a recipe table.
    struct ZTTypeList {
        std::vector<ZTType> ztTypes;
    };

    // Reads a recipe table's text; nothing (with `error` set) when it is not
    // valid JSON or not shaped like {"ztTypes": [...]}.
    static std::optional<ZTTypeList> ParseList(std::string_view text, std::string* error = nullptr);
    // The text of a recipe table, one recipe per line.
    static std::string DumpList(const std::vector<ZTType>& types);
};

void to_json(nlohmann::json& j, const ZTType& t);
void from_json(const nlohmann::json& j, ZTType& t);
void to_json(nlohmann::json& j, const ZTType::ZTTypeList& list);
void from_json(const nlohmann::json& j, ZTType::ZTTypeList& list);

template <>
struct std::hash<ZTType> {
    size_t operator()(const ZTType& t) const noexcept { return std::hash<int>{}(t.id); }
};
