#pragma once
// One day cell of the daily calendar's month page (the pooled template
// "prefab/dateUnit"): the day's number, its state (no day, locked, open or
// completed with a crown), the ring of the selected day, today's mark and,
// on an open day with a board in progress, a small bar of how far it got.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"
#include "engine/core/WallClock.h"
#include "engine/tween/Sequence.h"
#include "game/menus/TintEntries.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine
namespace Save {
struct GameData;
}

namespace Calendar {

// What a grid position of a month page holds.
enum class DateState { off = 0, locked = 1, open = 2, complete = 3 };

class DateUnit : public engine::Component {
public:
    DateState State = DateState::off;
    // The day, at midnight (meaningless while `off`).
    engine::LocalDateTime Date;
    // The day record's completion level, and its board in progress (or none).
    int completeLvl = 0;
    std::shared_ptr<Save::GameData> gameData;

    // The cell's parts.
    engine::Weak<engine::Image> Back;         // the day's tile
    engine::Weak<engine::Image> SelectFrame;  // the selected day's ring
    engine::Weak<engine::Image> Crown;        // a completed day's crown
    engine::Weak<engine::SceneObject> Bar;    // the small progress bar's frame
    engine::Weak<engine::SceneObject> BarFill;
    engine::Weak<engine::SceneObject> TodayMark;
    engine::Weak<engine::Text> Number;
    engine::Weak<engine::Button> Btn;
    engine::Weak<engine::CanvasGroup> Group;

    // The number's colours: light-theme and dark-theme text, the greys of a
    // locked day in each theme, and the selected day's.
    engine::Color white = engine::Color::White();
    engine::Color black = engine::Color::Black();
    engine::Color grayForBlack{0.41f, 0.44f, 0.53f, 1};
    engine::Color grayForWhite{0.54f, 0.58f, 0.65f, 1};
    engine::Color SelectColor = engine::Color::White();
    engine::Color SelectColorDark = engine::Color::White();  // the same on the dark theme
    // The tile's pictures per state and theme, and the open tile's tints.
    std::string OpenSprite, DoneSprite, DoneSpriteDark, LockedSprite, LockedSpriteDark;
    std::string SelectSprite, SelectSpriteDark;
    engine::Color OpenTint = engine::Color::White();
    engine::Color OpenTintDark = engine::Color::White();

    // The day shown; writes its number.
    void SetDate(const engine::LocalDateTime& date);
    // Sets the day, its board, its state and level, repaints, makes the crown
    // opaque white and drops every tap handler (the page binds its own).
    void Init(const engine::LocalDateTime& date, DateState state,
              std::shared_ptr<Save::GameData> board, int level = 0);
    // Paints the cell for its state and the current theme.
    void UpdateState();
    // Selects or deselects the cell; a selected cell shows its ring and number
    // in `SelectColor`.
    void IsSelected(bool on);
    bool IsSelected() const { return selected_; }
    // Today's mark under the number.
    void MarkToday(bool on);
    // Takes the crown out of the cell to fly above `over` (the pages clip
    // their cells); answers where it lands, in world space.
    engine::Vec3 LiftCrown(engine::SceneObject* over);
    // Puts a lifted crown back in its place in the cell.
    void LandCrown();
    // The crown grows in from 1.8 times its size while fading in, and the
    // number goes at the end (no flow plays it).
    void ShowCrownAnim();
    void UpdateTheme(bool dark);

    // How full the small bar of a board in progress is: its placed tiles over
    // its blank cells, at least 0.01 (never empty, never past full).
    static float BoardProgress(int placed, int blanks);

    // Template fields: the parts above by path, the colours, the sprites,
    // "OpenTint"/"OpenTintDark" and the tinted pictures "tintTheme".
    void ReadFields(const engine::TemplateFields& f) override;

protected:
    void OnCreate() override;

private:
    // The player's theme is the dark one.
    bool Dark() const;
    // The number's colour for the state, when not selected.
    engine::Color NumberColor() const;

    std::vector<menus::TintEntry> tints_;
    bool selected_ = false;
    float barWidth_ = 0;
    engine::Vec3 crownHome_;  // the crown's place in the cell
};

}  // namespace Calendar
