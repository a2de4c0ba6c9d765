#pragma once
// Per-orientation layouts of a panel: on each show the panel's elements are
// placed from a shipped layout file, StreamingAssets/PanelRectData/<panel>.json,
// for the current orientation (in practice always portrait).
//
// The file maps orientation names to element names to placements. A missing
// or malformed file leaves the template's layout alone; a malformed element
// is skipped with one log line.

#include <map>
#include <string>

#include "engine/core/Engine.h"
#include "game/base/Callback.h"
#include "game/framework/AdaptiveMgr.h"
#include "game/framework/AdaptiveRectData.h"

namespace Adaptive {

class AdaptiveElement : public engine::Component {
public:
    bool hasLeftHanded = false;
    std::map<std::string, engine::Weak<engine::SceneObject>> rectTransDic;
    std::map<std::string, std::map<std::string, AdaptiveRectData>> adaptiveDic;
    orientation currentMode = orientation::Portrait;
    std::string path = "PanelRectData";

    // Applies the layout of currentMode (reading the file on first use).
    void LoadCurrent();
    // Records the present placement of every known element as that
    // orientation's layout, unless it has one.
    void AddRectData(orientation o);
    // Applies the stored layout of an orientation name.
    void LoadRectData(const std::string& name);

    void SaveRectData() {}
    void SaveDicToLocal() {}

    // "hasLeftHanded" and "path" (a folder under the streaming assets).
    void ReadFields(const engine::TemplateFields& f) override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnOrientationChange(int index);
    bool ReadLayoutFile();

    bool fileAbsent_ = false;  // a missing file is not read again for this copy
};

}  // namespace Adaptive
