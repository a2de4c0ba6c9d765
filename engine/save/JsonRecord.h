#pragma once
// Reading and writing plain records as JSON objects, field by field.
//
//   void from_json(const Json& j, Recipe& r) {
//       ReadField(j, "id", r.id);      // an absent or mistyped member keeps its default
//       ReadField(j, "mode", r.mode);  // enums are stored as their integers
//   }
//
// Maps whose keys are not strings are stored as arrays of {"key", "value"}
// objects in their order; date-times as local ISO 8601 text.

#include <stdexcept>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/core/WallClock.h"
#include "engine/save/OrderedMap.h"

namespace engine {

using Json = nlohmann::json;

// False when `j` plainly holds another kind of value than a T: a number read
// from a flag, say, which the JSON library would otherwise quietly convert.
template <typename T>
bool HoldsKindOf(const Json& j) {
    if constexpr (std::is_same_v<T, bool>)
        return j.is_boolean();
    else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>)
        return j.is_number();
    else
        return true;
}

// Sets `member` from j[name] when j is an object holding a value of the right
// type; otherwise leaves it as it was.
template <typename T>
bool ReadField(const Json& j, const char* name, T& member) {
    if (!j.is_object()) return false;
    auto it = j.find(name);
    if (it == j.end() || it->is_null() || !HoldsKindOf<T>(*it)) return false;
    try {
        T value = it->template get<T>();
        member = std::move(value);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Date-times as local ISO 8601 text ("2026-12-26T05:20:00").
inline void to_json(Json& j, const LocalDateTime& t) {
    j = WallClock::ToIso(t);
}
inline void from_json(const Json& j, LocalDateTime& t) {
    if (!j.is_string() || !WallClock::ParseIso(j.get_ref<const std::string&>(), t))
        throw std::invalid_argument("not a local ISO 8601 date-time: " + j.dump());
}

// Ordered maps as [{"key": k, "value": v}, ...].
template <typename K, typename V>
void to_json(Json& j, const OrderedMap<K, V>& map) {
    j = Json::array();
    for (const auto& [k, v] : map) j.push_back({{"key", k}, {"value", v}});
}
template <typename K, typename V>
void from_json(const Json& j, OrderedMap<K, V>& map) {
    if (!j.is_array()) throw std::invalid_argument("a keyed list must be an array");
    OrderedMap<K, V> read;
    for (const Json& item : j) {
        if (!item.is_object() || !item.contains("key") || !item.contains("value"))
            throw std::invalid_argument("a keyed list entry needs \"key\" and \"value\"");
        read.Set(item.at("key").template get<K>(), item.at("value").template get<V>());
    }
    map = std::move(read);
}

}  // namespace engine
