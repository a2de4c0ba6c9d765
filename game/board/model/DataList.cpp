/*
 * Converts layouts between JSON text and structs through the to_json and from_json overloads that
 * nlohmann::json finds by argument lookup. Parse builds the JSON tree, then from_json descends
 * from DataList through SaveData to Pairs, with each number read by ReadInt or ReadIntValue. A
 * value of the wrong type throws a json exception, which Parse turns into an empty result and an
 * error text. Dump takes the opposite way through the to_json overloads.
 */
#include "game/board/model/DataList.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

namespace Diamonds {
namespace {

using nlohmann::json;

// A number beyond the range of int saturates at its end, so an edited file
// can hold any number without the cast being undefined.
int Saturated(double value) {
    // The negated comparison also catches NaN, which fails every comparison and so returns INT_MIN
    // instead of reaching the cast.
    if (!(value > static_cast<double>(INT_MIN))) return INT_MIN;
    if (!(value < static_cast<double>(INT_MAX))) return INT_MAX;
    return static_cast<int>(value);
}

// Level files may hold coordinates as floats; the game truncates them.
int ReadIntValue(const json& v, const char* key, const json& parent) {
    // Unsigned comes first because is_number_integer is true for unsigned numbers too; read as
    // int64_t, 18446744073709551615 would turn into -1.
    if (v.is_number_unsigned()) {
        const auto value = v.get<uint64_t>();
        return value > static_cast<uint64_t>(INT_MAX) ? INT_MAX : static_cast<int>(value);
    }
    if (v.is_number_integer()) {
        const auto value = v.get<int64_t>();
        return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
    }
    // The fraction drops towards zero: 3.9 gives 3 and -3.9 gives -3, while 1e10 ends at INT_MAX.
    if (v.is_number()) return Saturated(std::trunc(v.get<double>()));
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    throw json::type_error::create(302, std::string("member ") + key + " is not a number", &parent);
}

// A missing key and an explicit null both give the fallback, while a string, list or object
// throws. The from_json overloads pass the member's present value as fallback, so an absent key
// leaves it unchanged.
int ReadInt(const json& j, const char* key, int fallback) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return fallback;
    return ReadIntValue(*it, key, j);
}

boardmodel::GridPos ReadVector(const json& j) {
    if (!j.is_object()) throw json::type_error::create(302, "a 2-D vector must be an object", &j);
    return {ReadInt(j, "x", 0), ReadInt(j, "y", 0)};
}

json WriteVector(const boardmodel::GridPos& p) {
    return json{{"x", p.x}, {"y", p.y}};
}

// Assigns `out` only after the whole list has been converted, so a missing key, a null or a throw
// leaves its old content in place.
template <typename T>
void ReadList(const json& j, const char* key, std::vector<T>& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    if constexpr (std::is_same_v<T, int>) {
        // Each number as the members are read: 1e10 saturates, never a cast.
        if (!it->is_array())
            throw json::type_error::create(302, std::string("member ") + key + " is not a list",
                                           &j);
        std::vector<int> read;
        read.reserve(it->size());
        for (const json& v : *it) read.push_back(ReadIntValue(v, key, j));
        out = std::move(read);
    } else {
        out = it->get<std::vector<T>>();
    }
}

}  // namespace

void to_json(json& j, const Pairs& p) {
    j = json{{"Key", p.Key}, {"Value", p.Value}};
}

void from_json(const json& j, Pairs& p) {
    p.Key = ReadInt(j, "Key", p.Key);
    p.Value = ReadInt(j, "Value", p.Value);
}

void to_json(json& j, const SaveData& d) {
    json positions = json::array();
    for (const auto& p : d.positions) positions.push_back(WriteVector(p));
    j = json{{"positions", positions},   {"First", d.First},
             {"Second", d.Second},       {"Third", d.Third},
             {"Last", d.Last},           {"opeFirst", d.opeFirst},
             {"opeSecond", d.opeSecond}, {"DeduDiamonNumbers", d.DeduDiamonNumbers}};
}

// Positions go through ReadVector one by one, since GridPos has no from_json overload of its own.
void from_json(const json& j, SaveData& d) {
    if (auto it = j.find("positions"); it != j.end() && !it->is_null()) {
        d.positions.clear();
        for (const auto& p : *it) d.positions.push_back(ReadVector(p));
    }
    d.First = ReadInt(j, "First", d.First);
    d.Second = ReadInt(j, "Second", d.Second);
    d.Third = ReadInt(j, "Third", d.Third);
    d.Last = ReadInt(j, "Last", d.Last);
    d.opeFirst = ReadInt(j, "opeFirst", d.opeFirst);
    d.opeSecond = ReadInt(j, "opeSecond", d.opeSecond);
    ReadList(j, "DeduDiamonNumbers", d.DeduDiamonNumbers);
}

void to_json(json& j, const DataList& d) {
    j = json{{"TableSize", WriteVector(d.TableSize)},
             {"datas", d.datas},
             {"DigAres", d.DigAres},
             {"mode", d.mode}};
}

void from_json(const json& j, DataList& d) {
    if (auto it = j.find("TableSize"); it != j.end() && !it->is_null())
        d.TableSize = ReadVector(*it);
    ReadList(j, "datas", d.datas);
    ReadList(j, "DigAres", d.DigAres);
    d.mode = ReadInt(j, "mode", d.mode);
}

std::optional<DataList> DataList::Parse(std::string_view text, std::string* error) {
    try {
        json j = json::parse(text);
        // Needed because find on a non-object just returns end(): without this test the text "5"
        // would load as a layout of defaults.
        if (!j.is_object()) {
            if (error) *error = "a layout file must hold one JSON object";
            return std::nullopt;
        }
        return j.get<DataList>();
    } catch (const json::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

std::string DataList::Dump() const {
    return json(*this).dump();
}

}  // namespace Diamonds
