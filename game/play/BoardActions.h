#pragma once
// The board's own operations that the play screens start: undo, hint, save,
// replay, the Endless commit check, replay and abandon. Each ends a pause of
// the in-game screen first, so a board never changes with its numbers
// hidden, and does nothing (logged) when no board is open.

class DeskMgr;

namespace play {

// Takes back the last placed tile.
void Undo(DeskMgr& desk);
// Places one right tile, spending a hint or its price in coins.
void Hint(DeskMgr& desk);
// Writes the board in progress into the player's record.
void SaveBoard(DeskMgr& desk);
// Starts the open board again from its beginning (a daily board's wrong
// count back to 0).
void Replay();
// Plays the Endless stage again with the tiles where they are.
void EndlessReplay();
// Judges the filled Endless board.
void CommitCheck();
// Gives up the Endless run: its saved run is dropped and the result screen
// opens for an abandoned run.
void AbandonEndless();

}  // namespace play
