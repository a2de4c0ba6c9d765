#pragma once
// Registers the puzzle board's scene components by name, so templates can attach them.
void RegisterBoardComponents();
