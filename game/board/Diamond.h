#pragma once
// One board cell or pool tile: the component on every object made from the
// pooled template "prefab/Diamond". A board cell shows a number, an operator,
// "=" or, as a blank, nothing; a pool tile carries the number of one blank.
//
// Colour (D15): every cell and tile keeps a logical colour state, set only
// through `background(state)`. The setter paints the background, frame and
// number from the board's palette; checks, saves and repaints read the
// state, never the colour on screen, which an animation may be changing.
//
// Moves (D19): a tile has one move slot. A new move kills the running one
// without its completion, so the tile always ends where the last move says.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "game/board/model/GridPos.h"
#include "game/board/model/PlayState.h"

namespace engine {
class Image;
class Text;
class SceneObject;
}  // namespace engine

namespace equalitys {
class Equality;
}
class DeskMgr;

namespace Diamonds {

// What a Diamond is: a board cell or a pool tile (None is not used).
enum class Group { Play = 0, Digital = 1, None = 2 };
// What a cell shows; declared for the level files' vocabulary, not used.
enum class type {
    Add = 0,
    Subtract = 1,
    Multiply = 2,
    Except = 3,
    Amount = 4,
    Number = 5,
    Blank = 6
};

}  // namespace Diamonds

class Diamond : public engine::Component {
public:
    using ColorState = boardmodel::ColorState;

    // Board cells 0 ... n-1 in creation order, then the pool tiles.
    int id = 0;
    Diamonds::Group DiamondGroup = Diamonds::Group::Play;
    // The equations through a board cell, the earlier-built first; empty for a tile.
    std::vector<equalitys::Equality*> belong;
    // Grid position of a board cell.
    boardmodel::GridPos TableVector;
    // For a blank: the number it expects; 0 for every other cell and for tiles.
    int Result = 0;
    // The blank was filled by a hint.
    bool isAlreayHint = false;
    // Parts of the template.
    engine::Text* text = nullptr;
    engine::Image* Bg = nullptr;
    engine::Image* Frame = nullptr;
    engine::Image* Light = nullptr;
    engine::Image* Shader = nullptr;
    engine::Image* ClickAre = nullptr;
    engine::SceneObject* TextScaleParent = nullptr;
    // Distance value of the win sweep.
    float far = 0;
    // Generator value.
    int mostSmallCount = 0;
    // How far a pool tile's touch area reaches beyond the tile; shared by
    // every board of the run and only ever lowered.
    static inline float ClickAreOutSize = 15;

    // The logical colour state; nothing after clearAll (painted white).
    std::optional<ColorState> background() const { return state_; }
    // Sets the state and paints background, frame and number from the
    // owning board's palette. A Wrong on an Endless board outside a build
    // plays the Wrong sound (once a frame for the whole board).
    void background(ColorState state);
    // Paints the current state again (after a palette change or an animation).
    void Repaint();

    // Which frame picture the cell shows: the board's coarse one or the pool's thin one.
    enum class FrameKind { Coarse, Thin };
    FrameKind frameKind() const { return frameKind_; }
    void SetFrameKind(FrameKind kind);
    // Takes the pictures of the board's cell shape (cell, frame, shadow, light);
    // nothing to do when it shows them already.
    void ApplyPictures();

    // The board that owns the cell; it paints with that board's palette.
    DeskMgr* Desk() const;
    void SetDesk(DeskMgr* desk);

    // Sets the text.
    void Init(const std::string& textValue);
    void SetLightOn();
    void SetLightOff();
    // The same, and draws the object last (in front) or first (behind) among its siblings.
    void SetLightOnAndLevel();
    void SetLightOffAndLevel();
    // Scales the number uniformly to `Point`.
    void SetTextSizePoint(float Point);
    // Shadow size (0.96 x ShaderSize, ShaderSize), placed ShaderSize / 100 x Point below.
    void SetDoneShader(float ShaderSize, float Point);
    // The shadow placed ShaderSize / 10 below at once, its size tweened to
    // (0.96 x ShaderSize, ShaderSize) over `Time`.
    void DoDoneShader(float ShaderSize, float Time);
    // Removes the input bindings of the background and the touch area.
    void clearAllEvent();
    // Back to a fresh pooled object: no equations, white, no hint, group
    // Play, no text, no shadow, no offsets, no input, ids 0; and (a pooled
    // object is reused) its tweens and move killed, its touch area working
    // and its placement reset.
    void clearAll();
    void setDiamondGroup(Diamonds::Group group) { DiamondGroup = group; }
    // True when the text is not a whole number.
    bool CheckOperation() const;

    // The number the text shows, or nothing for an empty or non-numeric text.
    std::optional<int> Number() const;
    // The role of the number's colour: 0 a tile or right cell, 1 fixed or
    // hinted, 2 wrong (an index into the palette's NumberColors).
    int NumberColorIndex() const { return numberColor_; }
    void SetNumberColorIndex(int index);

    // The tile's one move: a local move to `to` in `seconds` (at once for 0),
    // killing a running move without its completion.
    engine::Tween MoveLocal(engine::Vec3 to, float seconds);
    // Makes `move` the tile's one move (a sequence of the tile input), killing
    // a running move without its completion; returns `move`.
    engine::Tween TakeMove(engine::Tween move);
    // Ends the running move where it is, without its completion.
    void StopMove();
    bool IsMoving() const { return move_.IsActive(); }

    void ReadFields(const engine::TemplateFields& f) override;

protected:
    void OnCreate() override;

private:
    void FindParts();
    void PaintNumber();

    std::optional<ColorState> state_;
    int numberColor_ = 1;
    FrameKind frameKind_ = FrameKind::Coarse;
    // The cell shape whose pictures the parts show (-1: the template's own).
    int picturesShape_ = -1;
    engine::Weak<DeskMgr> desk_;
    engine::Tween move_;
    engine::Tween shadowTween_;
};
