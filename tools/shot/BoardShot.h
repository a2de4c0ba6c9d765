#pragma once
// numgrid-shot's board: a shipped board built into the in-game screen and
// drawn, in either theme and any cell shape, with some tiles placed.

namespace shot {

// Runs the board shot when the arguments ask for one (--board); returns
// false, leaving `code` alone, when they do not.
bool RunBoardShot(int argc, char** argv, int& code);

}  // namespace shot
