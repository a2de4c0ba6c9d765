#pragma once
// The program's memory as the system counts it: the resident set now and
// its peak over the run, from /proc/self/status (VmRSS, VmHWM). Zero where
// the system does not say.

#include <string>

struct ResidentSet {
    long nowKiB = 0;
    long peakKiB = 0;

    static ResidentSet Read();
    // "resident set 41.2 MB (peak 43.0 MB)".
    std::string Text() const;
};
