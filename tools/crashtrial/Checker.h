#pragma once
// The checks after each kill of a crash trial. Before anything reads the
// folder: every save file is the version the last finished save left, or the
// version the save in progress was writing (whole, and holding what that save
// meant to write), and nothing but save files and their temporaries is there.
// Then the next start: it loads every file without finding one damaged, loads
// what the files hold, loses no coin and no completed day that a finished
// save held, the saved board rebuilds into a board, and the start-up's
// cleaning of stale temporaries knows every temporary a kill left.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/crashtrial/Progress.h"

namespace crashtrial {

// What the checks found, added up over the trials.
struct Tally {
    int trials = 0;
    // Kills that landed while a save was under way (its report begun, not done).
    int killedInSave = 0;
    // Of those, the kills that found some file of the save in its new version
    // (the save was part way or all the way through), and the files so found.
    int killedAfterARename = 0;
    int newVersions = 0;
    // Temporaries of interrupted writes found after a kill.
    int temporaries = 0;
    int corrupted = 0;
    int lostCoins = 0;
    int lostDays = 0;
    // Players that stopped by themselves (a crash, a sanitizer report, a check of their own).
    int playerFailures = 0;
    // One line per problem, with its trial.
    std::vector<std::string> problems;

    bool Clean() const { return problems.empty(); }
};

class Checker {
public:
    explicit Checker(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // The first start on the empty folder, which every later check builds on.
    void FirstStart();

    // Checks the folder after trial `trial`'s player was killed, given the
    // lines of its report, then makes the next start (the baseline of the
    // next trial).
    void AfterKill(int trial, const std::vector<nlohmann::json>& report, Tally& tally);

private:
    // The next start, and what it leaves as the baseline; problems go to `tally`.
    void NextStart(int trial, const Progress& onDisk, const Progress& finished, Tally& tally);
    std::map<std::string, std::string> Fingerprints() const;

    std::filesystem::path folder_;
    std::map<std::string, std::string> baseline_;
    Progress baselineProgress_;
};

}  // namespace crashtrial
