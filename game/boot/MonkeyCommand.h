#pragma once
// The program's random-play mode:
//
//   numgrid --monkey N [--seed S] [--data DIR] [--headless]
//
// plays N random player actions (game/boot/Monkey.h) headless and exits 0
// when every invariant held after every action, 1 naming the action and
// what broke, 2 when it cannot play (a bad command line, no data folder).
// Without --data it plays in a fresh folder of its own, never in the
// player's. When the game quits (its exit dialog), the mode starts the
// program again on the same folder, as a player would, checks that no coin
// was lost across the restart, and plays on with the actions left.

// Whether the command line asks for random play (it holds --monkey).
bool IsMonkeyCommand(int argc, char** argv);

// Runs random play; returns the exit code.
int RunMonkeyCommand(int argc, char** argv);
