/*
 * Converts an equation's four numbers to and from a JSON object by field name, so their order in
 * the file does not matter.
 */
#include "game/data/EquNumbers.h"

#include "engine/save/JsonRecord.h"

namespace Save {

void to_json(nlohmann::json& j, const EquNumbers& e) {
    j = {{"first", e.first}, {"second", e.second}, {"third", e.third}, {"last", e.last}};
}

void from_json(const nlohmann::json& j, EquNumbers& e) {
    engine::ReadField(j, "first", e.first);
    engine::ReadField(j, "second", e.second);
    engine::ReadField(j, "third", e.third);
    engine::ReadField(j, "last", e.last);
}

}  // namespace Save
