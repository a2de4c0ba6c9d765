/*
 * Judges a save folder by comparing fingerprints taken from disk with the last finished state, and
 * parses a file only when its fingerprint has changed. FirstStart sets that state; AfterKill
 * replays the killed player's report on top of it and works out what progress the files should now
 * hold. NextStart then restarts the game, compares, and stores the state for the following trial.
 * Each trial builds on the one before, so FirstStart must come first and all calls must concern
 * one folder.
 */
#include "tools/crashtrial/Checker.h"

#include <optional>
#include <set>

#include "engine/core/AssetPaths.h"
#include "engine/core/Log.h"
#include "engine/save/AtomicFile.h"
#include "game/data/DataMgr.h"
#include "tools/crashtrial/BoardRecord.h"
#include "tools/crashtrial/Game.h"

namespace crashtrial {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// The save that was under way when the player was killed.
struct Pending {
    std::set<std::string> files;
    Progress expect;
};

// The parts of `from` that live in `file`, copied into `into`.
void TakeFileParts(const std::string& file, const Progress& from, Progress& into) {
    // ZTType.json and Theme.json carry no part of Progress, so for them nothing is copied.
    if (file == "Normal.json") into.coins = from.coins;
    if (file == "GameData.json") into.boardMoves = from.boardMoves;
    if (file == "Daily.json") into.days = from.days;
    if (file == "Statistics.json") into.wins = from.wins;
    if (file == "Setting.json") into.settings = from.settings;
}

bool IsSaveFile(const std::string& name) {
    for (std::string_view f : kSaveFiles)
        if (name == f) return true;
    return false;
}

}  // namespace

std::map<std::string, std::string> Checker::Fingerprints() const {
    std::map<std::string, std::string> prints;
    for (std::string_view f : kSaveFiles) prints[std::string(f)] = Fingerprint(folder_ / f);
    return prints;
}

void Checker::FirstStart() {
    StartGame();
    baseline_ = Fingerprints();
    baselineProgress_ = ProgressOfGame();
}

void Checker::AfterKill(int trial, const std::vector<Json>& report, Tally& tally) {
    auto problem = [&](const std::string& what) {
        tally.problems.push_back("trial " + std::to_string(trial) + ": " + what);
    };

    // What the player had finished, and the save it was in when it was killed.
    std::map<std::string, std::string> finished = baseline_;
    Progress finishedProgress = baselineProgress_;
    std::optional<Pending> pending;
    // A done line commits the save its begin line opened. With begin 0, done 0, begin 1 and then
    // the kill, the files are judged against the fingerprints of done 0, and save 1 is pending. An
    // empty report leaves the baseline in force.
    for (const Json& line : report) {
        if (line.contains("begin")) {
            // A start is meant to change nothing, so its null expect stands for the progress
            // finished so far.
            pending = Pending{
                line["files"].get<std::set<std::string>>(),
                line["expect"].is_null() ? finishedProgress : line["expect"].get<Progress>()};
        } else if (line.contains("done") && pending) {
            finished = line["files"].get<std::map<std::string, std::string>>();
            finishedProgress = pending->expect;
            pending.reset();
        }
    }
    if (pending) ++tally.killedInSave;

    // Each save file: its last finished version, or whole in its new one.
    Progress onDisk = finishedProgress;
    const int newBefore = tally.newVersions;
    for (std::string_view name : kSaveFiles) {
        const std::string file(name);
        const std::string print = Fingerprint(folder_ / file);
        const bool inSave = pending && pending->files.contains(file);
        // Equal bytes settle it, also for a file of the pending save that had not been replaced
        // yet.
        if (print == finished[file]) continue;
        if (!inSave) {
            ++tally.corrupted;
            problem(file + " changed, but no save of it was under way");
            continue;
        }
        std::optional<std::string> text = engine::AssetPaths::ReadFile(folder_ / file);
        // Parsing without exceptions yields a discarded value for cut-off text, and a missing file
        // yields null; is_object turns both down.
        Json j = text ? Json::parse(*text, nullptr, false) : Json();
        std::string why;
        if (!j.is_object()) {
            ++tally.corrupted;
            problem(file + " is " + (text ? "not a whole JSON object" : "gone") +
                    " after the kill");
        } else if (!FileHolds(file, j, pending->expect, &why)) {
            ++tally.corrupted;
            problem("neither the old nor the new version: " + why);
        } else {
            ++tally.newVersions;
            // onDisk can end up a mix: if a full save got Normal.json replaced but not
            // GameData.json, it has the new coins with the old boardMoves.
            TakeFileParts(file, pending->expect, onDisk);
        }
    }

    // Nothing else in the folder but the temporaries a write of a save file makes.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder_, ec)) {
        const std::string name = entry.path().filename().string();
        if (IsSaveFile(name)) continue;
        // "Normal.json.tmp" less its last four characters is "Normal.json". ends_with is tested
        // first, which keeps size() - 4 from wrapping below zero on short names.
        const bool temporary =
            name.ends_with(".tmp") && IsSaveFile(name.substr(0, name.size() - 4));
        if (temporary && entry.is_regular_file()) {
            ++tally.temporaries;
        } else {
            ++tally.corrupted;
            problem("a file that no save makes: " + name);
        }
    }

    if (pending && tally.newVersions > newBefore) ++tally.killedAfterARename;
    // Comes last, because the restart may write files and its cleaning removes temporaries counted
    // above.
    NextStart(trial, onDisk, finishedProgress, tally);
}

void Checker::NextStart(int trial, const Progress& onDisk, const Progress& finished, Tally& tally) {
    auto problem = [&](const std::string& what) {
        tally.problems.push_back("trial " + std::to_string(trial) + ": " + what);
    };
    Progress loaded;
    {
        engine::LogCapture log;
        StartGame();
        loaded = ProgressOfGame();
        for (const auto& line : log.Lines())
            if (line.level >= engine::LogLevel::Warning)
                problem("the next start logged: " + line.text);
    }
    if (loaded != onDisk)
        problem("the next start loaded " + Json(loaded).dump() + " where the files hold " +
                Json(onDisk).dump());
    // Measured against the finished progress, not onDisk: with 100 coins finished and 120 in a new
    // Normal.json, loading 120 loses nothing.
    if (std::string lost = Lost(finished, loaded); !lost.empty()) {
        problem("the next start lost " + lost);
        if (loaded.coins < finished.coins) ++tally.lostCoins;
        for (const std::string& day : finished.days)
            if (!loaded.days.contains(day)) ++tally.lostDays;
    }
    if (const auto& board = DataMgr::Instance().RelaxGameData) {
        std::string error;
        if (!RestoreBoard(*board, &error)) problem("the saved board does not load: " + error);
    }
    // The start-up's cleaning leaves temporaries alone while they are young
    // (a write may be under way); at any age it must know every one a kill left.
    engine::AtomicFile::RemoveStaleTemps(folder_, std::chrono::seconds(0));
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder_, ec))
        if (entry.path().extension() == ".tmp")
            problem("the start-up cleaning leaves " + entry.path().filename().string());

    // Taken after the restart, so that anything it wrote counts as finished. Keeping what was
    // loaded, not what was expected, means a loss is reported in one trial and not again in those
    // after it.
    baseline_ = Fingerprints();
    baselineProgress_ = loaded;
}

}  // namespace crashtrial
