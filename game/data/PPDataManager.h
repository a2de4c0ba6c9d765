#pragma once
// A store of records in the key-value preferences, field by field, through a
// record's field table. Each field's key is the key name, the record's type
// name, the field's type name and the field's own name joined by "_"
// ("Player_DataMgr_int_HintCount"). An int is stored as an integer, a float
// as a float, a text (and a date-time, as its ISO text) as a text, a bool as
// the integer 1 or 0; a list stores its count under the key and each item
// under the key + "_" + its index. Every value is written at once and logged.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/base/SingletonBase.h"
#include "game/data/RecordFields.h"

class PPDataManager : public SingletonBase<PPDataManager> {
public:
    // Stores every field of `record`.
    template <typename R>
    void SaveData(const R& record, std::string_view keyName, std::string_view typeName,
                  const RecordFields<R>& fields) {
        for (const RecordField<R>& f : fields.All())
            SaveValue(f.get(record), f.kind, Key(keyName, typeName, f));
    }
    // Rebuilds `record` from the store; a field with nothing usable stored
    // takes its default.
    template <typename R>
    void LoadData(R& record, std::string_view keyName, std::string_view typeName,
                  const RecordFields<R>& fields) {
        for (const RecordField<R>& f : fields.All()) {
            if (f.read == FieldRead::Never) continue;
            nlohmann::json v = LoadValue(f.kind, Key(keyName, typeName, f));
            std::optional<nlohmann::json> usable = v.is_null() ? std::nullopt : f.Check(v);
            f.set(record, usable ? *usable : f.fallback);
        }
    }

    // One value of a kind under `key`.
    void SaveValue(const nlohmann::json& value, FieldKind kind, const std::string& key);
    // The value of a kind stored under `loadName`; null when none is.
    nlohmann::json LoadValue(FieldKind kind, const std::string& loadName);

    // The type name a field's kind takes in its key.
    static std::string_view TypeName(FieldKind kind);

private:
    friend class SingletonBase<PPDataManager>;
    PPDataManager() = default;

    template <typename R>
    static std::string Key(std::string_view keyName, std::string_view typeName,
                           const RecordField<R>& f) {
        return std::string(keyName) + "_" + std::string(typeName) + "_" +
               std::string(TypeName(f.kind)) + "_" + std::string(f.name);
    }
};
