#pragma once
// How long the program has been running, for the start-up's timing lines
// ("first frame after 92 ms"). It counts from the process's start as the
// system recorded it, so the loader and everything before main() are in it;
// where the system cannot say, from the first call.

// Milliseconds since the process started.
double MillisSinceLaunch();
