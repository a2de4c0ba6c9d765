/*
 * Converts themes and theme lists to and from JSON and orders themes by id. Reading a list
 * converts each element through the theme's own from_json, so one bad theme throws out of the
 * whole list.
 */
#include "game/data/model/ThemeItem.h"

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/save/CheckedInt.h"

using nlohmann::json;

int ThemeItemCompare::Compare(const ThemeItem& x, const ThemeItem& y) const {
    // Compares instead of subtracting, which could overflow for ids of opposite sign.
    if (x.id == y.id) return 0;
    return x.id > y.id ? 1 : -1;
}

void to_json(json& j, const ThemeItem& item) {
    j = json{{"id", item.id}, {"Name", item.Name}, {"IsLock", item.IsLock}};
}

void from_json(const json& j, ThemeItem& item) {
    if (!j.is_object()) throw json::type_error::create(302, "a theme must be an object", &j);
    // Null is treated like a missing key. Fields are filled in turn, so a throw at a later key
    // leaves the earlier ones already changed.
    if (auto it = j.find("id"); it != j.end() && !it->is_null()) {
        std::optional<int> id = engine::CheckedInt<int>(*it);
        if (!id) throw json::type_error::create(302, "a theme's id must be a whole number", &j);
        item.id = *id;
    }
    if (auto it = j.find("Name"); it != j.end() && !it->is_null())
        item.Name = it->get<std::string>();
    if (auto it = j.find("IsLock"); it != j.end() && !it->is_null()) item.IsLock = it->get<bool>();
}

void to_json(json& j, const ThemeItemList& list) {
    j = json{{"themeItems", list.themeItems}};
}

void from_json(const json& j, ThemeItemList& list) {
    if (!j.is_object()) throw json::type_error::create(302, "a theme list must be an object", &j);
    if (auto it = j.find("themeItems"); it != j.end() && !it->is_null())
        list.themeItems = it->get<std::vector<ThemeItem>>();
}
