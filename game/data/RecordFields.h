#pragma once
// One description per stored record: a table of its fields, each with its key
// in the save file, the member's own name, its kind and its default, used
// both to read the record and to write it (and by the preferences store,
// which names its keys after the member). A stored value of the wrong kind,
// or a whole number outside the field's range (read through engine::CheckedInt),
// is logged and the field takes its default; the file is copied aside before
// the next save replaces it.
//
//   static const RecordFields<DataMgr> fields = {
//       IntField<DataMgr>("HintCount", "HintCount", &DataMgr::hintCount_, 3, 0),
//       BoolField<DataMgr>("isBlackTheme", "isBlackTheme", &DataMgr::isBlackTheme, false)};
//   fields.Read(data, "Normal.json");

#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/save/CheckedInt.h"
#include "engine/save/SaveFiles.h"

// What a field holds, as far as storing it goes.
enum class FieldKind { Int, Bool, Float, String, DateTime, IntList, BoolList };

// When the record's load reads a field.
enum class FieldRead {
    Always,  // with every other such field (`RecordFields::Read`)
    Own,     // by a step of its own (`RecordFields::ReadOne`), e.g. the first-start time
    Never,   // written only
};

template <typename R>
struct RecordField {
    std::string_view key;   // its key in the save file
    std::string_view name;  // the member it fills, as the record names it
    FieldKind kind;
    nlohmann::json fallback;           // the value when absent or unusable
    int min = INT_MIN, max = INT_MAX;  // the range of an Int or of IntList items
    FieldRead read = FieldRead::Always;
    std::function<nlohmann::json(const R&)> get;         // the member as stored
    std::function<void(R&, const nlohmann::json&)> set;  // takes a checked value

    // `stored` when it fits the field, else nothing.
    std::optional<nlohmann::json> Check(const nlohmann::json& stored) const {
        auto item = [this](const nlohmann::json& v, FieldKind k) -> bool {
            switch (k) {
                case FieldKind::Int:
                    return engine::CheckedInt(v, min, max).has_value();
                case FieldKind::Bool:
                    return v.is_boolean();
                case FieldKind::Float:
                    return engine::CheckedFloat<float>(v).has_value();
                case FieldKind::String:
                    return v.is_string();
                case FieldKind::DateTime: {
                    engine::LocalDateTime t;
                    return v.is_string() && engine::WallClock::ParseIso(v.get<std::string>(), t);
                }
                default:
                    return false;
            }
        };
        if (kind == FieldKind::IntList || kind == FieldKind::BoolList) {
            if (!stored.is_array()) return std::nullopt;
            FieldKind each = kind == FieldKind::IntList ? FieldKind::Int : FieldKind::Bool;
            for (const nlohmann::json& v : stored)
                if (!item(v, each)) return std::nullopt;
            return stored;
        }
        if (!item(stored, kind)) return std::nullopt;
        return stored;
    }
};

template <typename R>
class RecordFields {
public:
    RecordFields(std::initializer_list<RecordField<R>> fields) : fields_(fields) {}

    const std::vector<RecordField<R>>& All() const { return fields_; }
    // The field stored under `key`; null when there is none.
    const RecordField<R>* Find(std::string_view key) const {
        for (const RecordField<R>& f : fields_)
            if (f.key == key) return &f;
        return nullptr;
    }

    // Reads every `Always` field from `file`, each with its default when absent or unusable.
    void Read(R& record, std::string_view file) const {
        for (const RecordField<R>& f : fields_)
            if (f.read == FieldRead::Always) ReadField(record, f, file);
    }
    // Reads one field; false when the file had no usable value for it.
    bool ReadOne(R& record, std::string_view key, std::string_view file) const {
        const RecordField<R>* f = Find(key);
        if (!f) {
            engine::LogError("RecordFields: no field " + std::string(key));
            return false;
        }
        return ReadField(record, *f, file);
    }
    // Writes every field into `file`.
    void Write(const R& record, std::string_view file) const {
        for (const RecordField<R>& f : fields_)
            engine::SaveFiles::SaveJson(f.key, f.get(record), file);
    }

private:
    static bool ReadField(R& record, const RecordField<R>& f, std::string_view file) {
        std::optional<nlohmann::json> stored = engine::SaveFiles::LoadJson(f.key, file);
        std::optional<nlohmann::json> usable = stored ? f.Check(*stored) : std::nullopt;
        if (stored && !usable) {
            engine::LogWarning("\"" + std::string(f.key) + "\" in " + std::string(file) + " is " +
                               engine::SaveFiles::Describe(*stored) +
                               ", not a fitting value; it takes " + f.fallback.dump());
            // The file's own bytes are kept aside before a save writes the default.
            engine::SaveFiles::NoteDroppedValues(file);
        }
        f.set(record, usable ? *usable : f.fallback);
        return usable.has_value();
    }

    std::vector<RecordField<R>> fields_;
};

// --- Builders, one per kind of member ---

template <typename R, typename M>
RecordField<R> IntField(std::string_view key, std::string_view name, M R::*member, int fallback,
                        int min = INT_MIN, int max = INT_MAX, FieldRead read = FieldRead::Always) {
    return {key,
            name,
            FieldKind::Int,
            fallback,
            min,
            max,
            read,
            [member](const R& r) { return nlohmann::json(r.*member); },
            [member](R& r, const nlohmann::json& v) { r.*member = v.get<int>(); }};
}

template <typename R>
RecordField<R> BoolField(std::string_view key, std::string_view name, bool R::*member,
                         bool fallback, FieldRead read = FieldRead::Always) {
    return {key,
            name,
            FieldKind::Bool,
            fallback,
            INT_MIN,
            INT_MAX,
            read,
            [member](const R& r) { return nlohmann::json(r.*member); },
            [member](R& r, const nlohmann::json& v) { r.*member = v.get<bool>(); }};
}

// A list member (std::array or std::vector of int or bool).
template <typename R, typename List>
RecordField<R> ListField(std::string_view key, std::string_view name, List R::*member,
                         nlohmann::json fallback, FieldKind kind, int min = INT_MIN,
                         FieldRead read = FieldRead::Always) {
    return {key,
            name,
            kind,
            fallback,
            min,
            INT_MAX,
            read,
            [member](const R& r) { return nlohmann::json(r.*member); },
            [member, fallback](R& r, const nlohmann::json& v) {
                // A stored list of another length keeps the default's length.
                List list = fallback.get<List>();
                for (size_t i = 0; i < list.size() && i < v.size(); ++i)
                    list[i] = v[i].template get<typename List::value_type>();
                r.*member = list;
            }};
}

template <typename R>
RecordField<R> DateTimeField(std::string_view key, std::string_view name,
                             engine::LocalDateTime R::*member, FieldRead read) {
    return {key,
            name,
            FieldKind::DateTime,
            nlohmann::json(),
            INT_MIN,
            INT_MAX,
            read,
            [member](const R& r) { return nlohmann::json(r.*member); },
            [member](R& r, const nlohmann::json& v) {
                if (!v.is_null()) r.*member = v.get<engine::LocalDateTime>();
            }};
}
