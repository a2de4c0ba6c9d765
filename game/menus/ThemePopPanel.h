#pragma once
// The theme popup on the top layer, opened under the "ThemePop" button of
// the home screen or of a board: four groups of toggles for the theme (light,
// dark), the board's number size (large, normal), the cell shape and the
// division sign. A choice takes effect at once: the theme through the
// "UpdateTheme" event, the rest through ThemeMgr's signals, which an open
// board follows. The indices are saved with the next full save.
//
// It closes by a press outside its frame, or by the back key.

#include <array>
#include <string>

#include "engine/core/Engine.h"
#include "engine/tween/Curve.h"
#include "game/framework/BasePanel.h"

namespace engine {
class Toggle;
}

class ThemePopPanel : public BasePanel {
public:
    // The four groups, in the order they are bound.
    enum class Group { Squares = 0, Font = 1, Theme = 2, DivType = 3 };

    // The popup's frame and the area around it.
    engine::Weak<engine::SceneObject> BackGround;
    engine::Weak<engine::SceneObject> Mask;
    // The groups, each an object whose children carry the toggles in the
    // order of the stored indices; any may be absent.
    engine::Weak<engine::SceneObject> ThemeToggles, FontToggles, SquaresToggles, DivTypeToggles;
    // How the frame grows in and shrinks out.
    engine::Curve Show, Hide;

    // Puts the frame under the opening button: pivot (pivot, 1) at the world
    // position, then 10 units lower, moved sideways as far as it takes to stay
    // on the screen (a button near the left edge would push it off).
    void ChangeBackGroundPos(float x, float y, float z, float pivot);
    // The pivot's x that keeps a frame of `width` with that `pivot` at least
    // `margin` inside [left, left + span]; `at` itself when it already is, the
    // span's centre when the frame is wider than the span allows.
    static float KeptInside(float at, float width, float pivot, float left, float span,
                            float margin);

    // The toggles of a group, in order (empty when the group is absent).
    std::vector<engine::Toggle*> TogglesOf(Group group) const;

    void ShowMe() override;
    void HideMe() override;
    void UpdateTheme(bool v) override;

    // "BackGround", "Mask", the four groups (objects), "Show" and "Hide"
    // (curves).
    void ReadFields(const engine::TemplateFields& f) override;

private:
    // Switches on each group's stored choice and listens to the toggles.
    void AddToggleLisen();
    // Toggle `i` of `group` was switched on.
    void Choose(Group group, int i);
    engine::SceneObject* GroupObject(Group group) const;

    bool bound_ = false;
};
