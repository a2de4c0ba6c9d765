#pragma once
// The board in play, apart from the screen: which tile lies in which blank,
// the verdict of every equation, the colour state of every cell and tile, the
// undo list, the daily wrong count and the Endless hearts. Every change the
// player makes is one call here, applied at once and completely; the scene
// then shows the new state (its tweens only animate what is already true, so
// nothing waits on an animation). Checks, hints, saves and repaints read this
// state, never the colours on screen.
//
// Ids are the board's: cells 0 ... n-1 in the order the board builds them,
// then the pool's tiles n ... n+k-1, one per blank in cell order, tile n+i
// carrying the number of the i-th blank.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/board/model/BoardGrid.h"
#include "game/board/model/Equalitys.h"
#include "game/board/model/LevelRandom.h"
#include "game/board/model/PoolOrder.h"

namespace boardmodel {

// The logical colour of a cell or tile; the values are the board save's colour codes.
enum class ColorState {
    // A fixed number, operator, "=", a hinted cell.
    PlayAreAlready = 1,
    // An open blank (its own background, also under a tile).
    PlayAreWait = 2,
    // A tile in the pool, a placed tile whose equations are not wrong, a cell of a right equation.
    DigAreOrRight = 3,
    // A placed tile in a wrong equation.
    Wrong = 4,
};

// The board save's content codes of what a cell shows (a number n > 0 is its own code).
namespace ContentCode {
constexpr int Empty = 0;
constexpr int Add = -1;
constexpr int Subtract = -2;
constexpr int Multiply = -3;
constexpr int Divide = -4;
constexpr int Equals = -5;
}  // namespace ContentCode

// The place of a tile that is not in a cell.
constexpr int kPool = -1;
// A tile used up by a hint: hidden, its number now the cell's own.
constexpr int kHidden = -2;

// One placement: a tile went from the pool or a cell to a cell.
struct Move {
    int tile = -1;
    int from = kPool;
    int to = kPool;
    friend bool operator==(const Move&, const Move&) = default;
};

// What a drop did.
enum class MoveKind {
    // Nothing changed: the board is won, input is blocked, or the drop is not a move.
    Refused,
    // A pool tile into an empty blank.
    Place,
    // A placed tile into an empty blank (or back into its own).
    MoveTo,
    // A pool tile onto a filled blank; the tile there goes home.
    Replace,
    // A placed tile onto a filled blank; the two tiles change cells.
    Swap,
    // A placed tile back to the pool.
    TakeBack,
};

// The result of one change of the tiles.
struct MoveOutcome {
    MoveKind kind = MoveKind::Refused;
    // The verdict of the cell the tile went to (the equations through it):
    // Wrong if any is wrong, else Right if any is right, else None. Always
    // None on an Endless board and for a take-back.
    equalitys::Result verdict = equalitys::Result::None;
    // A swap: the verdict of the cell the dragged tile left, which now holds the other tile.
    equalitys::Result otherVerdict = equalitys::Result::None;
    // A replace: the tile sent home; a swap: the tile that changed places with it.
    int displaced = -1;
    // The equations evaluated, in the order they were checked.
    std::vector<int> checked;
    // This move raised the daily wrong count (a swap counts once).
    bool countedWrong = false;
    // This move brought the daily wrong count to 3: the board is lost.
    bool lost = false;
    // This move solved the board (never on an Endless board).
    bool won = false;

    // The sound the move's verdicts ask for: Wrong, else Right, else None (the plain put).
    equalitys::Result Sound() const;
};

// A hint's choice: which blank gets its number and which tile brings it.
struct HintPlan {
    // The blank cell that gets its number for good.
    int target = -1;
    // The tile that carries the number there (and is then hidden).
    int tile = -1;
    // A wrong tile sent home from the target first, or -1.
    int sentHome = -1;
    // The cell the tile is taken from, left empty, or -1 when it came from the pool.
    int emptied = -1;
    // The plan was made for this state; a plan for an older state is refused.
    uint64_t generation = 0;
};

// What the Endless commit found.
struct CommitReport {
    // False when the commit was refused (a blank still empty, the board won).
    bool committed = false;
    // Every equation right: the stage is won.
    bool won = false;
    int rightCount = 0;
    // Score earned: 10 per right equation.
    int scoreGain = 0;
    // The hearts left after the commit; `lost` when none are.
    int hearts = 0;
    bool lost = false;
};

// The board part of a saved board, in the save record's terms.
struct BoardSave {
    // id -> content code of every cell and tile.
    std::vector<std::pair<int, int>> AllDiamonds;
    // id -> colour code of every cell and tile.
    std::vector<std::pair<int, int>> AllDiamondSprites;
    // blank cell -> the number it expects, every blank, hinted ones too.
    std::vector<std::pair<int, int>> SaveReback;
    // open blank cell -> the tile in it, 0 when empty; hinted blanks are not listed.
    std::vector<std::pair<int, int>> SaveWaitforAdd;
    // Each tile's home in the pool.
    std::vector<Diamonds::PoolSlot> SaveStartPos;
    // Per tile in id order: still shown (a hinted tile is not).
    std::vector<bool> DigitalAreListActive;
    // The tiles of the undo list, oldest first.
    std::vector<int> SaveUndo;
    // Per equation: First, Second, Third, Last (Third 0 for five cells).
    std::vector<std::array<int, 4>> EquNumbersDic;
    // Per equation: its verdict.
    std::vector<equalitys::Result> EqusResult;
};

class PlayState {
public:
    // A new board of way of play `mode`: every tile in the pool, every blank open.
    PlayState(BoardGrid board, equalitys::GameMode mode);

    // ---- The board ----
    const BoardGrid& Board() const { return board_; }
    equalitys::GameMode GameMode() const { return mode_; }
    bool IsEndless() const { return mode_ == equalitys::GameMode::EndLess; }
    bool IsDaily() const { return mode_ == equalitys::GameMode::Daily; }
    int CellCount() const { return static_cast<int>(board_.Cells().size()); }
    int TileCount() const { return static_cast<int>(tiles_.size()); }
    // The id of the first tile (tiles follow the cells).
    int FirstTile() const { return CellCount(); }
    bool IsCell(int id) const { return id >= 0 && id < CellCount(); }
    bool IsTile(int id) const { return id >= FirstTile() && id < FirstTile() + TileCount(); }
    // Every blank cell in cell order, hinted ones included.
    const std::vector<int>& Blanks() const { return blanks_; }
    // The number a blank expects, or a fixed cell's number.
    int CellNumber(int cell) const { return board_.Cells()[cell].value; }

    // ---- Cells and tiles ----
    // True for a blank that still takes tiles (not filled by a hint).
    bool IsOpenBlank(int cell) const;
    // True for a blank a hint filled.
    bool IsHinted(int cell) const;
    // The tile in an open blank, -1 when it is empty or not an open blank.
    int TileIn(int cell) const;
    // Where a tile lies: a cell id, kPool or kHidden.
    int TileCell(int tile) const { return tiles_[Index(tile)].cell; }
    int TileNumber(int tile) const { return tiles_[Index(tile)].number; }
    bool InPool(int tile) const { return TileCell(tile) == kPool; }
    // Tiles still in the pool.
    int PoolCount() const;
    // True when no open blank is empty.
    bool AllBlanksFilled() const;

    // The colour state of a cell or tile.
    ColorState Color(int id) const { return colors_[id]; }
    // The save's colour code (1 ... 4) of a cell or tile.
    int ColorCode(int id) const { return static_cast<int>(colors_[id]); }
    // The save's content code of what a cell or tile shows.
    int ContentCodeOf(int id) const;

    // ---- Equations ----
    // The stored verdict of an equation (None until checked, and after it loses a tile).
    equalitys::Result EquationResult(int eq) const { return results_[eq]; }
    // The verdict of an equation with the tiles now placed: None while a blank is empty.
    equalitys::Result Evaluate(int eq) const;
    // Solved: no open blank is empty and every equation holds.
    bool Solved() const;
    // The board has been won; it takes no more moves until a replay.
    bool Won() const { return won_; }

    // ---- Counters ----
    // Wrong placements on a daily board; three lose it. Not reset by a new board
    // of the same screen: the caller carries it over.
    int WrongCount() const { return wrongCount_; }
    // The revive lowers it, a restart clears it.
    void SetWrongCount(int count);
    // Endless hearts left (0 ... 3).
    int Hearts() const { return hearts_; }
    void SetHearts(int hearts);
    // True while tiles may not be moved: the board is won, or a daily board
    // has its third wrong placement (until the loss dialog revives it).
    bool InputBlocked() const;
    // Grows with every change of the state: a scene callback that captured an
    // older value knows the board moved on without it.
    uint64_t Generation() const { return generation_; }

    // ---- Moves ----
    // Drops `tile` on blank `cell`, whatever the tile and the cell hold: a
    // place, a move, a replace or a swap. A drop on anything but an open
    // blank, or of a hidden tile, is refused.
    MoveOutcome Drop(int tile, int cell);
    // Sends a placed tile back to the pool; its cell's equations lose their verdict.
    MoveOutcome TakeBack(int tile);
    // Takes back the selected placed tile, or else the last placed one; nothing
    // when the undo list is empty. Returns the tile taken back.
    std::optional<int> Undo(std::optional<int> selectedTile = std::nullopt);
    // The undo list: the placements of the tiles still placed, oldest first.
    const std::vector<Move>& UndoList() const { return undo_; }

    // The board from its start: every tile back in the pool (hinted ones too),
    // every blank open, no verdicts, no undo, the daily wrong count 0.
    void Replay();
    // After a failed Endless commit: the tiles stay, the colours go back to neutral.
    void EndlessReplay();
    // The Endless commit: judges every equation, colours the wrong tiles and
    // the right equations, wins the stage or costs a heart. Refused while a blank is empty.
    CommitReport Commit();

    // ---- Hints ----
    // What a hint would do with `selection` (an open blank's id, a placed
    // tile's id, or none); nothing when no blank needs a hint, and then
    // nothing is to be paid or given back. `random` picks among equal choices.
    std::optional<HintPlan> PlanHint(std::optional<int> selection, LevelRandom& random) const;
    // Carries out a plan of this state: the tile fills its target for good.
    // Refused (kind Refused) for a plan made for an older state.
    MoveOutcome ApplyHint(const HintPlan& plan);

    // ---- The pool's homes ----
    // Records each tile's home position once the pool is laid out.
    void SetHomes(std::vector<Diamonds::PoolSlot> homes);
    // The home list in display order: pool tiles by number first, then the rest.
    const std::vector<Diamonds::PoolSlot>& Homes() const { return homes_; }
    // The home of one tile; (0, 0) when it has none.
    Diamonds::PoolPos HomeOf(int tile) const;
    // Packs the pool tiles into the first homes in ascending order.
    void Sort();

    // ---- Save ----
    // The board part of the save record.
    BoardSave Save() const;
    // Puts a saved board's tiles, hints, colours, verdicts and undo list on
    // this freshly built board. Empty when it worked; otherwise why the record
    // does not fit this board, and the state is left as it was.
    std::string Restore(const BoardSave& save);

private:
    struct Tile {
        int number = 0;
        int cell = kPool;
    };

    size_t Index(int tile) const { return static_cast<size_t>(tile - FirstTile()); }
    int BlankIndex(int cell) const { return cell >= 0 ? blankIndex_[cell] : -1; }
    void Reset();
    void Put(int tile, int cell);
    void Empty(int cell);
    void DropFromUndo(int tile);
    void SendHome(int tile);
    equalitys::Result VerdictOf(int cell) const;
    bool AnyEquationIs(int cell, equalitys::Result result) const;
    // Evaluates and recolours the equations through `cells`, in their order;
    // returns the equations checked.
    std::vector<int> Check(std::initializer_list<int> cells);
    void Recolour(int eq);
    void CountWrong(MoveOutcome& outcome);
    void Changed() { ++generation_; }

    BoardGrid board_;
    equalitys::GameMode mode_;
    std::vector<int> blanks_;
    // Per cell: its index in blanks_, -1 for a cell that is no blank.
    std::vector<int> blankIndex_;
    // Per blank: the tile in it (-1 empty) and whether a hint filled it.
    std::vector<int> holder_;
    std::vector<bool> hinted_;
    std::vector<Tile> tiles_;
    std::vector<ColorState> colors_;
    std::vector<equalitys::Result> results_;
    std::vector<Move> undo_;
    std::vector<Diamonds::PoolSlot> homes_;
    int wrongCount_ = 0;
    int hearts_ = 3;
    bool won_ = false;
    uint64_t generation_ = 0;
};

// Which of the three heart images show for `hearts`: that many for 0 ... 3;
// nothing (leave them as they are) for any other value.
std::optional<int> ShownHearts(int hearts);

}  // namespace boardmodel
