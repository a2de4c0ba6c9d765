#pragma once
// Reading and writing plain records as JSON objects, field by field.
//
//   void from_json(const Json& j, Recipe& r) {
//       ReadField(j, "id", r.id);      // an absent or mistyped member keeps its default
//       ReadField(j, "mode", r.mode);  // enums are stored as their integers
//   }
//
// Every number read here goes through CheckedInt or CheckedFloat
// (engine/core/JsonText.h): a value out of its member's range (1e10 into an
// int) or with a fraction where a whole number belongs is mistyped, never
// cast. Maps whose keys are not strings are stored as arrays of
// {"key", "value"} objects in their order; date-times as local ISO 8601 text.

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/core/WallClock.h"
#include "engine/save/OrderedMap.h"

namespace engine {

using Json = nlohmann::json;

namespace json_detail {
template <typename T>
struct Shape {
    static constexpr bool vector = false, array = false, orderedMap = false;
};
template <typename U, typename A>
struct Shape<std::vector<U, A>> {
    static constexpr bool vector = true, array = false, orderedMap = false;
};
template <typename U, std::size_t N>
struct Shape<std::array<U, N>> {
    static constexpr bool vector = false, array = true, orderedMap = false;
};
template <typename K, typename V>
struct Shape<OrderedMap<K, V>> {
    static constexpr bool vector = false, array = false, orderedMap = true;
};
}  // namespace json_detail

// Reads `j` into `out` when it holds a T, checking every number on the way
// down (lists, fixed-size lists and keyed lists element by element); other
// records through their own from_json. False, with `out` unchanged, when `j`
// holds anything else: a number read from a flag, a count out of range, a
// list with a mistyped element.
template <typename T>
bool ReadValue(const Json& j, T& out) {
    using Shape = json_detail::Shape<T>;
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return false;
        out = j.get<bool>();
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        auto v = CheckedInt<T>(j);
        if (v) out = *v;
        return v.has_value();
    } else if constexpr (std::is_floating_point_v<T>) {
        auto v = CheckedFloat<T>(j);
        if (v) out = *v;
        return v.has_value();
    } else if constexpr (std::is_enum_v<T>) {
        auto v = CheckedInt<std::underlying_type_t<T>>(j);
        if (v) out = static_cast<T>(*v);
        return v.has_value();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return false;
        out = j.get<std::string>();
        return true;
    } else if constexpr (Shape::vector) {
        if (!j.is_array()) return false;
        T read;
        read.reserve(j.size());
        for (const Json& item : j) {
            typename T::value_type v{};
            if (!ReadValue(item, v)) return false;
            read.push_back(std::move(v));
        }
        out = std::move(read);
        return true;
    } else if constexpr (Shape::array) {
        // As the JSON library reads them: the first N items, more are ignored.
        if (!j.is_array() || j.size() < std::tuple_size_v<T>) return false;
        T read{};
        for (std::size_t i = 0; i < read.size(); ++i)
            if (!ReadValue(j[i], read[i])) return false;
        out = std::move(read);
        return true;
    } else if constexpr (Shape::orderedMap) {
        if (!j.is_array()) return false;
        T read;
        for (const Json& item : j) {
            if (!item.is_object() || !item.contains("key") || !item.contains("value")) return false;
            // Key and value apart: a pair would ask whether V is default
            // constructible, which clang answers too early for nested records.
            typename T::value_type::first_type key{};
            typename T::value_type::second_type value{};
            if (!ReadValue(item["key"], key) || !ReadValue(item["value"], value)) return false;
            read.Set(key, std::move(value));
        }
        out = std::move(read);
        return true;
    } else {
        try {
            T read{};
            j.get_to(read);
            out = std::move(read);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }
}

// Sets `member` from j[name] when j is an object holding a value of the right
// type (ReadValue); otherwise leaves it as it was.
template <typename T>
bool ReadField(const Json& j, const char* name, T& member) {
    if (!j.is_object()) return false;
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return false;
    return ReadValue(*it, member);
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
    if (!ReadValue(j, map))
        throw std::invalid_argument("a keyed list must be an array of {\"key\", \"value\"}");
}

}  // namespace engine
