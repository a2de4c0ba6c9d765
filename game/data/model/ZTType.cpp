/*
 * Reads and writes level recipes as JSON. ParseList turns the text into a list, which converts
 * each recipe through from_json and its Read helpers; these throw on a bad value, and ParseList
 * alone turns the exception into an empty result. DumpList goes the other way and lays out the
 * wrapper by hand to keep one recipe per line.
 */
#include "game/data/model/ZTType.h"

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/save/CheckedInt.h"

namespace {

using nlohmann::json;

// Leaves `field` untouched when the key is missing or null, which is how defaults survive. A value
// of the wrong type makes get throw.
template <typename T>
void ReadMember(const json& j, const char* key, T& field) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    field = it->get<T>();
}

// A whole number that fits an int (3.0 counts; a flag reads as 0 or 1).
// Anything else damages the recipe: 1e10, 2.5 or "3" throw, and the reader
// of the table drops that recipe with a log line.
void ReadInt(const json& j, const char* key, int& field) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    if (it->is_boolean()) {
        field = it->get<bool>() ? 1 : 0;
        return;
    }
    std::optional<int> v = engine::CheckedInt<int>(*it);
    if (!v)
        throw json::type_error::create(
            302,
            std::string("\"") + key + "\" holds " +
                (it->is_number() ? it->dump() : std::string("a ") + it->type_name()) +
                ", not a whole number of the game",
            &j);
    field = *v;
}

// Accepts numbers as flags: 0 is false, and any other number, 0.5 included, is true. A string or
// an object throws.
void ReadBool(const json& j, const char* key, bool& field) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    field = it->is_number() ? it->get<double>() != 0 : it->get<bool>();
}

}  // namespace

void to_json(json& j, const ZTType& t) {
    j = json{{"id", t.id},
             {"name", t.name},
             {"mode", static_cast<int>(t.mode)},
             {"addCount", t.addCount},
             {"plusCount", t.plusCount},
             {"multiplyCount", t.multiplyCount},
             {"divideCount", t.divideCount},
             {"blandCount", t.blandCount},
             {"sevenCount", t.sevenCount},
             {"equalityCount", t.equalityCount},
             {"isLock", t.isLock},
             {"starCount", t.starCount},
             {"shortTime", t.shortTime},
             {"longTime", t.longTime},
             {"bestTime", t.bestTime}};
}

void from_json(const json& j, ZTType& t) {
    if (!j.is_object()) throw json::type_error::create(302, "a recipe must be an object", &j);
    ReadInt(j, "id", t.id);
    ReadMember(j, "name", t.name);
    // ReadInt fills an int, so the enum goes through one. It starts from the present mode, which a
    // missing key then keeps.
    int mode = static_cast<int>(t.mode);
    ReadInt(j, "mode", mode);
    t.mode = static_cast<equalitys::Mode>(mode);
    ReadInt(j, "addCount", t.addCount);
    ReadInt(j, "plusCount", t.plusCount);
    ReadInt(j, "multiplyCount", t.multiplyCount);
    ReadInt(j, "divideCount", t.divideCount);
    ReadInt(j, "blandCount", t.blandCount);
    ReadInt(j, "sevenCount", t.sevenCount);
    ReadInt(j, "equalityCount", t.equalityCount);
    ReadBool(j, "isLock", t.isLock);
    ReadInt(j, "starCount", t.starCount);
    ReadInt(j, "shortTime", t.shortTime);
    ReadInt(j, "longTime", t.longTime);
    ReadInt(j, "bestTime", t.bestTime);
}

void to_json(json& j, const ZTType::ZTTypeList& list) {
    j = json{{"ztTypes", list.ztTypes}};
}

void from_json(const json& j, ZTType::ZTTypeList& list) {
    if (!j.is_object()) throw json::type_error::create(302, "a recipe table must be an object", &j);
    ReadMember(j, "ztTypes", list.ztTypes);
}

std::optional<ZTType::ZTTypeList> ZTType::ParseList(std::string_view text, std::string* error) {
    try {
        // The vector is converted as a whole, so a single bad recipe fails the entire table. The
        // catch covers both broken syntax and wrong types, as the two share this base class.
        return json::parse(text).get<ZTTypeList>();
    } catch (const json::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

std::string ZTType::DumpList(const std::vector<ZTType>& types) {
    std::string out = "{\"ztTypes\":[\n";
    for (size_t i = 0; i < types.size(); ++i) {
        out += json(types[i]).dump();
        // JSON allows no comma after the last element: two recipes end in ",\n" and "\n", and an
        // empty list writes none and still parses.
        out += i + 1 < types.size() ? ",\n" : "\n";
    }
    out += "]}\n";
    return out;
}
