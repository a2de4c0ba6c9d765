#pragma once
// A sheet that rises from the bottom of the screen over a dimming mask: the
// mode sheet and the Endless sheet. It slides in when shown and out when
// hidden (then it is closed by name); a tap on the mask or a drag of the
// sheet far enough down hides it, a shorter drag lets it settle back.
//
// The sheet's area `backGround` is anchored at the bottom with its pivot at
// its top edge, so its anchored y is its own height and (x, -y) lies just
// below the screen.

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "game/framework/BasePanel.h"
#include "game/menus/SheetDrag.h"
#include "game/menus/TintEntries.h"

namespace engine {
struct PointerEventData;
}

class BottomSheetPanel : public BasePanel {
public:
    // The sheet (its image takes the drag) and the full-screen mask behind it.
    engine::Weak<engine::SceneObject> backGround;
    engine::Weak<engine::SceneObject> Mask;
    // The sheet's resting local position and the anchored position below the screen.
    engine::Vec2 BackGroundStartPos;
    engine::Vec2 EndPos;
    // Images with a colour of their own in each theme (the buttons on the
    // sheet), from the template's "tintTheme" [{image, white, dark}].
    std::vector<menus::TintEntry> tints;
    // The drag in progress (pointer positions in screen pixels).
    SheetDrag drag;

    void ShowMe() override;
    void HideMe() override;
    void UpdateTheme(bool v) override;

    // The drag handlers attached at showing do the same as these, with the
    // pointer's current position.
    void BeginDrag();
    void Drag();
    void EndDrag();

    // "backGround" and "Mask" (objects), and "tintTheme".
    void ReadFields(const engine::TemplateFields& f) override;

protected:
    // Pixels down beyond which a release hides the sheet.
    virtual float DismissDistance() const = 0;
    void OnCreate() override;

    void OnBeginDrag(engine::Vec2 pointer);
    void OnDrag(engine::Vec2 pointer);
    void OnEndDrag();

private:
    // Canvas units per screen pixel, so the sheet keeps under the finger on
    // any screen.
    float UnitsPerPixel() const;
    void AttachHandlers();
    void DetachHandlers();

    // The template's resting place, taken once: a second show starts from it again.
    engine::Vec3 restLocal_;
    engine::Vec2 restAnchored_;
};
