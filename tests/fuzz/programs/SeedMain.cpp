// numgrid-fuzz-seeds: writes the seed corpus of every fuzz target (or of
// those named), one folder per target, one file per seed:
//
//   numgrid-fuzz-seeds --out build/fuzz/corpus [save-daily level ...]
//
// The seeds are made from the shipped files and the files the game writes,
// so the corpus is never committed.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/fuzz/targets/FuzzTargets.h"
#include "tests/fuzz/targets/FuzzWorld.h"

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    fs::path out;
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc)
            out = argv[++i];
        else
            names.push_back(arg);
    }
    if (out.empty()) {
        std::fputs("usage: numgrid-fuzz-seeds --out DIR [target ...]\n", stderr);
        return 2;
    }
    numgrid_fuzz::FuzzWorld::Get();
    size_t written = 0;
    for (const numgrid_fuzz::FuzzTarget& target : numgrid_fuzz::AllTargets()) {
        if (!names.empty() && std::find(names.begin(), names.end(), target.name) == names.end())
            continue;
        const fs::path folder = out / target.name;
        fs::create_directories(folder);
        for (const numgrid_fuzz::Seed& seed : target.seeds()) {
            std::ofstream(folder / seed.name, std::ios::binary | std::ios::trunc)
                .write(seed.bytes.data(), static_cast<std::streamsize>(seed.bytes.size()));
            ++written;
        }
    }
    std::printf("%zu seeds written under %s\n", written, out.c_str());
    return 0;
}
