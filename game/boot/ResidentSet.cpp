/*
 * Reads two memory figures from the kernel's status text and formats them in megabytes; with no
 * such file both stay zero.
 */
#include "game/boot/ResidentSet.h"

#include <cstdio>
#include <fstream>
#include <sstream>

ResidentSet ResidentSet::Read() {
    ResidentSet r;
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string key;
        long kib = 0;
        // Skips lines whose second word is no number, such as "State:".
        if (!(words >> key >> kib)) continue;
        if (key == "VmRSS:") r.nowKiB = kib;
        if (key == "VmHWM:") r.peakKiB = kib;
    }
    return r;
}

std::string ResidentSet::Text() const {
    char text[96];
    std::snprintf(text, sizeof text, "resident set %.1f MB (peak %.1f MB)", nowKiB / 1024.0,
                  peakKiB / 1024.0);
    return text;
}
