/*
 * Rearranges the named descendants of its object when the screen orientation changes. An
 * "OrientationChange" event leads through LoadCurrent, which reads the JSON layouts once into
 * `adaptiveDic` (mode name, then element name, to rect data), and LoadRectData, which applies the
 * chosen mode to the live objects. A mode the file lacks is filled from the rects as they stand,
 * and without a usable file the objects keep their places.
 */
#include "game/framework/AdaptiveElement.h"

#include "engine/core/TemplateFields.h"

#include "engine/core/AssetPaths.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "game/base/EventsManager.h"

namespace Adaptive {
namespace {

// Relies on the numbering of the orientations: renumbering them would change which switches count
// as a turn.
bool IsLandscape(int mode) {
    return mode >= 2;
}

// Walks depth first and keeps the first object found under a name, so later ones with the same
// name are ignored. Children that `only` does not list are still searched for listed descendants;
// `obj` itself is not collected.
void Collect(engine::SceneObject* obj,
             std::map<std::string, engine::Weak<engine::SceneObject>>& out,
             const std::map<std::string, AdaptiveRectData>* only) {
    for (int i = 0; i < obj->ChildCount(); ++i) {
        engine::SceneObject* child = obj->Child(i);
        const std::string& n = child->name();
        if ((!only || only->count(n)) && !out.count(n)) out[n] = child;
        Collect(child, out, only);
    }
}

}  // namespace

void AdaptiveElement::OnCreate() {
    Collect(Object(), rectTransDic, nullptr);
    EventsManager::Instance().AddEventsListener(
        "OrientationChange", Callback<int>::Bind(this, &AdaptiveElement::OnOrientationChange));
}

void AdaptiveElement::OnDestroy() {
    // Binds the same object and method as OnCreate did, so that the listener matches the one added
    // there.
    EventsManager::Instance().RemoveListener(
        "OrientationChange", Callback<int>::Bind(this, &AdaptiveElement::OnOrientationChange));
}

void AdaptiveElement::OnOrientationChange(int index) {
    // Without left-handed layouts, going from mode 2 to 3 stays within landscape and does nothing;
    // `currentMode` then stays 2.
    if (hasLeftHanded || IsLandscape(index) != IsLandscape(static_cast<int>(currentMode))) {
        currentMode = static_cast<orientation>(index);
        LoadCurrent();
    }
}

void AdaptiveElement::ReadFields(const engine::TemplateFields& f) {
    f.Read("hasLeftHanded", hasLeftHanded);
    std::string folder;
    // With no "path" field the folder keeps its present value; `hasLeftHanded` has already been
    // read by then.
    if (!f.Read("path", folder)) return;
    // The folder comes from content: it must stay inside the shipped assets.
    if (engine::AssetPaths::IsSafe(folder))
        path = folder;
    else
        engine::LogError("AdaptiveElement: refused the layout folder \"" + folder + "\"");
}

bool AdaptiveElement::ReadLayoutFile() {
    if (fileAbsent_) return false;
    std::string file = path + "/" + Object()->name() + ".json";
    std::optional<std::string> text = engine::AssetPaths::ReadStreamingText(file);
    engine::JsonError why = engine::JsonError::None;
    nlohmann::json doc = text ? engine::ParseJson(*text, &why) : nlohmann::json();
    // A file that cannot be read leaves a null document and is passed over quietly; one that is
    // broken or not an object is logged. Either way `fileAbsent_` stops later attempts.
    if (!doc.is_object()) {
        if (text)
            engine::LogWarning("Layout file " + engine::LogEscape(file) + " is " +
                               (doc.is_discarded() ? engine::Describe(why) : "not an object"));
        fileAbsent_ = true;
        return false;
    }
    for (auto& [modeName, elements] : doc.items()) {
        if (!elements.is_object()) {
            engine::LogWarning("Layout " + file + ": " + modeName + " skipped");
            continue;
        }
        // Creates the mode even if each of its elements is then skipped, so LoadCurrent will not
        // fill it from the live rects.
        auto& mode = adaptiveDic[modeName];
        for (auto& [elementName, data] : elements.items()) {
            if (auto d = AdaptiveRectData::FromJson(elementName, data)) {
                mode.emplace(elementName, *d);
            } else {
                engine::LogWarning("Layout " + file + ": element " + elementName + " skipped");
            }
        }
    }
    if (adaptiveDic.empty()) fileAbsent_ = true;
    return !adaptiveDic.empty();
}

void AdaptiveElement::LoadCurrent() {
    orientation mode = currentMode;
    // Left-handed modes fall back to their plain counterparts before any lookup, so their names
    // are not asked for when the element has no such layouts.
    if (!hasLeftHanded) {
        if (mode == orientation::Landscape_LeftHand) mode = orientation::Landscape;
        if (mode == orientation::Portrait_LeftHand) mode = orientation::Portrait;
    }
    // Once the layouts are in memory the file is not read again.
    if (adaptiveDic.empty() && !ReadLayoutFile()) return;
    std::string name = OrientationName(mode);
    if (!adaptiveDic.count(name)) AddRectData(mode);
    LoadRectData(name);
}

void AdaptiveElement::AddRectData(orientation o) {
    std::string name = OrientationName(o);
    if (adaptiveDic.count(name)) return;
    auto& layout = adaptiveDic[name];
    // After a LoadRectData, `rectTransDic` holds just the elements of that layout, so the snapshot
    // covers those and not every descendant. Objects destroyed meanwhile are skipped.
    for (auto& [elementName, obj] : rectTransDic)
        if (engine::SceneObject* o2 = obj.Get())
            layout.emplace(elementName, AdaptiveRectData(elementName, o2->rect()));
    engine::LogInfo("UI type: " + name + " added");
}

void AdaptiveElement::LoadRectData(const std::string& name) {
    auto it = adaptiveDic.find(name);
    if (it == adaptiveDic.end()) return;
    // Collected afresh because children may have been added, removed or renamed since the last
    // time; layout names that match no object are skipped below.
    rectTransDic.clear();
    Collect(Object(), rectTransDic, &it->second);
    for (auto& [elementName, data] : it->second) {
        auto found = rectTransDic.find(elementName);
        if (found == rectTransDic.end()) continue;
        if (engine::SceneObject* obj = found->second.Get()) data.SetData(obj->rect());
    }
    engine::Engine::Get().MarkDirty();
}

}  // namespace Adaptive
