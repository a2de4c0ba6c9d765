#pragma once
// The child of a crash trial: it starts the game on the trial's data folder
// and then plays and saves in a loop (full saves, board saves, daily wins,
// statistics, settings) until the trial kills it. Before each save it reports
// what the save will hold, and after the save has returned what every save
// file holds, one JSON line each on the report pipe:
//
//   {"begin": 7, "op": "board", "files": ["GameData.json"], "expect": {...}}
//   {"done": 7, "files": {"Normal.json": "<fingerprint>", ...}}
//
// The start-up load is report 0, whose "expect" is null: a start keeps what
// the files hold.

#include <cstdint>

namespace crashtrial {

// Plays until killed; returns only when something the game did disagrees with
// what the player expected (a code for the process to exit with).
int RunPlayer(uint64_t seed, int reportFd);

}  // namespace crashtrial
