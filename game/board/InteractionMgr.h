#pragma once
// The board's input manager, kept for the whole run in the main scene. It
// holds the input state of the open board (the selection, the press, the
// drag) and shows the verdicts of each placement: the colours of the
// equations through the cell, the solved ripple over an equation that has
// just come right, the verdict's sound, the wrong count and the win.
//
// Every move of the player (a tap placement, a drop, a take-back, a swap)
// is handed to the play model, which applies it completely at once; then the
// tiles move to where the model says and the equations the move touched are
// shown. A tile has one move at a time and its touch area is off while it
// moves; the board's state never waits on a move. The handlers take the
// engine's pointer events in the engine's order: on a release after a drag,
// pointer up comes before end drag.

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"
#include "engine/core/RoutineRunner.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/base/Signal.h"
#include "game/base/SingletonMono.h"
#include "game/board/model/Equalitys.h"
#include "game/board/model/PlayState.h"
#include "game/data/model/ZTType.h"
#include "game/framework/AudioTypeDefine.h"

class Diamond;
class DeskMgr;
namespace equalitys {
class Equality;
}
class BasePanel;
namespace engine {
class Camera;
class Image;
struct PointerEventData;
class SceneObject;
}  // namespace engine

class InteractionMgr : public SingletonMono<InteractionMgr> {
public:
    using eAudioType = AudioTypeDefine::eAudioType;

    // ---- Input state of the open board ----
    // The selection: an empty blank or a placed tile, lit.
    engine::Weak<Diamond> LightOnDiamond;
    // The tile under a press not yet released.
    engine::Weak<Diamond> ClickDiamond;
    // The tile being dragged, and the blank it would drop into.
    engine::Weak<Diamond> DragDiamond;
    engine::Weak<Diamond> DragLightDiamond;
    // The blank a dragged tile was lifted out of.
    engine::Weak<Diamond> BeginDragDiamondDell;
    // The parent the dragged tile had when the drag began.
    engine::Weak<engine::SceneObject> dragParent;
    bool IsDrag = false;
    bool EndDrag = false;
    // The lift of a pressed pool tile.
    engine::Tween PointDownMove;
    // The snap reach of a drag, compared with a squared world distance (set
    // by every board build).
    float CloseDistance = 0;
    // Easing of the position and of the size in a tile move.
    engine::Easing Movecurve = engine::Ease::OutCubic;
    engine::Easing ScaleCurve = engine::Ease::OutQuad;
    // How far above the finger a tile from the pool rides, in world units.
    static constexpr float kLift = 0.8f;

    // ---- The solved ripple ----
    // The ripple running on each equation (at most one each).
    struct Ripple {
        engine::Sequence seq;
        // Everything else the ripple started; it dies with the ripple.
        std::vector<engine::Tween> parts;
        std::vector<engine::Weak<Diamond>> members;
    };
    std::map<const equalitys::Equality*, Ripple> OnAniShow;
    // The ripple of the last equation found right.
    engine::Sequence seq;
    // Seconds between cells of a ripple, of its shrink and flash, of its grow back.
    float Interval = 0.06f;
    float DownTime = 0.12f;
    float UpTime = 0.18f;
    // The win sweep's start delay.
    float delay = 0.3f;

    // The main camera, through which pointer positions become world positions.
    engine::Camera& MainCamera() const;

    // ---- Placements ----
    // Drops `tile` on `cell` (a place, a replace or a swap, as the model
    // decides), moves the tiles there and shows the verdicts: the sound after
    // `Delay` seconds when `Audio`, the wrong count, the loss at three and
    // the win. The outcome is the model's; Refused changes nothing.
    boardmodel::MoveOutcome PlaceTile(Diamond* tile, Diamond* cell, float Delay = 0.2f,
                                      bool Audio = true);
    // Sends a placed tile back to its home in the pool and recolours the
    // equations it left.
    boardmodel::MoveOutcome ReturnTile(Diamond* tile);

    // ---- Checking and colouring ----
    // Whether the equation holds with the tiles now placed: true while a
    // blank is empty (nothing to judge yet) or when it holds.
    bool CheckEqualityWins(const equalitys::Equality& equality) const;
    // Shows the verdicts of the equations through `diamond`, a blank that
    // just took `dragOrclickDiamond`: their colours, a ripple over each that
    // is right, the sound (after `Delay` when `Audio`, else into `PlayAudio`)
    // and the win when the board is solved. Returns Wrong if an equation
    // through the blank is wrong, else Right if one is right, else None.
    equalitys::Result CheckDiamonWins(Diamond* diamond, Diamond* dragOrclickDiamond, float Delay,
                                      std::vector<eAudioType>* PlayAudio, bool Audio);
    // A blank's tile left or changed: the equations through it that are not
    // right lose their ripple, and every cell and tile in them shows its state.
    void checkOthers(Diamond* diamond);
    // Starts the solved ripple over `item` after `Delay` seconds.
    engine::Sequence UpdateEquColor(const equalitys::Equality& item, float Delay);
    // Ends the ripple of `item` now: its tweens die, its cells scale back
    // and show their colour states.
    void CancelRipple(const equalitys::Equality& item);
    // Plays the verdict sound of a list: Wrong, else Right, else the plain put.
    static void PlayVerdictSound(const std::vector<eAudioType>& sounds);

    // ---- Tile moves ----
    // The standard tile move: `tile` to `local` in 0.3 s and, unless `size`
    // is (0, 0), to that size; its touch area is off until it arrives, then
    // `done` runs. It is the tile's one move: a later move kills it without
    // its completion.
    engine::Sequence DiamondInMove(Diamond* tile, engine::Vec3 local, engine::Vec2 size,
                                   std::function<void()> done = {});
    // The wrong-placement shake: three quick turns to +12 and -12 degrees (0.3 s).
    engine::Sequence DiamondShakeAni(Diamond* diamond);
    // The drop target of a dragged tile: the nearest open, unhinted blank
    // whose squared distance is within CloseDistance (earlier cells win
    // ties); null when none is.
    Diamond* CheckCurrentDiamond(Diamond* tile) const;
    // The first cell of `map` (in the board's cell order) that holds `tile`; null when none does.
    static Diamond* GetKeyByValue(const std::map<Diamond*, Diamond*>& map, const Diamond* tile);
    // A tile sent home by a move: the pool as parent and size, the shadow
    // back, neutral, and the pool frame unless `keepFrame` (undo and hints
    // leave the frame as it was).
    void SendHome(DeskMgr& desk, Diamond* tile, bool keepFrame = false);
    // A pointer's screen position as a world position (z 0), raised by kLift when `lift`.
    engine::Vec3 PointerWorld(engine::Vec2 screen, bool lift) const;

    // ---- Input bindings ----
    // Binds a pool tile's touch area to the tile handlers.
    void SetDiamondEvent(Diamond* tile);
    // Binds a blank cell's background to the cell tap.
    void SetDiamondClickEvent(Diamond* cell);
    // The selection of a tap: the cell or tile lit and brought to the front.
    void Select(Diamond* diamond);
    // Clears the selection.
    void ClearSelection();

    // ---- The guide board's steps ----
    // Step 1 done: the first blank is selected as a tap would.
    void SetPlayAreDiamondClick(Diamond* cell, Diamond* tile, engine::Tween hand);
    // Step 2 done: the selected tile is placed as a tap placement would.
    void PlayArediamondClick(Diamond* cell, Diamond* tile, engine::Tween hand);
    // The tile tap of the guide (makes `tile` the pressed tile).
    void DigAreDiamondClick(Diamond* ignored, Diamond* tile, engine::Tween hand);
    // The guide's drag start on `tile`: the hand hides, then the drag begins.
    void DigAreDiamondDrag(Diamond* tile, const engine::PointerEventData& e);

    // ---- Calendar chests and level cells ----
    // The chest rewards a calendar chest previews.
    enum class TreasureReward { TwoLock = 0, ThreeHint = 1, Treasure = 3 };
    // The reward popup ("TreasurePanel", just shown) previews a chest's
    // reward; `days` is the month's day count the reward names (0 for the
    // trophy). The popup connects as its owner.
    Signal<BasePanel*, TreasureReward, int> TreasurePreview;
    // Binds a tap on a calendar chest to onTreasureClick; ClearTreasureEvent unbinds it.
    void SetTreasureEvent(engine::Image* chest);
    void ClearTreasureEvent(engine::Image* chest);
    // A chest tapped: by its name ("TreasureFirst", "TreasureSecond",
    // "TreasureLast") the reward popup previews its reward.
    void onTreasureClick(engine::Image* chest);
    // Binds a tap on a level cell's background to OnLevelDiamondClick with its recipe.
    void SetLevelDiamondEvent(engine::SceneObject* background, const ZTType& recipe);
    // A level cell tapped: nothing for a locked recipe; otherwise the in-game
    // screen comes up (or to the front) and, once it has loaded, builds the
    // recipe's board as a mode-selection board. `done` runs at once.
    void OnLevelDiamondClick(const ZTType& recipe, const std::function<void()>& done = {});

    // Forgets every input state of the board and kills its ripples and
    // pending sounds (a board cleared, a new board built).
    void ResetBoardInput();

    // ---- Tap input ----
    // A press on a tile: it becomes the pressed tile; a pool tile pressed
    // with nothing selected rises above the finger (at `screen`, or above
    // where it is).
    void OnPointerDown(Diamond* tile, std::optional<engine::Vec2> screen = std::nullopt);
    // The release of the pressed tile: a pool tile flies into the selected
    // blank (or onto the selected tile's blank, replacing it) or slides back
    // home; a placed tile becomes the selection, or stops being it.
    void OnDiamondClick();
    // A tap on a blank: it becomes the selection (its tile, when it holds one).
    void OnPointClick(Diamond* cell);

    // ---- Drag input ----
    // A drag begins on a tile: it leaves its cell for the finger.
    void OnBeginDrag(Diamond* tile, const engine::PointerEventData& e);
    // The tile follows the finger; the nearest blank in reach lights up.
    void OnDrag(const engine::PointerEventData& e);
    // The tile is let go: placed, moved, replacing, swapped, or home again.
    void OnEndDrag(const engine::PointerEventData& e);
    // The end of a guided drag: the end of a drag.
    void NoviceEndDrag(Diamond* tile, const engine::PointerEventData& e);

protected:
    void OnCreate() override;

private:
    // The board of the open screen while it takes moves, or null.
    static DeskMgr* PlayingDesk();
    // Moves a tile onto its cell, or home, as the model has it.
    void ShowTileAt(Diamond* tile, float seconds);
    // A tap placement of pool tile `tile` into blank `cell` (empty or filled).
    void TapPlace(DeskMgr& desk, Diamond* tile, Diamond* cell);
    // A dropped tile takes its cell at once: board parent, place, size, frame, no shadow.
    void Land(DeskMgr& desk, Diamond* tile, Diamond* cell);
    // Shows a drop's verdicts on the dragged tile `tile` in `cell`.
    void ShowDrop(DeskMgr& desk, const boardmodel::MoveOutcome& out, Diamond* tile, Diamond* cell,
                  Diamond* from, float Delay, bool Audio);
    // Paints an equation's cells and tiles from the model, except tiles still
    // flying in (they take their colour when they arrive).
    void PaintSettled(DeskMgr& desk, const equalitys::Equality& eq);
    // Shows the equations through blank `cell` as they are without its tile.
    void PreviewLifted(DeskMgr& desk, Diamond* tile, Diamond* cell);
    // Fades the commit button out and hides it (a drag hides it on every board).
    void HideCommitButton(DeskMgr& desk);
    // Forgets the drag and the press after a drag ended one way or another.
    void FinishDrag();
    static void Vibrate(bool right);
    // Plays the verdict sound of `sounds` after `Delay` real seconds.
    void SoundLater(float Delay, std::vector<eAudioType> sounds);

    // The verdict sounds waiting for their delay.
    std::vector<engine::Tween> sounds_;
    // The wait of a tapped level cell for the in-game screen.
    engine::Routine LevelSequence(ZTType recipe);
    engine::RoutineHandle levelRoutine_;
};
