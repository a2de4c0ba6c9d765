/*
 * Turns a JSON template into a tree of scene objects in two passes. The first walks the nodes,
 * creating objects, placing them and attaching components, and records each component with its
 * JSON entry. The second hands those entries to the components once the whole tree exists, so a
 * field may refer to an object built later. A nested template gets its own Builder but shares the
 * BuildState, so its fields wait for the same second pass. Bad input is mostly logged and skipped,
 * and the rest is still built.
 */
#include "engine/core/Template.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/TemplateFields.h"

namespace engine {
namespace {

using nlohmann::json;

// One component waiting for its fields. `fields` points into JSON owned by the caller or by
// nestedTrees, so an entry is good only during one Instantiate. The strings are copies because a
// nested template's Builder is gone before the second pass.
struct Attached {
    Component* component;
    const json* fields;
    SceneObject* object;
    SceneObject* root;  // of the template the entry was written in
    std::string type;
    std::string source;
};

// What every template of one build shares, nested ones included.
struct BuildState {
    std::vector<Attached> attached;
    std::vector<std::shared_ptr<const json>> nestedTrees;  // kept until fields are read
};

// A template that names itself, directly or not, would never end.
constexpr int kMaxNesting = 8;

// Builds one template. A nested template has a Builder of its own so that its warnings carry its
// own source and its fields are read against its own root.
class Builder {
public:
    Builder(std::string_view source, BuildState& state, int depth = 0)
        : source_(source), state_(state), depth_(depth) {}

    SceneObject* Node(const json& node, SceneObject* parent) {
        std::string name = "Object";
        if (auto it = node.find("name"); it != node.end()) {
            if (it->is_string())
                name = it->get<std::string>();
            else
                Warn("a name that is not text");
        }
        SceneObject* obj = nullptr;
        // The named template is built first and this node's keys are applied on top: rect and
        // active override it, while components and children add to it. When it cannot be built, a
        // plain object takes its place, so the node's children still have a parent.
        if (auto it = node.find("template"); it != node.end()) obj = Nested(*it, parent);
        if (obj) {
            if (node.contains("name")) obj->SetName(name);
        } else {
            obj = Engine::Get().CreateObject(name, parent);
        }
        // Only the template's top node sets this, as the recursive calls find it already set. It
        // must come before the components, whose entries record it.
        if (!root_) root_ = obj;
        for (auto it = node.begin(); it != node.end(); ++it) {
            const std::string& key = it.key();
            const json& v = it.value();
            if (key == "name" || key == "template" || key == "components" || key == "children" ||
                key.starts_with("_"))
                continue;
            if (key == "active" && v.is_boolean())
                obj->SetActive(v.get<bool>());
            else if (key == "tag" && v.is_string())
                obj->SetTag(v.get<std::string>());
            else if (key == "rect" && v.is_object())
                Rect(v, obj);
            else
                Warn("key \"" + key + "\" on " + obj->Path() + " is unknown or of the wrong type");
        }
        if (auto it = node.find("components"); it != node.end()) {
            if (it->is_array())
                for (const json& entry : *it) AddComponent(entry, obj);
            else
                Warn("components of " + obj->Path() + " are not a list");
        }
        if (auto it = node.find("children"); it != node.end()) {
            if (it->is_array()) {
                for (const json& child : *it)
                    if (child.is_object())
                        Node(child, obj);
                    else
                        Warn("a child of " + obj->Path() + " is not an object");
            } else {
                Warn("children of " + obj->Path() + " are not a list");
            }
        }
        return obj;
    }

    // Gives every component its fields, each against its own template's root.
    static void ReadFields(const BuildState& state) {
        for (const Attached& a : state.attached) {
            // Caught per component, so one with bad fields does not keep the others from reading
            // theirs.
            try {
                a.component->ReadFields(TemplateFields(*a.fields, a.object, a.root, a.source));
            } catch (const std::exception& e) {
                LogWarning("template " + a.source + ": fields of " + a.type + " on " +
                           a.object->Path() + " failed: " + e.what());
            }
        }
    }

private:
    void Warn(const std::string& what) const { LogWarning("template " + source_ + ": " + what); }

    // Use `out` only on success: [1, "x"] writes the first number and then fails. `out` needs room
    // for maxCount floats, and those past the list's length keep their old values.
    bool Vector(const json& v, float* out, size_t minCount, size_t maxCount) const {
        if (!v.is_array() || v.size() < minCount || v.size() > maxCount) return false;
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) return false;
            out[i] = v[i].get<float>();
        }
        return true;
    }

    void Rect(const json& r, SceneObject* obj) {
        RectTransform& rt = obj->rect();
        // Starting from the current placement lets a node change one key of a nested template's
        // rect and keep the others.
        RectPlacement p = rt.Placement();
        // "stretch" first, so that explicit anchors and sizes refine it.
        if (auto it = r.find("stretch"); it != r.end() && it->is_boolean() && it->get<bool>()) {
            p.anchorMin = {0, 0};
            p.anchorMax = {1, 1};
            p.sizeDelta = {0, 0};
        }
        // nlohmann::json keeps object keys sorted, whatever their order in the text. "anchor"
        // therefore comes before "anchorMax" and "anchorMin", which can refine it: anchor [0.5,
        // 0.5] with anchorMax [1, 0.5] leaves anchorMin at (0.5, 0.5). "stretch" sorts after them
        // and would overwrite them, hence its separate step above.
        for (auto it = r.begin(); it != r.end(); ++it) {
            const std::string& key = it.key();
            const json& v = it.value();
            float f[3] = {0, 0, 0};
            bool ok = true;
            if (key == "stretch" || key.starts_with("_")) {
                ok = v.is_boolean() || key.starts_with("_");
            } else if (key == "scale") {
                // A single number scales all axes, so 2 gives (2, 2, 2); a pair leaves depth
                // alone, so [2, 3] gives (2, 3, 1).
                if (v.is_number()) {
                    float s = v.get<float>();
                    rt.SetLocalScale({s, s, s});
                } else if ((ok = Vector(v, f, 2, 3))) {
                    rt.SetLocalScale({f[0], f[1], v.size() == 3 ? f[2] : 1.0f});
                }
            } else if (key == "rotation") {
                if ((ok = v.is_number())) rt.SetLocalRotation(v.get<float>());
            } else {
                Vec2* target = key == "anchorMin"          ? &p.anchorMin
                               : key == "anchorMax"        ? &p.anchorMax
                               : key == "pivot"            ? &p.pivot
                               : key == "anchoredPosition" ? &p.anchoredPosition
                               : key == "sizeDelta"        ? &p.sizeDelta
                               : key == "anchor"           ? &p.anchorMin
                                                           : nullptr;
                // A known key with a bad value leaves the target unwritten and `ok` false, so it
                // reaches the same warning as an unknown key.
                if (target && (ok = Vector(v, f, 2, 2))) {
                    *target = Vec2{f[0], f[1]};
                    if (key == "anchor") p.anchorMax = *target;
                } else if (!target) {
                    ok = false;
                }
            }
            if (!ok)
                Warn("rect key \"" + key + "\" on " + obj->Path() +
                     " is unknown or of the wrong type");
        }
        rt.SetPlacement(p);
    }

    void AddComponent(const json& entry, SceneObject* obj) {
        auto type = entry.is_object() ? entry.find("type") : entry.end();
        if (!entry.is_object() || type == entry.end() || !type->is_string()) {
            Warn("a component of " + obj->Path() + " has no type");
            return;
        }
        const std::string& name = type->get_ref<const std::string&>();
        std::unique_ptr<Component> c = ComponentRegistry::Create(name);
        if (!c) {
            Warn("unknown component type " + name + " on " + obj->Path());
            return;
        }
        Component* raw = obj->AddComponent(std::move(c));
        // Stores the address of the entry, not a copy, so the tree must stay alive and unchanged
        // until ReadFields is done.
        state_.attached.push_back({raw, &entry, obj, root_, name, source_});
    }

    // Builds the template a node names as that node; null when it cannot.
    SceneObject* Nested(const json& path, SceneObject* parent) {
        if (!path.is_string()) {
            Warn("a template name that is not text");
            return nullptr;
        }
        const std::string& name = path.get_ref<const std::string&>();
        // The outermost template has depth 0, so nested ones reach depth 8 and a ninth level is
        // refused. A template naming itself thus ends with a warning and a plain object at the
        // bottom.
        if (depth_ >= kMaxNesting) {
            Warn("templates nested too deep at " + name);
            return nullptr;
        }
        auto tree = Resources::ParsedJson(name);
        if (!tree) return nullptr;
        if (!tree->is_object()) {
            LogWarning("template " + name + ": not an object");
            return nullptr;
        }
        // Keeps the tree alive after this call returns, since the recorded entries point into it.
        state_.nestedTrees.push_back(tree);
        Builder nested(name, state_, depth_ + 1);
        return nested.Node(*tree, parent);
    }

    std::string source_;
    BuildState& state_;
    int depth_;
    SceneObject* root_ = nullptr;
};

}  // namespace

SceneObject* Template::Instantiate(const nlohmann::json& tree, SceneObject* parent,
                                   std::string_view source) {
    if (!tree.is_object()) {
        LogWarning("template " + std::string(source) + ": not an object");
        return nullptr;
    }
    Engine& engine = Engine::Get();
    BuildState state;
    Builder builder(source, state);
    // The hold covers both passes, so that creation waits until the fields have been read;
    // releasing it earlier could show components their unset values.
    engine.HoldCreation();
    SceneObject* root = builder.Node(tree, parent);
    Builder::ReadFields(state);
    engine.ReleaseCreation();
    return root;
}

}  // namespace engine
