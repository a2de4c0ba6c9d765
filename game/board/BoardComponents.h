#pragma once
// The puzzle board's entry points for start-up.

// Registers the board's scene components by name, so templates can attach
// them ("Diamond" on the pooled cell, "DeskMgr" on the in-game screen), and
// connects the board to the settings and the player record (ConnectBoard).
void RegisterBoardComponents();

// Connects what the board's info manager owns: the settings "timer" and
// "commit_prompt", the pausing panels' hold on the board timer, and the
// large-numbers switch (the theme popup's font choice, and the full save). Connecting again
// replaces the earlier connections.
void ConnectBoard();
