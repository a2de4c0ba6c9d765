/*
 * Turns a selector string into steps and walks them down the tree. Parse splits off the text, then
 * reads each step between slashes. Resolve keeps a list of candidates, narrows it step by step by
 * name, shown text, activity and index, and stops at the first step that leaves nothing, with a
 * message for that step.
 */
#include "engine/ui/ObjectSelector.h"

#include <algorithm>
#include <charconv>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Returns false so that a caller can report and leave in one statement; the message is dropped
// when error is null.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

bool ParseStep(std::string_view s, ObjectSelector::Step& step, std::string* error) {
    if (s.empty()) return Fail(error, "an empty name");
    if (s.back() == ']') {
        size_t open = s.rfind('[');
        if (open == std::string_view::npos)
            return Fail(error, "\"" + std::string(s) + "\" has a ] without [");
        // For "Slot[2]" the bracket is at 4 and the length 7, so this takes one character from 5.
        std::string_view digits = s.substr(open + 1, s.size() - open - 2);
        int k = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), k);
        // from_chars stops at the first character it cannot use, so end must reach the last digit:
        // "2x" is refused, and so is a number too large for int.
        if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || k < 0)
            return Fail(error,
                        "\"" + std::string(s) + "\": the index must be a whole number from 0");
        step.index = k;
        s = s.substr(0, open);
        if (s.empty()) return Fail(error, "an index without a name");
    }
    // Catches what the index step left behind, such as "A[1][2]", which is down to "A[1]" here, or
    // an unclosed "A[1".
    if (s.find_first_of("[]") != std::string_view::npos)
        return Fail(error, "\"" + std::string(s) + "\": a bracket inside a name");
    step.name = std::string(s);
    return true;
}

// Adds each match before descending and goes on below it, so nested objects of the same name are
// all found. The starting object itself is not tested.
void CollectBelow(const SceneObject* o, std::string_view name, std::vector<SceneObject*>& out) {
    for (int i = 0; i < o->ChildCount(); ++i) {
        SceneObject* c = o->Child(i);
        if (c->name() == name) out.push_back(c);
        CollectBelow(c, name, out);
    }
}

// Whether the object or anything below it has a text reading `text`.
bool ShowsText(const SceneObject* o, const std::string& text) {
    if (const Text* t = o->GetComponent<Text>(); t && t->text() == text) return true;
    for (int i = 0; i < o->ChildCount(); ++i)
        if (ShowsText(o->Child(i), text)) return true;
    return false;
}

// The object's own text, else the first text below it.
const Text* FirstText(const SceneObject* o) {
    if (const Text* t = o->GetComponent<Text>()) return t;
    for (int i = 0; i < o->ChildCount(); ++i)
        if (const Text* t = FirstText(o->Child(i))) return t;
    return nullptr;
}

// Leaves the list alone when no object is active, so it never empties a list that had entries.
void KeepActiveIfAny(std::vector<SceneObject*>& list) {
    if (std::any_of(list.begin(), list.end(),
                    [](SceneObject* o) { return o->activeInHierarchy(); }))
        std::erase_if(list, [](SceneObject* o) { return !o->activeInHierarchy(); });
}

std::string Quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

}  // namespace

std::optional<ObjectSelector> ObjectSelector::Parse(std::string_view text, std::string* error) {
    ObjectSelector sel;
    size_t eq = text.find('=');
    // The text is cut off before the path is split, so slashes and brackets after the first "="
    // are plain text: "Panel/Button=1/2" has two steps and the text "1/2".
    if (eq != std::string_view::npos) {
        sel.text = std::string(text.substr(eq + 1));
        text = text.substr(0, eq);
    }
    if (text.empty()) {
        Fail(error, "no name");
        return std::nullopt;
    }
    // Each turn reads one step, and the step without a slash after it is the last. "A//B" and "A/"
    // both produce an empty step, which ParseStep refuses.
    for (size_t start = 0;;) {
        size_t slash = text.find('/', start);
        Step step;
        if (!ParseStep(
                text.substr(start, slash == std::string_view::npos ? text.npos : slash - start),
                step, error))
            return std::nullopt;
        sel.path.push_back(std::move(step));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return sel;
}

std::string ObjectSelector::ToString() const {
    std::string out;
    for (const Step& s : path) {
        if (!out.empty()) out += '/';
        out += s.name;
        // An index of 0 is written out because "A[0]/B" differs from "A/B": the first looks under
        // one A, the second under every A.
        if (s.index >= 0) out += "[" + std::to_string(s.index) + "]";
    }
    if (text) out += "=" + *text;
    return out;
}

SceneObject* ObjectSelector::Resolve(const SceneObject* root, std::string* why) const {
    if (!root || path.empty()) {
        if (why) *why = root ? "an empty selector" : "no object to look under";
        return nullptr;
    }
    std::vector<SceneObject*> candidates;
    for (size_t i = 0; i < path.size(); ++i) {
        const Step& step = path[i];
        const bool last = i + 1 == path.size();
        std::vector<SceneObject*> found;
        if (i == 0) {
            CollectBelow(root, step.name, found);
        } else {
            for (SceneObject* parent : candidates)
                for (int c = 0; c < parent->ChildCount(); ++c)
                    if (parent->Child(c)->name() == step.name) found.push_back(parent->Child(c));
        }
        if (found.empty()) {
            if (why)
                *why = "nothing named " + Quoted(step.name) +
                       (i == 0 ? " below " + Quoted(root->name())
                               : " directly below " + Quoted(path[i - 1].name));
            return nullptr;
        }
        if (last && text) {
            // Keeps the objects that matched by name so that the message can list up to four of
            // the texts they show.
            std::vector<SceneObject*> named = found;
            std::erase_if(found, [&](SceneObject* o) { return !ShowsText(o, *text); });
            if (found.empty()) {
                if (why) {
                    std::string seen;
                    for (size_t k = 0; k < named.size() && k < 4; ++k) {
                        const Text* t = FirstText(named[k]);
                        seen += (k ? ", " : "") + (t ? Quoted(t->text()) : std::string("no text"));
                    }
                    *why = "no " + Quoted(step.name) + " shows " + Quoted(*text) + " (" + seen +
                           (named.size() > 4 ? ", ..." : "") + ")";
                }
                return nullptr;
            }
        }
        // Runs before the index is applied, so inactive objects are not counted when active ones
        // exist: with one hidden and two shown matches, [1] is the second shown one. A middle step
        // without an index skips this and keeps its inactive matches.
        if (step.index >= 0 || last) KeepActiveIfAny(found);
        // An index of -1 never gets in here, as found holds at least one object.
        if (step.index >= static_cast<int>(found.size())) {
            if (why)
                *why = "only " + std::to_string(found.size()) + " " + Quoted(step.name) +
                       " (asked for [" + std::to_string(step.index) + "])";
            return nullptr;
        }
        if (step.index >= 0)
            candidates = {found[step.index]};
        else
            candidates = std::move(found);
    }
    // Each step has left at least one candidate, so there is a first.
    return candidates.front();
}

}  // namespace engine
