#pragma once
// Names one object below a root the way a player would point at it, rather
// than by its full path. Tests and scripts use it through the test driver.
//
//   Name        the first active object of that name anywhere below the root
//   A/B         a B directly below an A (the A anywhere below the root)
//   Name[k]     the k-th such object, from 0 (on any step of a path)
//   Name=text   one whose own text, or a text anywhere below it, reads
//               `text` (everything after the first "=", spaces included)
//
// Objects are taken in tree order (a parent before its children). Among the
// matches of a step the active ones count: an inactive object is picked only
// when none of that name is active, so "Banner" finds a hidden banner too.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;

struct ObjectSelector {
    // One step of the path: a name and, optionally, which of its matches.
    struct Step {
        std::string name;
        int index = -1;  // -1: the first
        friend bool operator==(const Step&, const Step&) = default;
    };

    std::vector<Step> path;
    // The text the last step's object (or one below it) must show.
    std::optional<std::string> text;

    friend bool operator==(const ObjectSelector&, const ObjectSelector&) = default;

    // Reads a selector; nothing, with `error` saying why, for a malformed one
    // (an empty name, an index that is not a whole number from 0).
    static std::optional<ObjectSelector> Parse(std::string_view text, std::string* error = nullptr);
    // The selector written back as Parse reads it.
    std::string ToString() const;

    // The object below `root` (never the root itself); null, with `why`
    // saying what was missing, when there is none.
    SceneObject* Resolve(const SceneObject* root, std::string* why = nullptr) const;
};

}  // namespace engine
