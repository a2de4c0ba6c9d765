/*
 * Keeps the play on one board: which tile sits in which blank, how the equations stand and what
 * colour each cell and tile shows. tiles_ and holder_ record the same placement from both sides,
 * so a move has to update both. Outside Endless, Drop, TakeBack and ApplyHint first change the
 * placement, then call Check, which refreshes results_ before the colours, and only then read
 * verdicts. In Endless those moves are not judged, and Commit judges the whole board at once.
 * Restore builds a second state and replaces this one only when the save has passed its checks.
 */
#include "game/board/model/PlayState.h"

#include <algorithm>

#include "game/board/model/EquationMath.h"

namespace boardmodel {
namespace {

using equalitys::Ope;
using equalitys::Result;

// Wrong outranks Right and Right outranks None, whatever the order of the arguments. VerdictOf can
// therefore fold from None: a cell that is right across and wrong down comes out Wrong.
Result Combine(Result a, Result b) {
    if (a == Result::Wrong || b == Result::Wrong) return Result::Wrong;
    if (a == Result::Right || b == Result::Right) return Result::Right;
    return Result::None;
}

int OperatorCode(Ope ope) {
    switch (ope) {
        case Ope::add:
            return ContentCode::Add;
        case Ope::plus:
            return ContentCode::Subtract;
        case Ope::multiply:
            return ContentCode::Multiply;
        case Ope::divided:
            return ContentCode::Divide;
    }
    // An operator the game cannot draw shows nothing.
    return ContentCode::Empty;
}

// Reading order of board cells: top row first, then left to right.
bool ReadingOrder(const BoardCell& a, const BoardCell& b) {
    // pos.x is the row and pos.y the column, so (0, 5) comes before (1, 0).
    return a.pos.x != b.pos.x ? a.pos.x < b.pos.x : a.pos.y < b.pos.y;
}

}  // namespace

// A swap judges two cells; if one is right and the other wrong, the move as a whole is wrong.
Result MoveOutcome::Sound() const {
    return Combine(verdict, otherVerdict);
}

// Zero is a real count and comes back as 0; a count outside 0 to 3 gives nothing instead of being
// clamped as in SetHearts.
std::optional<int> ShownHearts(int hearts) {
    if (hearts < 0 || hearts > 3) return std::nullopt;
    return hearts;
}

PlayState::PlayState(BoardGrid board, equalitys::GameMode mode)
    : board_(std::move(board)), mode_(mode) {
    blanks_ = board_.Blanks();
    // Maps a cell id to its place in blanks_, with -1 for cells that are not blanks.
    blankIndex_.assign(board_.Cells().size(), -1);
    for (size_t i = 0; i < blanks_.size(); ++i) blankIndex_[blanks_[i]] = static_cast<int>(i);
    tiles_.resize(blanks_.size());
    // Tile i carries the number of blank i, so there is one tile for each blank and together they
    // can fill the board.
    for (size_t i = 0; i < blanks_.size(); ++i) tiles_[i].number = CellNumber(blanks_[i]);
    // Cells and tiles share one id range, tiles after cells, so one array holds the colours of
    // both.
    colors_.resize(board_.Cells().size() + tiles_.size());
    Reset();
}

// Puts the tiles back in the pool and forgets hints, results and undo. Wrong count, hearts and
// homes are kept, and Changed is left to the caller.
void PlayState::Reset() {
    holder_.assign(blanks_.size(), -1);
    hinted_.assign(blanks_.size(), false);
    for (auto& t : tiles_) t.cell = kPool;
    for (int c = 0; c < CellCount(); ++c)
        colors_[c] = BlankIndex(c) >= 0 ? ColorState::PlayAreWait : ColorState::PlayAreAlready;
    for (int t = FirstTile(); t < FirstTile() + TileCount(); ++t)
        colors_[t] = ColorState::DigAreOrRight;
    results_.assign(board_.Equations().size(), Result::None);
    undo_.clear();
    won_ = false;
}

// A hinted blank is no longer open: from then on it is treated like a fixed number. An id that is
// not a cell gives false.
bool PlayState::IsOpenBlank(int cell) const {
    const int b = IsCell(cell) ? BlankIndex(cell) : -1;
    return b >= 0 && !hinted_[b];
}

bool PlayState::IsHinted(int cell) const {
    const int b = IsCell(cell) ? BlankIndex(cell) : -1;
    return b >= 0 && hinted_[b];
}

// Gives -1 for an empty blank, a hinted blank, a fixed cell and a bad id alike, so callers need
// only test for a tile of 0 or more.
int PlayState::TileIn(int cell) const {
    return IsOpenBlank(cell) ? holder_[BlankIndex(cell)] : -1;
}

int PlayState::PoolCount() const {
    return static_cast<int>(
        std::count_if(tiles_.begin(), tiles_.end(), [](const Tile& t) { return t.cell == kPool; }));
}

// A hinted blank holds no tile but counts as filled.
bool PlayState::AllBlanksFilled() const {
    for (size_t b = 0; b < blanks_.size(); ++b)
        if (!hinted_[b] && holder_[b] < 0) return false;
    return true;
}

int PlayState::ContentCodeOf(int id) const {
    if (IsTile(id)) return TileNumber(id);
    const BoardCell& cell = board_.Cells()[id];
    switch (cell.kind) {
        case CellKind::Number:
            // An open blank reads as Empty even with a tile in it, because the tile shows its
            // number under its own id. Once hinted, the blank shows its own value.
            return IsOpenBlank(id) ? ContentCode::Empty : cell.value;
        case CellKind::Operator:
            return OperatorCode(cell.ope);
        case CellKind::Equals:
            return ContentCode::Equals;
    }
    return ContentCode::Empty;
}

// Gives None at the first blank without a tile. Otherwise it tests the numbers lying on the board,
// not the blanks' own ones, so a different filling that makes the equation true is right too.
Result PlayState::Evaluate(int eq) const {
    const BoardEquation& e = board_.Equations()[eq];
    std::array<int64_t, 4> n{};
    for (int k = 0; k < e.NumberCount(); ++k) {
        const int cell = e.NumberCell(k);
        if (IsOpenBlank(cell)) {
            const int tile = TileIn(cell);
            if (tile < 0) return Result::None;
            n[k] = TileNumber(tile);
        } else {
            n[k] = CellNumber(cell);
        }
    }
    if (e.isSeven) return equalitys::Check(n[0], e.opeFirst, n[1], e.opeSecond, n[2], n[3]);
    return equalitys::Check(n[0], e.opeFirst, n[1], n[2]);
}

// Evaluates every equation afresh because results_ is refreshed only for cells a move touched and
// may hold values read from a save.
bool PlayState::Solved() const {
    if (!AllBlanksFilled()) return false;
    for (size_t eq = 0; eq < results_.size(); ++eq)
        if (Evaluate(static_cast<int>(eq)) != Result::Right) return false;
    return true;
}

void PlayState::SetWrongCount(int count) {
    wrongCount_ = std::max(0, count);
    Changed();
}

void PlayState::SetHearts(int hearts) {
    hearts_ = std::clamp(hearts, 0, 3);
    Changed();
}

bool PlayState::InputBlocked() const {
    // On a daily board the third wrong move blocks input until the count is lowered, as Replay
    // does. Hearts play no part here.
    return won_ || (IsDaily() && wrongCount_ >= 3);
}

// Records the placement on both sides but does not clear the cell the tile came from. The caller
// must empty that cell or put another tile there.
void PlayState::Put(int tile, int cell) {
    tiles_[Index(tile)].cell = cell;
    holder_[BlankIndex(cell)] = tile;
}

// Clears only the blank's side; the tile still names this cell until Put or SendHome changes it.
void PlayState::Empty(int cell) {
    const int b = BlankIndex(cell);
    if (b >= 0) holder_[b] = -1;
}

void PlayState::DropFromUndo(int tile) {
    std::erase_if(undo_, [tile](const Move& m) { return m.tile == tile; });
}

// Reads the tile's cell before overwriting it, so that the blank can be emptied. The equations are
// not judged again here; that is up to the caller.
void PlayState::SendHome(int tile) {
    const int cell = TileCell(tile);
    if (cell >= 0) Empty(cell);
    tiles_[Index(tile)].cell = kPool;
    DropFromUndo(tile);
    colors_[tile] = ColorState::DigAreOrRight;
}

bool PlayState::AnyEquationIs(int cell, Result result) const {
    // A negative entry means the cell has no equation in that slot.
    for (int eq : board_.Cells()[cell].equations)
        if (eq >= 0 && results_[eq] == result) return true;
    return false;
}

// Reads the stored results, so Check must have run for this cell since the last change.
Result PlayState::VerdictOf(int cell) const {
    Result verdict = Result::None;
    for (int eq : board_.Cells()[cell].equations)
        if (eq >= 0) verdict = Combine(verdict, results_[eq]);
    return verdict;
}

// Looks at both directions of a crossing cell, not just at eq. For a fixed or hinted cell one
// right equation is enough to show right, while for a tile one wrong equation is enough to show
// wrong.
void PlayState::Recolour(int eq) {
    // A cell of a right equation shows right, a placed tile shows wrong while
    // any of its equations is wrong; the rest is neutral.
    for (int cell : board_.Equations()[eq].cells) {
        if (IsOpenBlank(cell)) {
            colors_[cell] = ColorState::PlayAreWait;
            if (const int tile = TileIn(cell); tile >= 0)
                colors_[tile] = AnyEquationIs(cell, Result::Wrong) ? ColorState::Wrong
                                                                   : ColorState::DigAreOrRight;
        } else {
            colors_[cell] = AnyEquationIs(cell, Result::Right) ? ColorState::DigAreOrRight
                                                               : ColorState::PlayAreAlready;
        }
    }
}

std::vector<int> PlayState::Check(std::initializer_list<int> cells) {
    std::vector<int> checked;
    for (int cell : cells) {
        // Callers pass -1 when there is no second cell to judge.
        if (cell < 0) continue;
        for (int eq : board_.Cells()[cell].equations)
            if (eq >= 0 && std::find(checked.begin(), checked.end(), eq) == checked.end())
                checked.push_back(eq);
    }
    // All results are stored before any colouring, since the colour of a crossing cell depends on
    // both its equations. In a single pass it could be coloured from an old result.
    for (int eq : checked) results_[eq] = Evaluate(eq);
    for (int eq : checked) Recolour(eq);
    return checked;
}

// Adds at most one per move, even when both cells of a swap are wrong. lost is set only by the
// move that brings the count to exactly 3.
void PlayState::CountWrong(MoveOutcome& outcome) {
    if (!IsDaily() || outcome.Sound() != Result::Wrong) return;
    ++wrongCount_;
    outcome.countedWrong = true;
    outcome.lost = wrongCount_ == 3;
}

// Handles three cases: from the pool, to a free cell, or a swap with the tile already there. A
// refused drop changes nothing and returns the default outcome; a tile used up by a hint is
// refused.
MoveOutcome PlayState::Drop(int tile, int cell) {
    MoveOutcome out;
    if (InputBlocked() || !IsTile(tile) || !IsOpenBlank(cell) || TileCell(tile) == kHidden)
        return out;
    const int from = TileCell(tile);
    const int occupant = TileIn(cell);
    if (from == kPool) {
        if (occupant >= 0) {
            // Must come before Put: SendHome empties the cell, which would otherwise wipe out the
            // new tile.
            SendHome(occupant);
            out.kind = MoveKind::Replace;
            out.displaced = occupant;
        } else {
            out.kind = MoveKind::Place;
        }
        Put(tile, cell);
        undo_.push_back({tile, kPool, cell});
    } else if (occupant < 0 || occupant == tile) {
        // Also covers a drop onto the tile's own cell: it is emptied and filled again, and the
        // tile's undo entry moves to the end.
        Empty(from);
        Put(tile, cell);
        DropFromUndo(tile);
        undo_.push_back({tile, from, cell});
        out.kind = MoveKind::MoveTo;
    } else {
        // The two Put calls overwrite both cells, so neither needs emptying. The undo entries keep
        // their order and only their cells change.
        Put(occupant, from);
        Put(tile, cell);
        for (auto& m : undo_) {
            if (m.tile == tile) m.to = cell;
            if (m.tile == occupant) m.to = from;
        }
        out.kind = MoveKind::Swap;
        out.displaced = occupant;
    }

    if (IsEndless()) {
        // Nothing is judged before the commit; every tile that moved is neutral.
        colors_[tile] = ColorState::DigAreOrRight;
        if (out.displaced >= 0) colors_[out.displaced] = ColorState::DigAreOrRight;
    } else {
        const bool twoCells = out.kind == MoveKind::MoveTo || out.kind == MoveKind::Swap;
        // The old cell is judged only if the move changed it; a tile from the pool or one dropped
        // where it lay passes -1.
        out.checked = Check({twoCells && from != cell ? from : -1, cell});
        out.verdict = VerdictOf(cell);
        // After a plain move the old cell is empty, so only a swap has a second verdict to report.
        if (out.kind == MoveKind::Swap) out.otherVerdict = VerdictOf(from);
        CountWrong(out);
        // Judged once every tile has landed, so a swap cannot win with its
        // second equation still wrong.
        if (Solved()) out.won = won_ = true;
    }
    Changed();
    return out;
}

MoveOutcome PlayState::TakeBack(int tile) {
    MoveOutcome out;
    if (InputBlocked() || !IsTile(tile) || TileCell(tile) < 0) return out;
    // Kept before SendHome, which forgets the cell whose equations must be judged again.
    const int cell = TileCell(tile);
    SendHome(tile);
    out.kind = MoveKind::TakeBack;
    if (!IsEndless()) out.checked = Check({cell});
    Changed();
    return out;
}

std::optional<int> PlayState::Undo(std::optional<int> selectedTile) {
    if (undo_.empty() || InputBlocked()) return std::nullopt;
    // The entry of the latest move decides: after placing A, placing B and moving A, the entries
    // are B, A, so A goes first. It returns to the pool, not to its earlier cell.
    int tile = undo_.back().tile;
    if (selectedTile && IsTile(*selectedTile) && TileCell(*selectedTile) >= 0) tile = *selectedTile;
    // TakeBack removes the undo entry through SendHome, so nothing is popped here.
    TakeBack(tile);
    return tile;
}

void PlayState::Replay() {
    Reset();
    if (IsDaily()) wrongCount_ = 0;
    // Runs after Reset so that it sees every tile as being in the pool.
    Sort();
    Changed();
}

// Takes back only the colours of a commit; tiles, hints, hearts and stored results stay as they
// are.
void PlayState::EndlessReplay() {
    for (int t = FirstTile(); t < FirstTile() + TileCount(); ++t)
        colors_[t] = ColorState::DigAreOrRight;
    for (int c = 0; c < CellCount(); ++c)
        colors_[c] = IsOpenBlank(c) ? ColorState::PlayAreWait : ColorState::PlayAreAlready;
    Changed();
}

CommitReport PlayState::Commit() {
    CommitReport report;
    report.hearts = hearts_;
    // A board with an empty blank is not committed and costs no heart.
    if (won_ || !AllBlanksFilled()) return report;
    report.committed = true;
    report.won = true;
    // Stored in a first pass because the colouring below asks about crossing equations that come
    // later in the list.
    for (size_t eq = 0; eq < results_.size(); ++eq) results_[eq] = Evaluate(static_cast<int>(eq));
    for (size_t eq = 0; eq < results_.size(); ++eq) {
        const auto& cells = board_.Equations()[eq].cells;
        if (results_[eq] == Result::Wrong) {
            report.won = false;
            for (int cell : cells)
                if (const int tile = TileIn(cell); tile >= 0) colors_[tile] = ColorState::Wrong;
            continue;
        }
        ++report.rightCount;
        for (int cell : cells) {
            colors_[cell] = ColorState::DigAreOrRight;
            const int tile = TileIn(cell);
            // A tile shared by a right and a wrong equation stays wrong, whichever of the two
            // comes first.
            if (tile >= 0 && !AnyEquationIs(cell, Result::Wrong))
                colors_[tile] = ColorState::DigAreOrRight;
        }
    }
    // Right equations score even when the commit fails: 3 right out of 4 gives 30 and costs one
    // heart, however many are wrong.
    report.scoreGain = 10 * report.rightCount;
    if (report.won) {
        won_ = true;
    } else {
        hearts_ = std::max(0, hearts_ - 1);
    }
    report.hearts = hearts_;
    report.lost = !report.won && hearts_ <= 0;
    Changed();
    return report;
}

// Chooses a target and a tile without changing the board; ApplyHint carries the plan out. An empty
// selected blank or a selected tile with the wrong number comes first, then the first wrong tile,
// then the first empty blank.
std::optional<HintPlan> PlayState::PlanHint(std::optional<int> selection,
                                            LevelRandom& random) const {
    if (won_) return std::nullopt;
    HintPlan plan;
    plan.generation = generation_;
    // Needs a list with something in it: for an empty one Between returns 0 and the read would be
    // out of bounds.
    auto pick = [&random](const std::vector<int>& from) {
        return from[static_cast<size_t>(random.Between(0, static_cast<int>(from.size()) - 1))];
    };
    // The shown tiles with `number`, in the pool and on the board, in id order.
    auto candidates = [&](int number, int except, std::vector<int>& pool, std::vector<int>& board) {
        for (int t = FirstTile(); t < FirstTile() + TileCount(); ++t) {
            if (t == except || TileNumber(t) != number) continue;
            if (InPool(t)) pool.push_back(t);
            if (TileCell(t) >= 0) board.push_back(t);
        }
    };
    auto takeFrom = [&](const std::vector<int>& pool, const std::vector<int>& board) {
        // A tile on the board is pulled away only when the pool has none with the number; emptied
        // then names the cell it leaves.
        if (!pool.empty()) {
            plan.tile = pick(pool);
        } else if (!board.empty()) {
            plan.tile = pick(board);
            plan.emptied = TileCell(plan.tile);
        }
        return plan.tile >= 0;
    };

    // A selected cell that holds a tile is taken as its tile.
    if (selection && IsOpenBlank(*selection) && TileIn(*selection) >= 0)
        selection = TileIn(*selection);
    if (selection && IsOpenBlank(*selection)) {
        plan.target = *selection;
        std::vector<int> pool, board;
        candidates(CellNumber(plan.target), -1, pool, board);
        if (takeFrom(pool, board)) return plan;
        return std::nullopt;
    }
    if (selection && IsTile(*selection) && TileCell(*selection) >= 0) {
        const int cell = TileCell(*selection);
        // Compares with the blank's own number, not with the verdict. With 2 + 3 = 5 filled as 3 +
        // 2 the equation is right, yet either tile can get a hint here.
        if (TileNumber(*selection) != CellNumber(cell)) {
            plan.target = cell;
            plan.sentHome = *selection;
            std::vector<int> pool, board;
            candidates(CellNumber(cell), *selection, pool, board);
            if (takeFrom(pool, board)) return plan;
            return std::nullopt;
        }
        // A right tile: the hint goes where it is needed instead.
    }

    std::vector<int> empty, wrong;
    for (int cell : blanks_) {
        if (!IsOpenBlank(cell)) continue;
        const int tile = TileIn(cell);
        if (tile < 0) empty.push_back(cell);
        // Goes by colour, so in Endless a misplaced tile is found only after a commit has marked
        // it.
        if (tile >= 0 && colors_[tile] == ColorState::Wrong) wrong.push_back(cell);
    }
    const auto& cells = board_.Cells();
    auto reading = [&](int a, int b) { return ReadingOrder(cells[a], cells[b]); };
    std::stable_sort(empty.begin(), empty.end(), reading);
    std::stable_sort(wrong.begin(), wrong.end(), reading);

    if (!wrong.empty()) {
        plan.target = wrong.front();
        plan.sentHome = TileIn(plan.target);
        // The wrong tile is home again, so it is a pool candidate itself.
        std::vector<int> all;
        for (int t = FirstTile(); t < FirstTile() + TileCount(); ++t)
            if (TileNumber(t) == CellNumber(plan.target) && TileCell(t) != kHidden)
                all.push_back(t);
        if (all.empty()) return std::nullopt;
        plan.tile = pick(all);
        // The chosen tile may be the one already on the target, marked wrong because of another
        // tile in its equation. Then no other cell is emptied.
        if (plan.tile != plan.sentHome && TileCell(plan.tile) >= 0)
            plan.emptied = TileCell(plan.tile);
        return plan;
    }
    if (!empty.empty()) {
        plan.target = empty.front();
        std::vector<int> pool, board;
        candidates(CellNumber(plan.target), -1, pool, board);
        if (!pool.empty()) {
            // Takes the matching pool tile with the highest id and draws no random number.
            plan.tile = pool.back();
            return plan;
        }
        if (takeFrom(pool, board)) return plan;
    }
    return std::nullopt;
}

MoveOutcome PlayState::ApplyHint(const HintPlan& plan) {
    MoveOutcome out;
    // A plan made for an earlier generation is refused, since its tiles and cells may have moved
    // since.
    if (plan.generation != generation_ || won_ || !IsOpenBlank(plan.target) || !IsTile(plan.tile) ||
        TileCell(plan.tile) == kHidden || TileNumber(plan.tile) != CellNumber(plan.target))
        return out;
    // The tile sent home may be the hint tile itself; it is then in the pool and the next line has
    // no cell to empty.
    if (plan.sentHome >= 0) SendHome(plan.sentHome);
    if (const int left = TileCell(plan.tile); left >= 0) Empty(left);
    if (const int sitting = TileIn(plan.target); sitting >= 0) SendHome(sitting);
    DropFromUndo(plan.tile);
    // The tile is used up and the blank becomes fixed with its own number. This keeps one hidden
    // tile per hinted blank, which Restore checks.
    tiles_[Index(plan.tile)].cell = kHidden;
    hinted_[BlankIndex(plan.target)] = true;
    holder_[BlankIndex(plan.target)] = -1;
    // Set before Check, which may still turn the target to the right colour.
    colors_[plan.tile] = ColorState::PlayAreAlready;
    colors_[plan.target] = ColorState::PlayAreAlready;
    out.kind = MoveKind::Place;
    if (!IsEndless()) {
        out.checked = Check({plan.emptied, plan.target});
        out.verdict = VerdictOf(plan.target);
        if (Solved()) out.won = won_ = true;
    }
    Changed();
    return out;
}

void PlayState::SetHomes(std::vector<Diamonds::PoolSlot> homes) {
    // Slots naming an unknown tile are dropped before the list is stored.
    std::erase_if(homes, [this](const Diamonds::PoolSlot& s) { return !IsTile(s.tile); });
    homes_ = std::move(homes);
    Changed();
}

Diamonds::PoolPos PlayState::HomeOf(int tile) const {
    for (const auto& slot : homes_)
        if (slot.tile == tile) return slot.home;
    return {};
}

void PlayState::Sort() {
    // Indexed by tile id, so the entries below the first tile are unused fillers.
    std::vector<PoolTile> tiles(static_cast<size_t>(FirstTile() + TileCount()));
    for (int t = FirstTile(); t < FirstTile() + TileCount(); ++t)
        tiles[static_cast<size_t>(t)] = {TileNumber(t), InPool(t)};
    homes_ = SortPool(homes_, tiles);
    Changed();
}

BoardSave PlayState::Save() const {
    BoardSave save;
    const int ids = FirstTile() + TileCount();
    for (int id = 0; id < ids; ++id) {
        save.AllDiamonds.emplace_back(id, ContentCodeOf(id));
        save.AllDiamondSprites.emplace_back(id, ColorCode(id));
    }
    for (size_t b = 0; b < blanks_.size(); ++b) {
        save.SaveReback.emplace_back(blanks_[b], CellNumber(blanks_[b]));
        // Hinted blanks are left out, which is how Restore recognises them; an empty blank is
        // written with tile 0.
        if (!hinted_[b]) save.SaveWaitforAdd.emplace_back(blanks_[b], std::max(0, holder_[b]));
    }
    save.SaveStartPos = homes_;
    for (const auto& t : tiles_) save.DigitalAreListActive.push_back(t.cell != kHidden);
    // Only the tile is saved, so Restore makes up the rest of the entry from where the tile lies.
    for (const auto& m : undo_) save.SaveUndo.push_back(m.tile);
    for (const auto& e : board_.Equations()) {
        std::array<int, 4> numbers{};
        // The last number goes to slot 3 whatever the length: 2 + 3 = 5 is stored as 2, 3, 0, 5.
        for (int k = 0; k < e.NumberCount(); ++k)
            numbers[k == e.NumberCount() - 1 ? 3 : k] = CellNumber(e.NumberCell(k));
        save.EquNumbersDic.push_back(numbers);
    }
    save.EqusResult = results_;
    return save;
}

// Returns an empty string on success, or the reason for refusing the save, in which case this
// state is unchanged.
std::string PlayState::Restore(const BoardSave& save) {
    PlayState next(board_, mode_);
    next.wrongCount_ = wrongCount_;
    next.hearts_ = hearts_;
    const int ids = FirstTile() + TileCount();

    if (save.SaveReback.size() != blanks_.size()) return "its blanks are not this board's";
    for (size_t b = 0; b < blanks_.size(); ++b)
        if (save.SaveReback[b] != std::pair{blanks_[b], CellNumber(blanks_[b])})
            return "its blanks are not this board's";
    if (save.EquNumbersDic.size() != results_.size() || save.EqusResult.size() != results_.size())
        return "its equations are not this board's";
    // These numbers come from the board alone, so Save gives the same list however far play has
    // gone.
    if (save.EquNumbersDic != Save().EquNumbersDic) return "its numbers are not this board's";
    if (save.DigitalAreListActive.size() != tiles_.size()) return "its tiles are not this board's";

    // Blanks not listed as open were filled by hints; each used up one tile.
    std::vector<bool> listed(blanks_.size(), false);
    for (const auto& [cell, tile] : save.SaveWaitforAdd) {
        const int b = IsCell(cell) ? BlankIndex(cell) : -1;
        if (b < 0 || listed[b]) return "it opens a cell that is no blank";
        listed[b] = true;
        if (tile == 0) continue;
        // All tiles start in the pool of the new state, so a tile listed for a second blank is
        // caught here.
        if (!IsTile(tile) || next.TileCell(tile) != kPool ||
            !save.DigitalAreListActive[next.Index(tile)] || next.TileNumber(tile) < 1)
            return "it places a tile that is not on this board";
        next.Put(tile, cell);
    }
    const auto hidden =
        std::count(save.DigitalAreListActive.begin(), save.DigitalAreListActive.end(), false);
    // With 6 blanks and 5 listed, exactly one tile must be marked as used up.
    if (hidden != std::count(listed.begin(), listed.end(), false))
        return "its hints do not match its hidden tiles";
    // Must precede the comparison of contents below, because a blank shows its number only once it
    // is hinted.
    for (size_t b = 0; b < blanks_.size(); ++b) next.hinted_[b] = !listed[b];
    for (size_t i = 0; i < tiles_.size(); ++i)
        if (!save.DigitalAreListActive[i]) next.tiles_[i].cell = kHidden;

    // What every cell and tile shows must be what this board shows.
    if (save.AllDiamonds.size() != static_cast<size_t>(ids))
        return "its cells are not this board's";
    for (const auto& [id, code] : save.AllDiamonds)
        if (id < 0 || id >= ids || next.ContentCodeOf(id) != code)
            return "cell " + std::to_string(id) + " does not show what this board shows";

    // An unknown id is skipped, and a code outside 1 to 4 leaves the colour the fresh state gave.
    for (const auto& [id, code] : save.AllDiamondSprites)
        if (id >= 0 && id < ids && code >= 1 && code <= 4)
            next.colors_[id] = static_cast<ColorState>(code);
    for (size_t eq = 0; eq < results_.size(); ++eq) {
        const int r = static_cast<int>(save.EqusResult[eq]);
        next.results_[eq] = r >= 0 && r <= 2 ? save.EqusResult[eq] : Result::None;
    }
    // Undo entries for tiles that are not placed are dropped.
    for (int tile : save.SaveUndo) {
        if (!IsTile(tile) || next.TileCell(tile) < 0) continue;
        if (std::any_of(next.undo_.begin(), next.undo_.end(),
                        [tile](const Move& m) { return m.tile == tile; }))
            continue;
        next.undo_.push_back({tile, kPool, next.TileCell(tile)});
    }

    // The homes keep the saved order: the tiles on the board keep theirs
    // through a sort, so the order is part of the board.
    std::vector<Diamonds::PoolSlot> homes;
    std::vector<bool> housed(tiles_.size(), false);
    for (const Diamonds::PoolSlot& slot : save.SaveStartPos) {
        if (!IsTile(slot.tile) || housed[Index(slot.tile)]) continue;
        housed[Index(slot.tile)] = true;
        homes.push_back(slot);
    }
    for (int t = FirstTile(); t < ids; ++t)
        if (!housed[Index(t)]) return "tile " + std::to_string(t) + " has no home";
    next.homes_ = std::move(homes);
    next.Sort();
    // Set after Sort, which calls Changed, so the number ends exactly one above the old one and a
    // hint planned before the restore is refused.
    next.generation_ = generation_ + 1;
    *this = std::move(next);
    return {};
}

}  // namespace boardmodel
