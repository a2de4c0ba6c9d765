/*
 * Turns one component's JSON entry into typed values and object pointers. The readers look their
 * key up through Find, which treats a null value like an absent key, so both are passed over
 * without a log line. A value of the wrong shape goes to WrongType and a path that leads nowhere
 * to Missing, and both name the template, the key and the object in the warning. The entry is held
 * by reference, so the JSON must outlive this object.
 */
#include "engine/core/TemplateFields.h"

#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {
namespace {
// Checks the length before writing, so `out` needs room for maxCount floats at most. A bad entry
// stops the loop with earlier ones already stored: [1, "x"] fails after writing out[0]. That is
// why callers pass a scratch array.
bool Numbers(const nlohmann::json& v, size_t minCount, size_t maxCount, float* out) {
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount) return false;
    for (size_t i = 0; i < v.size(); ++i) {
        auto n = CheckedFloat<float>(v[i]);
        if (!n) return false;
        out[i] = *n;
    }
    return true;
}

// Each pair of digits fills one channel: "#FF8000" gives 1, 128/255 and 0, and alpha keeps its 1
// because the loop ends before a fourth pair.
bool HexColor(const std::string& s, Color& out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
        std::string pair = s.substr(i + 1, 2);
        char* end = nullptr;
        long n = std::strtol(pair.c_str(), &end, 16);
        // strtol stops at the first character it cannot use, so "1G" ends one short and the colour
        // is refused.
        if (end != pair.c_str() + 2) return false;
        c[i / 2] = static_cast<float>(n) / 255.0f;
    }
    out = Color{c[0], c[1], c[2], c[3]};
    return true;
}
}  // namespace

TemplateFields::TemplateFields(const nlohmann::json& fields, SceneObject* self, SceneObject* root,
                               std::string_view source)
    : fields_(fields), self_(self), root_(root), source_(source) {}

const nlohmann::json* TemplateFields::Find(std::string_view key) const {
    if (!fields_.is_object()) return nullptr;
    auto it = fields_.find(key);
    if (it == fields_.end() || it->is_null()) return nullptr;
    return &*it;
}

bool TemplateFields::Has(std::string_view key) const {
    return Find(key) != nullptr;
}

void TemplateFields::WrongType(std::string_view key, const std::string& why) const {
    LogWarning("template " + source_ + ": field " + std::string(key) + " on " + self_->Path() +
               " has the wrong type (" + why + ")");
}

void TemplateFields::Missing(std::string_view key, const std::string& why) const {
    LogWarning("template " + source_ + ": reference " + std::string(key) + " on " + self_->Path() +
               ": " + why);
}

bool TemplateFields::Read(std::string_view key, Vec2& out) const {
    const nlohmann::json* v = Find(key);
    if (!v) return false;
    float f[2];
    if (!Numbers(*v, 2, 2, f)) {
        WrongType(key, "expected [x, y]");
        return false;
    }
    out = Vec2{f[0], f[1]};
    return true;
}

bool TemplateFields::Read(std::string_view key, Vec3& out) const {
    const nlohmann::json* v = Find(key);
    if (!v) return false;
    // A two-number value leaves z at 0.
    float f[3] = {0, 0, 0};
    if (!Numbers(*v, 2, 3, f)) {
        WrongType(key, "expected [x, y, z]");
        return false;
    }
    out = Vec3{f[0], f[1], f[2]};
    return true;
}

bool TemplateFields::Read(std::string_view key, Color& out) const {
    const nlohmann::json* v = Find(key);
    if (!v) return false;
    float f[4] = {1, 1, 1, 1};
    // A string that is no hex colour falls through to Numbers, which refuses anything but an
    // array, so both forms end in the same warning.
    if (v->is_string() && HexColor(v->get<std::string>(), out)) return true;
    if (Numbers(*v, 3, 4, f)) {
        out = Color{f[0], f[1], f[2], f[3]};
        return true;
    }
    WrongType(key, "expected [r, g, b, a] or \"#RRGGBBAA\"");
    return false;
}

SceneObject* TemplateFields::Resolve(std::string_view path) const {
    if (path == ".") return root_;
    return root_->Find(path);
}

SceneObject* TemplateFields::Object(std::string_view key) const {
    const nlohmann::json* v = Find(key);
    if (!v) return nullptr;
    if (!v->is_string()) {
        WrongType(key, "expected a path");
        return nullptr;
    }
    const std::string& path = v->get_ref<const std::string&>();
    // An empty path means no reference and gives null without a warning.
    if (path.empty()) return nullptr;
    SceneObject* o = Resolve(path);
    if (!o) Missing(key, "nothing at \"" + path + "\"");
    return o;
}

std::vector<SceneObject*> TemplateFields::Objects(std::string_view key) const {
    std::vector<SceneObject*> out;
    const nlohmann::json* v = Find(key);
    if (!v) return out;
    if (!v->is_array()) {
        WrongType(key, "expected a list of paths");
        return out;
    }
    // Bad entries are skipped, so the result can be shorter than the list and positions in the two
    // need not match.
    for (const auto& item : *v) {
        if (!item.is_string()) {
            WrongType(key, "expected a path");
            continue;
        }
        const std::string& path = item.get_ref<const std::string&>();
        if (SceneObject* o = Resolve(path))
            out.push_back(o);
        else
            Missing(key, "nothing at \"" + path + "\"");
    }
    return out;
}

}  // namespace engine
