#pragma once
// One row of the trophy gallery: a calendar month's cup, lit once that month
// was completed, with how many of its days the player has completed.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "game/menus/TintEntries.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class Trophy : public engine::Component {
public:
    // The cup, "completed/days" and the progress fill.
    engine::Weak<engine::Image> _trophy;
    engine::Weak<engine::Text> Proportion;
    engine::Weak<engine::SceneObject> Mask;

    // Shows the progress of calendar month idx + 1: of this year, or of last
    // year while this year has not reached it (always within the calendar).
    void UpdateTable(int idx);
    // The cup of month idx + 1, lit or unlit, at the picture's size.
    void SetTrophyOn(int idx);
    void SetTrophyOff(int idx);
    void UpdateTheme(bool dark);

    // Template fields "_trophy", "Proportion", "Mask" and the theme lists
    // "tintTheme" and "textTheme".
    void ReadFields(const engine::TemplateFields& f) override;

protected:
    void OnCreate() override;

private:
    // The cup of month idx + 1, lit or not.
    void Cup(int idx, bool lit);

    std::vector<menus::TintEntry> tints_;
    std::vector<menus::TextTint> texts_;
    float maskWidth_ = 0;
};
