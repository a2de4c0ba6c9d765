/*
 * Moves single typed JSON values in and out of the key-value preferences. SaveValue and LoadValue
 * mirror each other: a scalar sits under one key, while a list stores its length there and both
 * methods call themselves for the items. LoadValue answers null for a key that is not stored, and
 * LoadData in the header turns that null into the field's default.
 */
#include "game/data/PPDataManager.h"

#include "engine/core/Log.h"
#include "engine/save/Preferences.h"

using engine::Preferences;
using Json = nlohmann::json;

// These texts are part of each field's stored key, so changing one leaves values saved under the
// old key unfound.
std::string_view PPDataManager::TypeName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Int:
            return "int";
        case FieldKind::Bool:
            return "bool";
        case FieldKind::Float:
            return "float";
        case FieldKind::String:
            return "string";
        case FieldKind::DateTime:
            return "DateTime";
        case FieldKind::IntList:
            return "List<int>";
        case FieldKind::BoolList:
            return "List<bool>";
    }
    return "object";
}

// A value of the wrong JSON type is stored as zero, false, empty text or an empty list, not
// skipped, so the key exists afterwards.
void PPDataManager::SaveValue(const Json& value, FieldKind kind, const std::string& key) {
    engine::LogDebug("PPDataManager save " + key + " = " + value.dump());
    switch (kind) {
        case FieldKind::Int:
            Preferences::SetInt(key, value.is_number() ? value.get<int>() : 0);
            return;
        case FieldKind::Bool:
            Preferences::SetInt(key, value.is_boolean() && value.get<bool>() ? 1 : 0);
            return;
        case FieldKind::Float:
            Preferences::SetFloat(key, value.is_number() ? value.get<float>() : 0.0f);
            return;
        case FieldKind::String:
        case FieldKind::DateTime:
            Preferences::SetString(key, value.is_string() ? value.get<std::string>() : "");
            return;
        case FieldKind::IntList:
        case FieldKind::BoolList: {
            FieldKind item = kind == FieldKind::IntList ? FieldKind::Int : FieldKind::Bool;
            int count = value.is_array() ? static_cast<int>(value.size()) : 0;
            // The list [7, 9] under K becomes K = 2, K_0 = 7, K_1 = 9; the count is what bounds a
            // later load.
            Preferences::SetInt(key, count);
            for (int i = 0; i < count; ++i)
                SaveValue(value[static_cast<size_t>(i)], item, key + "_" + std::to_string(i));
            return;
        }
    }
}

Json PPDataManager::LoadValue(FieldKind kind, const std::string& loadName) {
    // Null keeps "nothing stored" apart from a stored 0 or false.
    if (!Preferences::HasKey(loadName)) return Json();
    Json value;
    switch (kind) {
        case FieldKind::Int:
            value = Preferences::GetInt(loadName);
            break;
        case FieldKind::Bool:
            value = Preferences::GetInt(loadName) == 1;
            break;
        case FieldKind::Float:
            value = Preferences::GetFloat(loadName);
            break;
        case FieldKind::String:
        case FieldKind::DateTime:
            value = Preferences::GetString(loadName);
            break;
        case FieldKind::IntList:
        case FieldKind::BoolList: {
            FieldKind item = kind == FieldKind::IntList ? FieldKind::Int : FieldKind::Bool;
            // Starting from an array makes a stored count of 0 load as an empty list; null would
            // bring in the field's default instead.
            value = Json::array();
            int count = Preferences::GetInt(loadName);
            for (int i = 0; i < count; ++i) {
                Json v = LoadValue(item, loadName + "_" + std::to_string(i));
                if (v.is_null()) break;  // a list cut short keeps what was stored
                value.push_back(std::move(v));
            }
            break;
        }
    }
    engine::LogDebug("PPDataManager load " + loadName + " = " + value.dump());
    return value;
}
