#pragma once
// A theme of the shop the game may one day have: its number, its name and
// whether the player has still to unlock it. The two themes the game has
// (light and dark) need no record; nothing in the game reads these yet, and
// they keep the JSON shape a future "themeItems" file would have:
// {"themeItems": [{"id": 1, "Name": "...", "IsLock": true}, ...]}.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

struct ThemeItem {
    int id = 0;
    std::string Name;
    bool IsLock = false;
};

// A list of themes, as the JSON file holds it.
struct ThemeItemList {
    std::vector<ThemeItem> themeItems;
};

// Orders themes by number.
struct ThemeItemCompare {
    // 1 when `x`'s number is the greater, -1 when `y`'s is, 0 when they match.
    int Compare(const ThemeItem& x, const ThemeItem& y) const;
    // The same order as a less-than, for the standard sorts.
    bool operator()(const ThemeItem& x, const ThemeItem& y) const { return Compare(x, y) < 0; }
};

// JSON keys are the member names; a missing key keeps its default. A key of
// the wrong type (or an id that is no whole number of the game) throws
// nlohmann::json::type_error, for the reader to drop the record.
void to_json(nlohmann::json& j, const ThemeItem& item);
void from_json(const nlohmann::json& j, ThemeItem& item);
void to_json(nlohmann::json& j, const ThemeItemList& list);
void from_json(const nlohmann::json& j, ThemeItemList& list);
