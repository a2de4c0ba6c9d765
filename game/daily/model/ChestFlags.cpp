#include "game/daily/model/ChestFlags.h"

void to_json(nlohmann::json& j, const ChestFlags& f) {
    j = {{"x", f.x}, {"y", f.y}, {"z", f.z}};
}

void from_json(const nlohmann::json& j, ChestFlags& f) {
    f = {};
    if (!j.is_object()) return;
    auto read = [&](const char* name, int& member) {
        auto it = j.find(name);
        if (it != j.end() && it->is_number_integer()) member = it->get<int>();
    };
    read("x", f.x);
    read("y", f.y);
    read("z", f.z);
}
