#pragma once
// The contact sheet of the game's pictures: every sprite of one theme drawn on
// that theme's background with its name, grouped by folder, from the manifest
// that numgrid-artgen writes beside the pictures.
//
//   numgrid-shot --sheet light|dark --out sheet.png

namespace shot {

// Handles a --sheet command line: true when argv asks for a sheet, with the
// program's exit code in `exitCode` (0 written, 1 bad argument, 2 missing
// manifest or look, 3 the PNG could not be written). False for any other
// command line, which the caller handles.
bool RunContactSheet(int argc, char** argv, int& exitCode);

}  // namespace shot
