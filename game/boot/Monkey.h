#pragma once
// Random play: a player who taps whatever can be tapped. Each action is
// chosen from what is on screen at that moment (any active button of an open
// panel, a tile dragged onto a cell or off the board, a tap on a tile or a
// cell, the back key, a wait, a pause and resume, a language or theme change,
// the clock jumped across midnight or a month's end, the next advertisements'
// answer) and played through the script runner, so through the event system
// as a player's fingers would. After each action the monkey checks what a
// player relies on:
//   - every tile lies in the pool or in exactly one cell, and the screen's
//     lists of the board agree with its rules;
//   - no counter is negative (coins, hints, wrong placements, hearts);
//   - coins only grow, except by the hint the player just bought (less
//     what the win earns, when that hint completes the board);
//   - a board saved and restored comes back the same, and the full save
//     writes the coins the player holds.
//
//   Monkey monkey(runner, seed);
//   for (int i = 0; i < n && !runner.Quit(); ++i)
//       if (std::string broken = monkey.Act(); !broken.empty()) ...
//
// The same seed on the same files plays the same actions.

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

class ScriptRunner;
namespace engine {
class SceneObject;
}

class Monkey {
public:
    Monkey(ScriptRunner& runner, std::uint64_t seed);

    // Plays one random action, then checks every invariant; what broke, or
    // empty when all held.
    std::string Act();
    // The last action, in words (for the report of a broken invariant).
    const std::string& LastAction() const { return action_; }
    // Saves everything and checks the saved files against the game; what
    // broke, or empty.
    std::string CheckSaves();
    // Whether `spent` coins (more than none) gone in one action are what a
    // player paid: hints bought with coins, or one hint less the coins of the
    // win it completed.
    static bool SpentOnAHint(int spent, bool boughtHint, bool wonBoard);
    // Coins and hints the player holds now.
    int Coins() const;
    int Hints() const;

private:
    void TapButton();
    void DragTile();
    // Drags `tile` (the object of the play state's id `tileId`) so that it
    // lands on the cell `cellId`, in `steps` frames; false when the drag
    // found nothing to press.
    bool DropOnto(engine::SceneObject* tile, int tileId, int cellId, int steps);
    void TapPiece();
    void Wait(double seconds);
    void PauseAndResume();
    void ChangeLanguage();
    void ChangeTheme();
    void JumpClock();
    void AnswerAds();

    // Active, shown and interactable buttons and toggles of the open panels.
    std::vector<engine::SceneObject*> Buttons() const;
    // The checks after an action.
    std::string CheckBoard() const;
    std::string CheckCounters();

    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
    double Between(double a, double b) {
        return std::uniform_real_distribution<double>(a, b)(random_);
    }
    void Fail(const std::string& failure);

    ScriptRunner& runner_;
    std::mt19937_64 random_;
    std::string action_;
    std::string failure_;
    // The tapped object's name, when the action was a tap on a button.
    std::string tapped_;
    int lastCoins_ = -1;
    // The last action won the board that was open.
    bool wonNow_ = false;
    int actions_ = 0;
};
