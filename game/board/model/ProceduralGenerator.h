#pragma once
// Fills the numbers of a board whose equations and cells are already laid out,
// from a recipe's operator counts: one attempt draws an operator for every
// equation, then, walking from equation to equation through the cells they
// share, numbers that make each hold within the difficulty's bounds. An
// attempt that paints itself into a corner is thrown away and the next one
// starts from a clean board; after MaxAttempts the generator gives up, so the
// caller can fall back to the level file's own numbers. Digging then turns
// some numbers into the blanks the player fills.
//
// The board manager owns one of these per board and forwards to it; the names
// are the board manager's own, so the two read alike.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "game/board/model/BoardGrid.h"
#include "game/board/model/Equalitys.h"
#include "game/board/model/LevelRandom.h"

namespace boardmodel {

// One division the generator may place: dividend ÷ divisor = quotient.
struct DivTriple {
    int dividend = 0;
    int divisor = 0;
    int quotient = 0;
    friend bool operator==(const DivTriple&, const DivTriple&) = default;
};

// What the generator takes from a level recipe, under the recipe's own field
// names: the difficulty, the operator counts in the order of `equalitys::Ope`
// and the number of blanks.
struct GeneRecipe {
    equalitys::Mode mode = equalitys::Mode::Simple;
    int addCount = 0;
    int plusCount = 0;
    int multiplyCount = 0;
    int divideCount = 0;
    int blandCount = 0;

    // The counts of a recipe record (`ZTType`, whose folder sits above this one).
    template <typename Recipe>
    static GeneRecipe Of(const Recipe& type) {
        return {type.mode,          type.addCount,    type.plusCount,
                type.multiplyCount, type.divideCount, type.blandCount};
    }
};

// The number cells of one equation sorted by whether another equation crosses them.
struct DiamondLists {
    std::vector<int> NoConnectDiamond;  // cells in this equation only
    std::vector<int> ConnectDiamond;    // cells shared with a crossing equation
    std::vector<int> AllDiamond;        // every number cell, in reading order
};

// The equation generator of one board.
class ProceduralGenerator {
public:
    using Ope = equalitys::Ope;
    // Pairs (first operand, second operand) that make a given result.
    using Pairs = std::vector<std::pair<int, int>>;

    // Attempts GeneTable() makes before it reports failure.
    static constexpr int kMaxAttempts = 2000;
    // Candidates a redraw loop looks at (the first and 50 redraws).
    static constexpr int kRedraws = 51;
    // A subtraction with nothing known and no result bound looks at more.
    static constexpr int kFreePlusRedraws = 101;
    // Tries of a seven-cell equation that already holds a shared number.
    static constexpr int kSevenRedraws = 17;
    // Draws of one equation, with the same given numbers, before the attempt
    // goes back to an earlier equation.
    static constexpr int kStepTries = 8;
    // Generator calls one attempt may make while it goes back and forth.
    static constexpr int kStepBudget = 400;
    // Largest result of two known operands when the result cell has no bound.
    static constexpr int kMaxResult = 180;
    // Largest drawn sum when the result cell has no bound.
    static constexpr int kMaxDrawnSum = 50;

    // A generator for `board` (laid out, numbers to be replaced) and the recipe
    // whose counts it meets; `seed` makes the boards repeatable.
    ProceduralGenerator(BoardGrid& board, const GeneRecipe& type, uint64_t seed);

    // Fills every number and operator of the board so that every equation
    // holds and the operators match the recipe's counts. False, with the board
    // cleared, at once when the counts cannot fit the layout (another total
    // than its operator cells, or fewer + and - than seven-cell equations,
    // which never take two of × and ÷), else when no attempt out of
    // MaxAttempts succeeds.
    bool GeneTable();
    // Digs BlandCount blanks (shared cells first on Difficult and Expert,
    // cells of one equation first below) and returns them in dig order, the
    // order the pool is built in. BlandCount becomes the number dug: fewer
    // when the board has fewer number cells, and on Simple and Ordinary, which
    // dig one cell of an equation at each step, when every step is done.
    std::vector<int> Dedu();

    // --- Operators ---

    // Draws an operator weighted by the budgets left and spends one of its
    // budget; `v` allows only addition and subtraction. With nothing left to
    // spend it yields addition and spends nothing.
    Ope GetRandomOpe(bool v);
    // The exclusive bound of a number drawn for an operand of `ope` at this difficulty.
    int GetMaxNum(Ope ope) const;
    // Draws every equation's operators (seven-cell equations first), sorts
    // the equations into the lists by kind and sets the cells' bounds.
    void InitAllOpe();
    // An operator draw that was never finished; always false, InitAllOpe is the draw.
    bool InitallOpeTest() const { return false; }

    // --- One attempt ---

    // Generates the numbers of every equation in the order of a walk through
    // the crossings (from a hub, else a subtraction, an addition, a division
    // or a multiplication; then from every equation not yet reached), each
    // around the numbers its crossings already hold. When an equation cannot
    // be made from the numbers it was given, the attempt goes back to the
    // latest equation that gave it one of them and draws that one again,
    // within kStepBudget generator calls; false when that runs out.
    bool InitAllEquTest();
    // Empties the equation lists and clears every equation (EqualityInit) and blank.
    void ClrearAllList();
    // Makes every number of equation `eq` unknown and drops its cells' bounds.
    void EqualityInit(int eq);
    // The walk: appends `eq` and then, depth first, every equation reached
    // through its crossings that `visited` does not hold yet.
    void DFS(std::vector<int>& visited, int eq);
    // A walk that generates as it goes, over AlreadyAddEqu: generates `eq`
    // unless visited, then every equation reached through its crossings;
    // false on the first that cannot be made.
    bool DFS(int eq);
    // Generates equation `eq` with the generator of its kind.
    bool GenerateEqu(int eq);

    // The generators of one equation: each fills the unknown numbers from
    // those already known and the cells' bounds, and returns success.
    bool GenerateAdd(int eq);
    bool GeneratePlus(int eq);
    bool GenerateMul(int eq);
    bool GenerateDiv(int eq);
    // A seven-cell equation: RandomSevenEqu when no other seven-cell equation
    // crosses it or nothing is known yet, else HaveNumberSevenEqu.
    bool GenerateSeven(int eq);
    // A seven-cell equation with nothing known: the part that binds tighter
    // first, then the rest; one that already holds a number goes to
    // HaveNumberSevenEqu, which keeps it.
    bool RandomSevenEqu(int eq);
    // A seven-cell equation that keeps the numbers already known, redrawing
    // the rest up to kSevenRedraws times.
    bool HaveNumberSevenEqu(int eq);

    // --- Numbers ---

    // (i, c - i) for i = 1 ... c / 2: every sum with the smaller operand first.
    static Pairs FindAddPairs(int c);
    // The one difference looked at when only the result is known: (c + 1, 1).
    static Pairs FindPlusPairs(int c);
    // (i, c / i) for every divisor i up to the square root of c.
    static Pairs FindPairs(int c);
    // Every division of this difficulty: divisor and quotient at least 2, the
    // dividend below the division bound.
    const std::vector<DivTriple>& DivList() const { return divList_; }
    // The divisions none of whose three numbers is 1.
    static std::vector<DivTriple> HaveNoOneTemp(const std::vector<DivTriple>& list);
    // Removes and returns a random element; nothing for an empty list.
    template <typename T>
    std::optional<T> RandomSelectAndRemove(std::vector<T>& list) {
        if (list.empty()) return std::nullopt;
        const int i = random.Between(0, static_cast<int>(list.size()) - 1);
        T item = std::move(list[i]);
        list.erase(list.begin() + i);
        return item;
    }

    // --- The board as the generator sees it ---

    // Tightens the bound of a cell: the smaller of the old and `bound`, or
    // `bound` when the cell had none.
    void SetMostSmallCount(int cell, int bound);
    // Position of each shared cell in equation `eq` -> the equation crossing it there.
    const std::map<int, int>& Connect(int eq) const { return connect_[eq]; }
    // The number cells of `eq`, split into unshared and shared.
    DiamondLists GeneRateDiamondList(int eq) const;

    // --- State; the budgets, lists and bounds start again with every attempt ---

    int AddCount = 0;  // budgets of the operators still to draw
    int SubCount = 0;
    int MulCount = 0;
    int DivCount = 0;
    std::vector<int> AddEqu, PlusEqu, MulEqu, DivEqu;  // five-cell equations by operator
    std::vector<int> SevenEqu;                         // seven-cell equations
    std::vector<int> ThreeConnect;   // five-cell equations crossed by exactly three others
    std::vector<int> AlreadyAddEqu;  // visited by the walk DFS(int)
    static constexpr std::array<Ope, 2> HighOpes{Ope::multiply, Ope::divided};  // bind tighter
    equalitys::Mode mode = equalitys::Mode::Simple;  // chooses the number bounds
    int BlandCount = 0;                              // blanks to dig, then dug
    LevelRandom random;
    std::vector<int> MostSmallCount;  // per cell: exclusive bound of a drawn number, 0 = none
    int MaxAttempts = kMaxAttempts;
    int Attempts = 0;  // attempts the last GeneTable() made

private:
    // One number while it is generated: 0 while unknown, and its cell's bound (0 = none).
    struct Term {
        int value = 0;
        int bound = 0;
    };

    // a op b = c on terms: fills the unknown ones, false when none fit.
    bool Fill(Ope op, Term& a, Term& b, Term& c);
    bool FillAdd(Term& a, Term& b, Term& c);
    bool FillPlus(Term& a, Term& b, Term& c);
    bool FillMul(Term& a, Term& b, Term& c);
    bool FillDiv(Term& a, Term& b, Term& c);
    // The operands when only the result is known: a random one of `pairs`
    // whose operands fit a's and b's bounds; false when none fits.
    bool PickPair(Pairs pairs, Term& a, Term& b);
    // a op1 b op2 c = d as two steps through the part that binds tighter.
    bool FillSeven(std::array<Term, 4>& t, Ope op1, Ope op2);
    // A uniform whole number 1 ... bound - 1 (1 when bound <= 1).
    int Draw(int bound) { return random.Between(1, bound - 1); }

    // The numbers of `eq` (the result last) with their cells' bounds.
    std::array<Term, 4> Terms(int eq) const;
    // Writes the numbers of `eq` into its cells.
    void Store(int eq, const std::array<Term, 4>& t);
    // a op b = c on the cells of five-cell equation `eq`; writes nothing on failure.
    bool GenerateFive(int eq, Ope op);
    // Generates the equations of `order` one after the other, going back on failure.
    bool GenerateInOrder(const std::vector<int>& order);
    // True when the operators on the board are the recipe's, kind by kind.
    bool OpesMatchRecipe() const;
    // True when every equation holds with whole numbers from 1 up.
    bool Sound() const;
    // True when some draw of operators can match the recipe on this layout.
    bool CountsFit() const;

    BoardGrid* board_;
    GeneRecipe type_;
    std::vector<std::map<int, int>> connect_;  // Connect() of every equation
    std::vector<DivTriple> divList_;
};

}  // namespace boardmodel
