/*
 * Converts a month's chest flags to and from JSON.
 */
#include "game/daily/model/ChestFlags.h"

#include <optional>

#include "engine/save/CheckedInt.h"

void to_json(nlohmann::json& j, const ChestFlags& f) {
    j = {{"x", f.x}, {"y", f.y}, {"z", f.z}};
}

void from_json(const nlohmann::json& j, ChestFlags& f) {
    ReadChestFlags(j, f);
}

bool ReadChestFlags(const nlohmann::json& j, ChestFlags& f) {
    // Cleared first, so a failed read leaves no flags from earlier use of `f`.
    f = {};
    if (!j.is_object()) return false;
    bool sound = true;
    auto read = [&](const char* name, int& member) {
        auto it = j.find(name);
        // An explicit null counts as absent: the flag stays 0 and the record still reads as sound.
        if (it == j.end() || it->is_null()) return;
        std::optional<int> v = engine::CheckedInt<int>(*it);
        member = v.value_or(0);
        sound = sound && v.has_value();
    };
    read("x", f.x);
    read("y", f.y);
    read("z", f.z);
    return sound;
}
