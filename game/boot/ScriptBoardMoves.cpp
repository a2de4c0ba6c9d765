/*
 * Looks at a board in play and proposes tile drops for a script: the next right one, one that
 * makes an equation wrong, or a full set that leaves one wrong. Nothing here changes the board it
 * is given; a wrong outcome is found by playing drops on a copy and evaluating its equations. The
 * caller therefore has to carry out the drops itself.
 */
#include "game/boot/ScriptBoardMoves.h"

#include <algorithm>

namespace script {

namespace {

using boardmodel::PlayState;
using equalitys::Result;

// Compares numbers, not tiles, so either of two tiles marked 5 is right for a blank that wants 5;
// a negative tile means an empty cell.
bool HoldsItsNumber(const PlayState& play, int cell) {
    const int tile = play.TileIn(cell);
    return tile >= 0 && play.TileNumber(tile) == play.CellNumber(cell);
}

std::vector<int> EmptyBlanks(const PlayState& play) {
    std::vector<int> out;
    for (int cell : play.Blanks())
        if (play.IsOpenBlank(cell) && play.TileIn(cell) < 0) out.push_back(cell);
    return out;
}

std::vector<int> PoolTiles(const PlayState& play) {
    std::vector<int> out;
    for (int t = play.FirstTile(); t < play.FirstTile() + play.TileCount(); ++t)
        if (play.InPool(t)) out.push_back(t);
    return out;
}

bool AnyWrong(const PlayState& play) {
    for (int eq = 0; eq < static_cast<int>(play.Board().Equations().size()); ++eq)
        if (play.Evaluate(eq) == Result::Wrong) return true;
    return false;
}

// Plays the drops on a copy of the board; true when every one was taken and
// an equation is wrong afterwards.
bool LeavesAWrong(const PlayState& play, const std::vector<TileDrop>& drops) {
    PlayState trial = play;
    trial.SetWrongCount(0);  // a daily board's third wrong would stop the trial early
    for (const TileDrop& d : drops)
        if (trial.Drop(d.tile, d.cell).kind == boardmodel::MoveKind::Refused) return false;
    return AnyWrong(trial);
}

}  // namespace

int BlanksLeft(const PlayState& play) {
    // Counts empty and wrongly filled blanks alike: of three open blanks, one right, one wrong and
    // one empty, 2 are left.
    int n = 0;
    for (int cell : play.Blanks())
        if (play.IsOpenBlank(cell) && !HoldsItsNumber(play, cell)) ++n;
    return n;
}

std::optional<TileDrop> NextRightDrop(const PlayState& play) {
    const std::vector<int> pool = PoolTiles(play);
    // A second choice, kept while the search goes on, since a pool tile for a later blank wins. If
    // A wants 5, B wants 7 but holds the 5, and the pool has a 7, then 7 to B is returned before 5
    // to A.
    std::optional<TileDrop> fromCell;
    for (int cell : play.Blanks()) {
        if (!play.IsOpenBlank(cell) || HoldsItsNumber(play, cell)) continue;
        const int want = play.CellNumber(cell);
        for (int tile : pool)
            if (play.TileNumber(tile) == want) return TileDrop{tile, cell};
        if (fromCell) continue;
        for (int other : play.Blanks()) {
            const int tile = play.TileIn(other);
            // A tile that is right where it lies is not taken away.
            if (tile >= 0 && !HoldsItsNumber(play, other) && play.TileNumber(tile) == want) {
                fromCell = TileDrop{tile, cell};
                break;
            }
        }
    }
    return fromCell;
}

std::optional<TileDrop> WrongDrop(const PlayState& play) {
    const std::vector<int> pool = PoolTiles(play);
    for (int cell : EmptyBlanks(play)) {
        const auto& eqs = play.Board().Cells()[cell].equations;
        for (int tile : pool) {
            if (play.TileNumber(tile) == play.CellNumber(cell)) continue;
            PlayState trial = play;
            if (trial.Drop(tile, cell).kind == boardmodel::MoveKind::Refused) continue;
            // A different number alone is not enough: one of the equations through this cell must
            // come out wrong.
            for (int eq : eqs)
                if (eq >= 0 && trial.Evaluate(eq) == Result::Wrong) return TileDrop{tile, cell};
        }
    }
    return std::nullopt;
}

std::vector<TileDrop> FillWrongDrops(const PlayState& play, std::string* why) {
    auto fail = [&](std::string message) {
        if (why) *why = std::move(message);
        return std::vector<TileDrop>{};
    };
    const std::vector<int> blanks = EmptyBlanks(play);
    std::vector<int> pool = PoolTiles(play);
    if (blanks.empty()) return fail("no blank is empty");
    if (pool.size() < blanks.size())
        return fail(std::to_string(pool.size()) + " tiles in the pool for " +
                    std::to_string(blanks.size()) + " empty blanks");

    // The right tile for each blank where the pool has one, then what is left.
    std::vector<TileDrop> drops;
    // Right tiles are dealt out first, each used once. Blanks wanting 4, 4, 9 with a pool of 4, 9,
    // 6 get 4, none, 9, and the next loop fills the gap with 6 instead of spending the 9.
    for (int cell : blanks) {
        auto it = std::find_if(pool.begin(), pool.end(),
                               [&](int t) { return play.TileNumber(t) == play.CellNumber(cell); });
        drops.push_back({it == pool.end() ? -1 : *it, cell});
        if (it != pool.end()) pool.erase(it);
    }
    for (TileDrop& d : drops)
        if (d.tile < 0) {
            // Not empty here: the pool had at least one tile for each blank, and each drop takes
            // one.
            d.tile = pool.front();
            pool.erase(pool.begin());
        }

    auto ordered = [&](std::vector<TileDrop> list) {
        // Drops with the right number go to the front and the others to the end, each group in its
        // old order.
        std::stable_partition(list.begin(), list.end(), [&](const TileDrop& d) {
            return play.TileNumber(d.tile) == play.CellNumber(d.cell);
        });
        return list;
    };
    if (LeavesAWrong(play, drops)) return ordered(drops);
    // Two blanks trade tiles of different numbers, or a spare pool tile stands in.
    for (size_t i = 0; i < drops.size(); ++i) {
        for (size_t j = i + 1; j < drops.size(); ++j) {
            if (play.TileNumber(drops[i].tile) == play.TileNumber(drops[j].tile)) continue;
            std::swap(drops[i].tile, drops[j].tile);
            if (LeavesAWrong(play, drops)) return ordered(drops);
            // Puts the pair back, so the next try again differs from the first filling by one
            // change.
            std::swap(drops[i].tile, drops[j].tile);
        }
        // By now the pool holds only tiles that no drop uses.
        for (int spare : pool) {
            if (play.TileNumber(spare) == play.TileNumber(drops[i].tile)) continue;
            std::vector<TileDrop> trial = drops;
            trial[i].tile = spare;
            if (LeavesAWrong(play, trial)) return ordered(trial);
        }
    }
    return fail("no way of filling the blanks leaves an equation wrong");
}

}  // namespace script
