#pragma once
// The fields a template gives one component, as its ReadFields() sees them:
// plain values read by key, and references to other objects of the same
// template given as paths from the template's root ("Bottom/HintBtn"; "."
// is the root itself). A reference to a component names the object that
// carries it. Reading never throws: a field of the wrong type, or a path
// that leads nowhere, logs a warning and leaves the value as it was.
//
//   void ReadFields(const TemplateFields& f) override {
//       f.Read("speed", speed_);
//       hintBtn_ = f.Component<Button>("hintBtn");
//   }

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

namespace engine {

class TemplateFields {
public:
    // `fields` is the component's entry; `self` the object it is on; `root`
    // the template's root; `source` names the template in log lines.
    TemplateFields(const nlohmann::json& fields, SceneObject* self, SceneObject* root,
                   std::string_view source);

    const nlohmann::json& Json() const { return fields_; }
    SceneObject* Self() const { return self_; }
    SceneObject* Root() const { return root_; }
    bool Has(std::string_view key) const;

    // Reads `key` into `out` when it is there and of a fitting type; numbers
    // must fit `out` (CheckedInt, CheckedFloat).
    template <typename T>
    bool Read(std::string_view key, T& out) const {
        const nlohmann::json* v = Find(key);
        if (!v) return false;
        if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
            std::optional<T> n;
            if constexpr (std::is_integral_v<T>)
                n = CheckedInt<T>(*v);
            else
                n = CheckedFloat<T>(*v);
            if (n) {
                out = *n;
                return true;
            }
            WrongType(key, "not a number that fits: " + v->dump());
            return false;
        }
        try {
            T value = v->get<T>();
            out = std::move(value);
            return true;
        } catch (const nlohmann::json::exception& e) {
            WrongType(key, e.what());
            return false;
        }
    }
    // Vectors as [x, y] or [x, y, z]; colours as [r, g, b(, a)] in 0..1 or
    // "#RRGGBB" / "#RRGGBBAA".
    bool Read(std::string_view key, Vec2& out) const;
    bool Read(std::string_view key, Vec3& out) const;
    bool Read(std::string_view key, Color& out) const;

    // The value at `key`, or `fallback`.
    template <typename T>
    T Get(std::string_view key, T fallback) const {
        Read(key, fallback);
        return fallback;
    }

    // The object a reference field names; null when it is absent, empty or
    // leads nowhere (logged).
    SceneObject* Object(std::string_view key) const;
    // The component of type C on the object a reference field names.
    template <typename C>
    C* Component(std::string_view key) const {
        SceneObject* o = Object(key);
        if (!o) return nullptr;
        C* c = o->GetComponent<C>();
        if (!c) Missing(key, "no such component on " + o->Path());
        return c;
    }
    // A list of references; entries that lead nowhere are left out.
    std::vector<SceneObject*> Objects(std::string_view key) const;
    template <typename C>
    std::vector<C*> Components(std::string_view key) const {
        std::vector<C*> out;
        for (SceneObject* o : Objects(key))
            if (C* c = o->GetComponent<C>())
                out.push_back(c);
            else
                Missing(key, "no such component on " + o->Path());
        return out;
    }
    // The object at a path from the template's root ("." for the root).
    SceneObject* Resolve(std::string_view path) const;

private:
    const nlohmann::json* Find(std::string_view key) const;
    void WrongType(std::string_view key, const std::string& why) const;
    void Missing(std::string_view key, const std::string& why) const;

    const nlohmann::json& fields_;
    SceneObject* self_;
    SceneObject* root_;
    std::string source_;
};

}  // namespace engine
