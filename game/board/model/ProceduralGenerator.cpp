/*
 * Fills a board with operators and numbers that match a recipe, then chooses which numbers become
 * blanks. Each attempt clears the board, draws the operators from the recipe's budgets, walks the
 * equations so that neighbours follow each other, and fills them one by one, going back to earlier
 * equations when one cannot be filled. Numbers are worked out on copies of an equation's terms and
 * written to the board only on success; 0 stands for a number not yet known. Digging must come
 * after generation, because every clearing also removes the blanks.
 */
#include "game/board/model/ProceduralGenerator.h"

#include <algorithm>

namespace boardmodel {
namespace {

using equalitys::IsHighOpe;
using equalitys::Ope;

// A number worked out from others may reach its cell's bound; one drawn or
// picked for the cell stays below it (Below).
bool Within(int value, int bound) {
    // A bound of 0 means that the cell has none.
    return bound == 0 || value <= bound;
}

// A number picked for a cell stays below the cell's bound.
bool Below(int value, int bound) {
    return bound == 0 || value < bound;
}

// Bounds by difficulty: multiply, then add, subtract and divided.
constexpr std::array<int, 4> kMulBound{6, 11, 16, 21};
// Both tables are indexed by the mode's value, from 0 to 3.
constexpr std::array<int, 4> kTermBound{41, 61, 81, 101};

}  // namespace

// Keeps a pointer to the board, which must outlive the generator. The links between equations and
// the division table are built once here, as they do not change from one attempt to the next.
ProceduralGenerator::ProceduralGenerator(BoardGrid& board, const GeneRecipe& type, uint64_t seed)
    : mode(type.mode),
      BlandCount(type.blandCount),
      random(seed),
      MostSmallCount(board.Cells().size(), 0),
      board_(&board),
      type_(type) {
    const auto& equations = board.Equations();
    connect_.resize(equations.size());
    for (size_t eq = 0; eq < equations.size(); ++eq) {
        const auto& cells = equations[eq].cells;
        for (size_t i = 0; i < cells.size(); ++i) {
            const int other = board.OtherEquation(cells[i], static_cast<int>(eq));
            if (other >= 0) connect_[eq][static_cast<int>(i)] = other;
        }
    }
    // Lists every division without a 1 whose dividend stays below the bound. With a bound of 41
    // the divisor goes up to 20, whose only entry is 40 / 20 = 2.
    const int bound = GetMaxNum(Ope::divided);
    for (int divisor = 2; divisor * 2 < bound; ++divisor)
        for (int quotient = 2; divisor * quotient < bound; ++quotient)
            divList_.push_back({divisor * quotient, divisor, quotient});
}

// --- Whole board ---

bool ProceduralGenerator::GeneTable() {
    // A recipe that cannot fit the board skips the loop and fails at once. After any failure the
    // board is left with its numbers at 0 and no blanks.
    Attempts = 0;
    const bool fits = CountsFit();
    while (fits && Attempts < MaxAttempts) {
        ++Attempts;
        // Drawing operators uses these budgets up, so each attempt has to start from the recipe's
        // own counts.
        AddCount = type_.addCount;
        SubCount = type_.plusCount;
        MulCount = type_.multiplyCount;
        DivCount = type_.divideCount;
        ClrearAllList();
        InitAllOpe();
        // A restricted draw that found its budgets spent took an operator the
        // recipe does not count; such an attempt cannot match the recipe.
        if (!OpesMatchRecipe()) continue;
        if (InitAllEquTest() && Sound()) return true;
    }
    ClrearAllList();
    return false;
}

bool ProceduralGenerator::CountsFit() const {
    const std::array<int, 4> counts{type_.addCount, type_.plusCount, type_.multiplyCount,
                                    type_.divideCount};
    if (std::any_of(counts.begin(), counts.end(), [](int c) { return c < 0; })) return false;
    int slots = 0, sevens = 0;
    for (const auto& e : board_->Equations()) {
        // Two seven-cell and three five-cell equations need 2 * 2 + 3 = 7 operators, at least two
        // of them + or -.
        slots += e.isSeven ? 2 : 1;
        sevens += e.isSeven;
    }
    // A seven-cell equation never draws two of × and ÷, so it takes + or -
    // at least once.
    return counts[0] + counts[1] + counts[2] + counts[3] == slots &&
           counts[0] + counts[1] >= sevens;
}

bool ProceduralGenerator::OpesMatchRecipe() const {
    // The operators' values serve as indices, so they must follow the order add, plus, multiply,
    // divided used in the comparison below.
    std::array<int, 4> drawn{};
    for (const auto& e : board_->Equations()) {
        ++drawn[static_cast<int>(e.opeFirst)];
        if (e.isSeven) ++drawn[static_cast<int>(e.opeSecond)];
    }
    return drawn == std::array<int, 4>{type_.addCount, type_.plusCount, type_.multiplyCount,
                                       type_.divideCount};
}

// The last check on a finished attempt: every equation holds and no number is below 1, which also
// catches a cell still at 0.
bool ProceduralGenerator::Sound() const {
    const auto& equations = board_->Equations();
    for (size_t eq = 0; eq < equations.size(); ++eq) {
        if (!board_->Holds(static_cast<int>(eq))) return false;
        for (int k = 0; k < equations[eq].NumberCount(); ++k)
            if (board_->Cells()[equations[eq].NumberCell(k)].value < 1) return false;
    }
    return true;
}

// Bounds must be cleared along with the numbers, because setting a bound can only tighten it.
// Operators are left alone, since the next draw overwrites them.
void ProceduralGenerator::ClrearAllList() {
    for (auto* list :
         {&AddEqu, &PlusEqu, &MulEqu, &DivEqu, &SevenEqu, &ThreeConnect, &AlreadyAddEqu})
        list->clear();
    for (size_t eq = 0; eq < board_->Equations().size(); ++eq) EqualityInit(static_cast<int>(eq));
    for (size_t cell = 0; cell < board_->Cells().size(); ++cell)
        board_->SetBlank(static_cast<int>(cell), false);
}

// This also clears cells shared with a crossing equation, so using it on a single equation takes
// numbers and bounds from its neighbours.
void ProceduralGenerator::EqualityInit(int eq) {
    const auto& e = board_->Equations()[eq];
    for (int k = 0; k < e.NumberCount(); ++k) board_->SetNumber(e.NumberCell(k), 0);
    for (int cell : e.cells) MostSmallCount[cell] = 0;
}

// Keeps the tightest bound asked for: a cell shared by an addition with 41 and a multiplication
// with 6 ends at 6, whichever comes first.
void ProceduralGenerator::SetMostSmallCount(int cell, int bound) {
    int& current = MostSmallCount[cell];
    current = current == 0 ? bound : std::min(current, bound);
}

// --- Operators ---

Ope ProceduralGenerator::GetRandomOpe(bool v) {
    // The chance of each operator is its share of the budget left. With 3 add, 1 subtract and 2
    // multiply, r runs from 0 to 5: 0 to 2 is add, 3 is subtract, 4 and 5 are multiply. When v is
    // set, only add and subtract take part.
    const int add = std::max(AddCount, 0);
    const int sub = std::max(SubCount, 0);
    const int mul = v ? 0 : std::max(MulCount, 0);
    const int div = v ? 0 : std::max(DivCount, 0);
    const int total = add + sub + mul + div;
    // With nothing left to draw, add is returned without lowering its budget, so the drawn counts
    // no longer match the recipe and the attempt is dropped.
    if (total == 0) return Ope::add;
    const int r = random.Between(0, total - 1);
    if (r < add) {
        --AddCount;
        return Ope::add;
    }
    if (r < add + sub) {
        --SubCount;
        return Ope::plus;
    }
    if (r < add + sub + mul) {
        --MulCount;
        return Ope::multiply;
    }
    --DivCount;
    return Ope::divided;
}

int ProceduralGenerator::GetMaxNum(Ope ope) const {
    int m = static_cast<int>(mode);
    // A mode outside the tables uses their first entry.
    if (m < 0 || m > 3) m = 0;
    return ope == Ope::multiply ? kMulBound[m] : kTermBound[m];
}

void ProceduralGenerator::InitAllOpe() {
    const auto& equations = board_->Equations();
    // Seven-cell equations draw first, while the budgets are full: after × or ÷ their second
    // operator must be + or -, and five-cell equations drawing earlier could have used those up.
    for (size_t i = 0; i < equations.size(); ++i) {
        const auto& e = equations[i];
        if (!e.isSeven) continue;
        const int eq = static_cast<int>(i);
        const Ope first = GetRandomOpe(false);
        const Ope second = GetRandomOpe(IsHighOpe(first));
        board_->SetOperators(eq, first, second);
        SevenEqu.push_back(eq);
        // The second and third numbers take the tighter of the two bounds: add with 41 and
        // multiply with 6 give 6. The result cell gets no bound here, only one from an equation
        // that crosses it.
        const int both = std::min(GetMaxNum(first), GetMaxNum(second));
        SetMostSmallCount(e.NumberCell(0), GetMaxNum(first));
        SetMostSmallCount(e.NumberCell(1), both);
        SetMostSmallCount(e.NumberCell(2), both);
    }
    for (size_t i = 0; i < equations.size(); ++i) {
        const auto& e = equations[i];
        if (e.isSeven) continue;
        const int eq = static_cast<int>(i);
        const Ope ope = GetRandomOpe(false);
        // A five-cell equation has no second operator; add only fills the place and is not counted
        // against the recipe.
        board_->SetOperators(eq, ope, Ope::add);
        switch (ope) {
            case Ope::add:
                AddEqu.push_back(eq);
                break;
            case Ope::plus:
                PlusEqu.push_back(eq);
                break;
            case Ope::multiply:
                MulEqu.push_back(eq);
                break;
            case Ope::divided:
                DivEqu.push_back(eq);
                break;
        }
        SetMostSmallCount(e.NumberCell(0), GetMaxNum(ope));
        SetMostSmallCount(e.NumberCell(1), GetMaxNum(ope));
        if (Connect(eq).size() == 3) ThreeConnect.push_back(eq);
    }
}

// --- One attempt ---

bool ProceduralGenerator::InitAllEquTest() {
    // The walk starts at a five-cell equation with three crossings if there is one, else at the
    // first equation of the first list that is not empty. If all equations have seven cells, start
    // stays -1 and the loop below begins at equation 0.
    int start = -1;
    for (const auto* list : {&ThreeConnect, &PlusEqu, &AddEqu, &DivEqu, &MulEqu}) {
        if (!list->empty()) {
            start = list->front();
            break;
        }
    }
    std::vector<int> order;
    if (start >= 0) DFS(order, start);
    // Equations the first walk cannot reach lie on another part of the board.
    for (size_t eq = 0; eq < board_->Equations().size(); ++eq) DFS(order, static_cast<int>(eq));
    return GenerateInOrder(order);
}

// Fills the equations in the given order and, on a failure, jumps straight back to the latest step
// that can be blamed instead of the step just before. Say step 3 fails with numbers from steps 0
// and 2: step 2 is drawn again, and once its tries are used up the jump goes to step 0 and passes
// over step 1, which had no part in it.
bool ProceduralGenerator::GenerateInOrder(const std::vector<int>& order) {
    const auto& cells = board_->Cells();
    const int steps = static_cast<int>(order.size());
    // The numbers before each step, and the step that first gave each cell its number.
    std::vector<std::vector<int>> before(steps);
    std::vector<int> madeBy(cells.size(), -1);
    std::vector<int> tries(steps, 0);
    // The earlier steps a failure of each step has been traced to.
    std::vector<std::vector<bool>> blamed(steps, std::vector<bool>(steps, false));
    auto numberCells = [&](int step) {
        const auto& e = board_->Equations()[order[step]];
        std::array<int, 4> out{-1, -1, -1, -1};
        for (int k = 0; k < e.NumberCount(); ++k) out[k] = e.NumberCell(k);
        return out;
    };
    // Called only when a step is reached from the one before it. The snapshot taken here is what a
    // later jump back restores.
    auto arrive = [&](int step) {
        before[step].resize(cells.size());
        for (size_t c = 0; c < cells.size(); ++c) before[step][c] = cells[c].value;
        tries[step] = 0;
        std::fill(blamed[step].begin(), blamed[step].end(), false);
    };
    // A step with two numbers or more to find draws them at random, so it may go again.
    auto hasChoice = [&](int step) {
        int unknown = 0;
        for (int c : numberCells(step)) unknown += c >= 0 && before[step][c] == 0;
        return unknown >= 2;
    };
    // The latest step blamed for `step`; -1 when none is.
    auto latestBlamed = [&](int step) {
        for (int s = step - 1; s >= 0; --s)
            if (blamed[step][s]) return s;
        return -1;
    };

    int budget = kStepBudget;
    int step = 0;
    if (steps > 0) arrive(0);
    while (step < steps) {
        // Limits the fills tried over the whole walk, so that many short jumps back cannot go on
        // for ever.
        if (budget-- == 0) return false;
        // A failed fill leaves the board untouched, so only earlier steps need undoing.
        if (GenerateEqu(order[step])) {
            // Only the step that first gave a cell its number owns it; a later equation that
            // merely uses the number must not take it over, or the blame would go to the wrong
            // step.
            for (int c : numberCells(step))
                if (c >= 0 && madeBy[c] < 0) madeBy[c] = step;
            if (++step < steps) arrive(step);
            continue;
        }
        // The numbers this equation was given came from earlier steps.
        for (int c : numberCells(step))
            if (c >= 0 && madeBy[c] >= 0 && madeBy[c] < step) blamed[step][madeBy[c]] = true;
        int back = step;
        // Climbs until it finds a step with tries left and at least two unknown numbers. A step
        // with fewer has nothing to draw, so repeating it would give the same result.
        while (++tries[back] >= kStepTries || !hasChoice(back)) {
            const int earlier = latestBlamed(back);
            // With no earlier step to blame, another draw cannot help and the whole attempt fails.
            if (earlier < 0) return false;
            // What was blamed on the later step now rests on the earlier one.
            for (int s = 0; s < earlier; ++s)
                if (blamed[back][s]) blamed[earlier][s] = true;
            back = earlier;
        }
        // Puts back the numbers from before the step being repeated, which removes its own numbers
        // and those of all later steps together with their ownership.
        for (size_t c = 0; c < cells.size(); ++c) {
            board_->SetNumber(static_cast<int>(c), before[back][c]);
            if (madeBy[c] >= back) madeBy[c] = -1;
        }
        // The step is resumed without arriving again, so its tries and its blame are kept;
        // resetting them here would let it repeat until the budget ran out.
        step = back;
    }
    return true;
}

// Depth first from one equation. Within a connected part, each equation after the first crosses
// one already listed, so it has a shared number to build on when its turn comes.
void ProceduralGenerator::DFS(std::vector<int>& visited, int eq) {
    if (std::find(visited.begin(), visited.end(), eq) != visited.end()) return;
    visited.push_back(eq);
    for (const auto& [position, other] : Connect(eq)) DFS(visited, other);
}

bool ProceduralGenerator::DFS(int eq) {
    if (std::find(AlreadyAddEqu.begin(), AlreadyAddEqu.end(), eq) != AlreadyAddEqu.end())
        return true;
    if (!GenerateEqu(eq)) return false;
    AlreadyAddEqu.push_back(eq);
    for (const auto& [position, other] : Connect(eq))
        if (!DFS(other)) return false;
    return true;
}

bool ProceduralGenerator::GenerateEqu(int eq) {
    const auto& e = board_->Equations()[eq];
    if (e.isSeven) return GenerateSeven(eq);
    return GenerateFive(eq, e.opeFirst);
}

// --- Equations ---

std::array<ProceduralGenerator::Term, 4> ProceduralGenerator::Terms(int eq) const {
    const auto& e = board_->Equations()[eq];
    std::array<Term, 4> t{};
    for (int k = 0; k < e.NumberCount(); ++k) {
        const int cell = e.NumberCell(k);
        t[k] = {board_->Cells()[cell].value, MostSmallCount[cell]};
    }
    return t;
}

// Call this only after a successful fill, since a failed one can leave some terms changed.
void ProceduralGenerator::Store(int eq, const std::array<Term, 4>& t) {
    const auto& e = board_->Equations()[eq];
    for (int k = 0; k < e.NumberCount(); ++k) board_->SetNumber(e.NumberCell(k), t[k].value);
}

bool ProceduralGenerator::GenerateFive(int eq, Ope op) {
    auto t = Terms(eq);
    if (!Fill(op, t[0], t[1], t[2])) return false;
    Store(eq, t);
    return true;
}

bool ProceduralGenerator::GenerateAdd(int eq) {
    return GenerateFive(eq, Ope::add);
}

bool ProceduralGenerator::GeneratePlus(int eq) {
    return GenerateFive(eq, Ope::plus);
}

bool ProceduralGenerator::GenerateMul(int eq) {
    return GenerateFive(eq, Ope::multiply);
}

bool ProceduralGenerator::GenerateDiv(int eq) {
    return GenerateFive(eq, Ope::divided);
}

bool ProceduralGenerator::GenerateSeven(int eq) {
    const auto t = Terms(eq);
    const bool nothingKnown =
        std::all_of(t.begin(), t.end(), [](const Term& term) { return term.value == 0; });
    bool crossesSeven = false;
    for (const auto& [position, other] : Connect(eq))
        crossesSeven = crossesSeven || board_->Equations()[other].isSeven;
    // The random route is for an equation with no known number; it hands over to the other route
    // itself when it finds one.
    return !crossesSeven || nothingKnown ? RandomSevenEqu(eq) : HaveNumberSevenEqu(eq);
}

bool ProceduralGenerator::RandomSevenEqu(int eq) {
    const auto& e = board_->Equations()[eq];
    auto t = Terms(eq);
    const Ope op1 = e.opeFirst, op2 = e.opeSecond;
    // Known numbers are kept, and two tight operators are never drawn together.
    const bool nothingKnown =
        std::all_of(t.begin(), t.end(), [](const Term& term) { return term.value == 0; });
    if (!nothingKnown || (IsHighOpe(op1) && IsHighOpe(op2))) return HaveNumberSevenEqu(eq);

    Term& a = t[0];
    Term& b = t[1];
    Term& c = t[2];
    Term& d = t[3];
    // The part that binds tighter stands in for the result, bounded by the third cell.
    Term part{0, c.bound};
    if (!IsHighOpe(op2)) {
        if (!Fill(op1, a, b, part)) return false;
        if (op2 == Ope::add) {
            c.value = Draw(c.bound);
            d.value = part.value + c.value;
        } else {
            // From 2 or less, no subtraction of a positive number leaves more than 1.
            if (part.value <= 2) return false;
            const int most = std::min(c.bound, part.value);
            c.value = Draw(most);
            d.value = part.value - c.value;
            // A difference of 1 or less gets one more draw, and that second result is kept
            // whatever it is: 6 - 5 = 1 may become 6 - 2 = 4.
            if (d.value <= 1) {
                c.value = Draw(most);
                d.value = part.value - c.value;
            }
        }
    } else {
        // a + b op2 c or a - b op2 c: b op2 c first, in the cells it lands in.
        if (!Fill(op2, b, c, part)) return false;
        if (op1 == Ope::add) {
            a.value = Draw(a.bound);
            d.value = a.value + part.value;
        } else {
            // a is drawn above the product so that d stays at least 1.
            const int room = a.bound == 0 ? 0 : a.bound - part.value;
            if (a.bound != 0 && room < 2) return false;
            a.value = part.value + Draw(room);
            d.value = a.value - part.value;
        }
    }
    Store(eq, t);
    return true;
}

bool ProceduralGenerator::HaveNumberSevenEqu(int eq) {
    const auto& e = board_->Equations()[eq];
    for (int i = 0; i < kSevenRedraws; ++i) {
        // The terms are read afresh for every try, because a fill that fails halfway leaves
        // numbers in them that would pass for known ones.
        auto t = Terms(eq);
        if (FillSeven(t, e.opeFirst, e.opeSecond)) {
            Store(eq, t);
            return true;
        }
    }
    return false;
}

// Solves a seven-cell equation as two joined five-cell ones. Take 5 + b × c = 17: the result is
// known but b and c are not, so the sum goes first and gives a part of 12, which is then split
// into factors. Starting with b × c would have to hit 12 by chance.
bool ProceduralGenerator::FillSeven(std::array<Term, 4>& t, Ope op1, Ope op2) {
    // The part that binds tighter is an equation of its own whose result has
    // no cell: a op1 (b op2 c) = d, or (a op1 b) op2 c = d. The side that
    // knows more goes first, so known numbers are derived from, not guessed at.
    Term part;
    if (IsHighOpe(op2) && !IsHighOpe(op1)) {
        const bool partFirst = (t[1].value != 0 && t[2].value != 0) || t[3].value == 0;
        if (partFirst) return Fill(op2, t[1], t[2], part) && Fill(op1, t[0], part, t[3]);
        return Fill(op1, t[0], part, t[3]) && Fill(op2, t[1], t[2], part);
    }
    // Reached for every other pairing, including two operators of equal rank, which are worked
    // from left to right.
    const bool partFirst = (t[0].value != 0 && t[1].value != 0) || t[3].value == 0;
    if (partFirst) return Fill(op1, t[0], t[1], part) && Fill(op2, part, t[2], t[3]);
    return Fill(op2, part, t[2], t[3]) && Fill(op1, t[0], t[1], part);
}

// --- Numbers ---

bool ProceduralGenerator::Fill(Ope op, Term& a, Term& b, Term& c) {
    // All four fills share one contract: terms that are not 0 are kept, terms at 0 are found, and
    // false means that no fitting numbers came up. The terms may then be half changed, so the
    // caller has to discard them.
    switch (op) {
        case Ope::add:
            return FillAdd(a, b, c);
        case Ope::plus:
            return FillPlus(a, b, c);
        case Ope::multiply:
            return FillMul(a, b, c);
        case Ope::divided:
            return FillDiv(a, b, c);
    }
    return false;
}

bool ProceduralGenerator::FillAdd(Term& a, Term& b, Term& c) {
    // Two numbers of at least 1 cannot add up to 1.
    if (c.value == 1) return false;
    const bool ka = a.value != 0, kb = b.value != 0, kc = c.value != 0;
    if (ka && kb && kc) return a.value + b.value == c.value;
    if (ka && kc) {
        b.value = c.value - a.value;
        return b.value > 0 && Within(b.value, b.bound);
    }
    if (kb && kc) {
        a.value = c.value - b.value;
        return a.value > 0 && Within(a.value, a.bound);
    }
    if (kc) return PickPair(FindAddPairs(c.value), a, b);
    if (ka && kb) {
        c.value = a.value + b.value;
        // A result without a bound of its own is still held to the general limit.
        return c.bound != 0 ? c.value <= c.bound : c.value <= kMaxResult;
    }
    // The sum and at least one operand are unknown here. A known operand stays fixed while the
    // other is drawn again, until the sum fits or the tries run out.
    for (int i = 0; i < kRedraws; ++i) {
        const int x = ka ? a.value : Draw(a.bound);
        const int y = kb ? b.value : Draw(b.bound);
        if (c.bound != 0 ? x + y <= c.bound : x + y <= kMaxDrawnSum) {
            a.value = x;
            b.value = y;
            c.value = x + y;
            return true;
        }
    }
    return false;
}

// Works through the same cases as the addition, but every derived number must also come out above
// 0, so a subtraction never reaches 0 or less.
bool ProceduralGenerator::FillPlus(Term& a, Term& b, Term& c) {
    const bool ka = a.value != 0, kb = b.value != 0, kc = c.value != 0;
    if (ka && kb && kc) return a.value - b.value == c.value;
    if (ka && kc) {
        b.value = a.value - c.value;
        return b.value > 0;
    }
    if (kb && kc) {
        a.value = c.value + b.value;
        return a.value > 0;
    }
    // A known difference alone has a single candidate: 7 is only offered as 8 - 1, and the fill
    // fails if 8 is over the first cell's bound.
    if (kc) return PickPair(FindPlusPairs(c.value), a, b);
    if (ka && kb) {
        c.value = a.value - b.value;
        return c.value > 0 && Within(c.value, c.bound);
    }
    // With both operands free and no bound on the difference, a separate number of tries applies.
    const int tries = !ka && !kb && c.bound == 0 ? kFreePlusRedraws : kRedraws;
    for (int i = 0; i < tries; ++i) {
        const int x = ka ? a.value : Draw(a.bound);
        const int y = kb ? b.value : Draw(b.bound);
        if (x - y > 0 && Within(x - y, c.bound)) {
            a.value = x;
            b.value = y;
            c.value = x - y;
            return true;
        }
    }
    return false;
}

bool ProceduralGenerator::FillMul(Term& a, Term& b, Term& c) {
    const bool ka = a.value != 0, kb = b.value != 0, kc = c.value != 0;
    if (ka && kb && kc) return a.value * b.value == c.value;
    if (ka && kc) {
        // Pairs list the smaller factor first, so a first operand above the
        // square root of the product finds none.
        for (const auto& [first, second] : FindPairs(c.value)) {
            if (first == a.value && Within(second, b.bound)) {
                b.value = second;
                return true;
            }
        }
        return false;
    }
    if (kb && kc) {
        // Only an exact division gives a first operand; 12 with a second operand of 5 fails.
        if (c.value % b.value != 0) return false;
        a.value = c.value / b.value;
        return true;
    }
    if (kc) return PickPair(FindPairs(c.value), a, b);
    if (ka && kb) {
        c.value = a.value * b.value;
        return c.bound != 0 ? c.value <= c.bound : c.value <= kMaxResult;
    }
    // As with addition, known operands stay fixed, and a product over its limit is drawn again.
    for (int i = 0; i < kRedraws; ++i) {
        const int x = ka ? a.value : Draw(a.bound);
        const int y = kb ? b.value : Draw(b.bound);
        if (c.bound != 0 ? x * y <= c.bound : x * y <= kMaxResult) {
            a.value = x;
            b.value = y;
            c.value = x * y;
            return true;
        }
    }
    return false;
}

// Chooses from the prepared table, so the division is always exact. As the table holds no 1, an
// equation that already contains a 1 fails.
bool ProceduralGenerator::FillDiv(Term& a, Term& b, Term& c) {
    // A known number must match exactly; an unknown one has to stay strictly below its cell's
    // bound.
    auto fits = [](const Term& term, int value) {
        return term.value != 0 ? term.value == value : Below(value, term.bound);
    };
    auto matches = [&](const DivTriple& d) {
        return fits(a, d.dividend) && fits(b, d.divisor) && fits(c, d.quotient);
    };
    const int count = static_cast<int>(std::count_if(divList_.begin(), divList_.end(), matches));
    if (count == 0) return false;
    int pick = random.Between(0, count - 1);
    for (const auto& d : divList_) {
        // The counter goes down only on matching entries, because the first test ends the
        // condition for the others. A pick of 2 passes over two matches and takes the third, so
        // every match is equally likely.
        if (!matches(d) || pick-- > 0) continue;
        a.value = d.dividend;
        b.value = d.divisor;
        c.value = d.quotient;
        break;
    }
    return true;
}

// Filters its own copy of the pairs and picks one at random. The order within a pair is kept, so
// the first number always goes to a. False when the bounds leave no pair.
bool ProceduralGenerator::PickPair(Pairs pairs, Term& a, Term& b) {
    std::erase_if(pairs, [&](const auto& p) {
        return !Within(p.first, a.bound) || !Within(p.second, b.bound);
    });
    const auto pick = RandomSelectAndRemove(pairs);
    if (!pick) return false;
    a.value = pick->first;
    b.value = pick->second;
    return true;
}

ProceduralGenerator::Pairs ProceduralGenerator::FindAddPairs(int c) {
    Pairs pairs;
    // Stopping at half the sum lists each pair once with the smaller number first: 7 gives 1 and
    // 6, 2 and 5, 3 and 4.
    for (int i = 1; i <= c / 2; ++i) pairs.emplace_back(i, c - i);
    return pairs;
}

ProceduralGenerator::Pairs ProceduralGenerator::FindPlusPairs(int c) {
    if (c < 1) return {};
    return {{c + 1, 1}};
}

ProceduralGenerator::Pairs ProceduralGenerator::FindPairs(int c) {
    Pairs pairs;
    // Going up to the square root finds each factor pair once: 12 gives 1 and 12, 2 and 6, 3 and
    // 4.
    for (int i = 1; i * i <= c; ++i)
        if (c % i == 0) pairs.emplace_back(i, c / i);
    return pairs;
}

std::vector<DivTriple> ProceduralGenerator::HaveNoOneTemp(const std::vector<DivTriple>& list) {
    std::vector<DivTriple> kept;
    for (const auto& d : list)
        if (d.dividend != 1 && d.divisor != 1 && d.quotient != 1) kept.push_back(d);
    return kept;
}

// --- Digging ---

DiamondLists ProceduralGenerator::GeneRateDiamondList(int eq) const {
    DiamondLists lists;
    const auto& e = board_->Equations()[eq];
    // A number cell with a second equation is a crossing and goes to the connected list; the
    // others belong to this equation alone.
    for (int k = 0; k < e.NumberCount(); ++k) {
        const int cell = e.NumberCell(k);
        lists.AllDiamond.push_back(cell);
        (board_->Cells()[cell].equations[1] >= 0 ? lists.ConnectDiamond : lists.NoConnectDiamond)
            .push_back(cell);
    }
    return lists;
}

// Chooses up to BlandCount number cells to turn into blanks and returns them in the order dug, not
// in cell order. The mode decides whether crossings or cells of a single equation go first.
std::vector<int> ProceduralGenerator::Dedu() {
    const auto& cells = board_->Cells();
    const int equationCount = static_cast<int>(board_->Equations().size());
    for (size_t cell = 0; cell < cells.size(); ++cell)
        board_->SetBlank(static_cast<int>(cell), false);

    std::vector<int> hubs, leaves;
    // Equations with two or more crossings are hubs; those with one or none are leaves.
    auto split = [&] {
        hubs.clear();
        leaves.clear();
        for (int eq = 0; eq < equationCount; ++eq)
            (Connect(eq).size() > 1 ? hubs : leaves).push_back(eq);
    };
    split();
    std::vector<int> sharedPool, ownPool;
    // The pooled flags keep a crossing, which both of its equations list, from entering a pool
    // twice.
    std::vector<bool> pooled(cells.size(), false), dug(cells.size(), false);
    for (int eq = 0; eq < equationCount; ++eq) {
        for (int cell : GeneRateDiamondList(eq).AllDiamond) {
            if (pooled[cell]) continue;
            pooled[cell] = true;
            (cells[cell].equations[1] >= 0 ? sharedPool : ownPool).push_back(cell);
        }
    }

    // The counter is local so that BlandCount ends as the number dug.
    int left = BlandCount;
    std::vector<int> order;
    // Takes the cell by value because it erases from the pools, and the last loop of the harder
    // modes passes in an element of one of them.
    auto dig = [&](int cell) {
        --left;
        order.push_back(cell);
        dug[cell] = true;
        std::erase(sharedPool, cell);
        std::erase(ownPool, cell);
    };
    // A random cell of `candidates`; when that one is dug already, a random
    // one of those that are not; nothing when all are.
    auto pick = [&](const std::vector<int>& candidates) -> std::optional<int> {
        if (candidates.empty()) return std::nullopt;
        const int first = candidates[random.Between(0, static_cast<int>(candidates.size()) - 1)];
        if (!dug[first]) return first;
        std::vector<int> open;
        for (int cell : candidates)
            if (!dug[cell]) open.push_back(cell);
        return RandomSelectAndRemove(open);
    };
    auto dropThrough = [&](std::vector<int>& list, int cell) {
        std::erase_if(list, [&](int eq) {
            return cells[cell].equations[0] == eq || cells[cell].equations[1] == eq;
        });
    };

    if (mode == equalitys::Mode::Difficult || mode == equalitys::Mode::Expert) {
        // In the harder modes one crossing serves two equations at once. Digging it drops both
        // from the lists, so the blanks spread over as many equations as possible, and the front
        // hub is always removed and the loop ends.
        while (!hubs.empty() && left > 0) {
            const auto cell = pick(GeneRateDiamondList(hubs.front()).ConnectDiamond);
            if (!cell) {
                hubs.erase(hubs.begin());
                continue;
            }
            dig(*cell);
            dropThrough(hubs, *cell);
            dropThrough(leaves, *cell);
        }
        // Leaves that no dug crossing has touched get a blank in a cell of their own.
        while (!leaves.empty() && left > 0) {
            const auto cell = pick(GeneRateDiamondList(leaves.front()).NoConnectDiamond);
            if (!cell) {
                leaves.erase(leaves.begin());
                continue;
            }
            dig(*cell);
            dropThrough(leaves, *cell);
        }
        // Whatever is still to dig comes at random from the remaining crossings, then from the
        // other cells, until the count is met or both pools are empty.
        while (left > 0) {
            auto& pool = !sharedPool.empty() ? sharedPool : ownPool;
            if (pool.empty()) break;
            dig(pool[random.Between(0, static_cast<int>(pool.size()) - 1)]);
        }
    } else {
        // In the other modes each leaf first loses a number that no other equation uses, and only
        // then does each hub lose a crossing.
        while (!leaves.empty() && left > 0) {
            const int leaf = leaves.front();
            leaves.erase(leaves.begin());
            if (const auto cell = pick(GeneRateDiamondList(leaf).NoConnectDiamond)) dig(*cell);
        }
        while (!hubs.empty() && left > 0) {
            const int hub = hubs.front();
            hubs.erase(hubs.begin());
            if (const auto cell = pick(GeneRateDiamondList(hub).ConnectDiamond)) dig(*cell);
        }
        if (left > 0) {
            // The loops above emptied the lists, so they are rebuilt for a second round over the
            // hubs, first in their own cells and then in their crossings.
            split();
            for (size_t i = 0; i < hubs.size() && left > 0; ++i)
                if (const auto cell = pick(GeneRateDiamondList(hubs[i]).NoConnectDiamond))
                    dig(*cell);
        }
        for (size_t i = 0; i < hubs.size() && left > 0; ++i)
            if (const auto cell = pick(GeneRateDiamondList(hubs[i]).ConnectDiamond)) dig(*cell);
    }

    for (int cell : order) board_->SetBlank(cell, true);
    // This may be lower than the number asked for when the rounds run out of cells. A further call
    // then aims for this lower number.
    BlandCount = static_cast<int>(order.size());
    return order;
}

}  // namespace boardmodel
