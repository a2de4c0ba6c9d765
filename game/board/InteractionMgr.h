#pragma once
// The board's input manager, kept for the whole run in the main scene. It
// holds the input state of the open board (the selection, the press, the
// drag) and shows the verdicts of each placement: the colours of the
// equations through the cell, the solved ripple over an equation that has
// just come right, the verdict's sound, the wrong count and the win.
//
// A placement is one call: PlaceTile (a tile dropped on a blank) or
// ReturnTile (a placed tile back to the pool). Each hands the move to the
// play model, which applies it completely at once; then the tiles move to
// where the model says and the equations the move touched are shown. The
// tap and drag input of the screen ends in these two calls.

#include <map>
#include <optional>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/base/SingletonMono.h"
#include "game/board/model/Equalitys.h"
#include "game/board/model/PlayState.h"
#include "game/framework/AudioTypeDefine.h"

class Diamond;
class DeskMgr;
namespace equalitys {
class Equality;
}
namespace engine {
class Camera;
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
    // The snap reach of a drag in world units (set by every board build).
    float CloseDistance = 0;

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

    // Forgets every input state of the board and kills its ripples and
    // pending sounds (a board cleared, a new board built).
    void ResetBoardInput();

    // ---- Tap input ----
    // A press on a tile: it becomes the pressed tile.
    void OnPointerDown(Diamond* tile);
    // The release of the pressed tile: a pool tile goes into the selected
    // blank (or onto the selected tile's blank, replacing it); a placed tile
    // becomes the selection, or stops being it.
    void OnDiamondClick();
    // A tap on a blank: it becomes the selection (its tile, when it holds one).
    void OnPointClick(Diamond* cell);
    // Dragging tiles has no moves yet: these take the events and ignore them.
    void OnBeginDrag(Diamond* tile, const engine::PointerEventData& e);
    void OnDrag(const engine::PointerEventData& e);
    void OnEndDrag(const engine::PointerEventData& e);
    // The end of a guided drag: the end of a drag.
    void NoviceEndDrag(Diamond* tile, const engine::PointerEventData& e);

protected:
    void OnCreate() override;

private:
    // Moves a tile onto its cell, or home, as the model has it.
    void ShowTileAt(Diamond* tile, float seconds);
    void ShowOutcome(const boardmodel::MoveOutcome& outcome, Diamond* tile, Diamond* cell,
                     float Delay, bool Audio);

    // Plays the verdict sound of `sounds` after `Delay` real seconds.
    void SoundLater(float Delay, std::vector<eAudioType> sounds);

    // The verdict sounds waiting for their delay.
    std::vector<engine::Tween> sounds_;
};
