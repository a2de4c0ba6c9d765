#pragma once
// Builds scene objects from a template: a JSON tree, one node per object.
// Everything but the structure has a default, so a node can be as short as
// {"name": "Title"}.
//
//   {
//     "name": "HintPanel",            default "Object"
//     "active": false,                default true
//     "tag": "Panel",                 default none
//     "rect": {                       any subset; the defaults are a 100 x 100
//       "anchorMin": [0, 0],            box centred on its parent
//       "anchorMax": [1, 1],
//       "anchor": [0.5, 1],           sets both anchors at once
//       "stretch": true,              anchors 0..1 and size delta 0: fills the parent
//       "pivot": [0.5, 0.5],
//       "anchoredPosition": [0, -40],
//       "sizeDelta": [600, 120],
//       "scale": 1.2,                 or [x, y] or [x, y, z]
//       "rotation": 90                degrees, counter-clockwise
//     },
//     "components": [
//       {"type": "Image", "sprite": "sprites/panel", "color": "#FFFFFFFF"},
//       {"type": "HintPanel", "closeBtn": "Bottom/CloseBtn"}
//     ],
//     "children": [
//       {"name": "Bottom", "children": [{"name": "CloseBtn"}]},
//       {"template": "prefab/Coin", "name": "Coin1", "rect": {"anchoredPosition": [0, 80]}}
//     ]
//   }
//
// A node with "template" is built from that template (a resource path), and
// the node's own keys then rename, place, and add components and children to
// it; references inside the named template stay relative to its own root.
//
// Component entries are made through ComponentRegistry by their "type"; the
// rest of the entry is handed to the component's ReadFields() once the
// whole tree stands, so references between parts of the template (paths
// from the template's root, see TemplateFields) always resolve. Creation
// hooks run after that, parent first. Keys starting with "_" are comments.
// Unknown component types and keys are logged and skipped.

#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class SceneObject;

class Template {
public:
    // Builds the tree under `parent` (or as a root) and returns its root;
    // null (logged) when `tree` is not an object. `source` names the
    // template in log lines (its resource path).
    static SceneObject* Instantiate(const nlohmann::json& tree, SceneObject* parent = nullptr,
                                    std::string_view source = "template");
};

}  // namespace engine
