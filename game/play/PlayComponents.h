#pragma once
// Registers the in-game and result screens' components by name, so templates can attach them.
void RegisterPlayComponents();
