/*
 * Plays the game at random and brackets each save with two report lines, so that a kill leaves a
 * record of what was finished and what was in progress. Run starts the game, resumes or makes a
 * board, then loops over five operations. Each works out the progress it expects, calls Begin,
 * changes and saves through the game's own code, and ends in Finish, which sends the fingerprints
 * and compares the game with the expectation. Begin has to go out before the first write and Done
 * after the save has returned, or the report would misstate the files.
 */
#include "tools/crashtrial/Player.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/UserData.h"
#include "engine/core/WallClock.h"
#include "engine/save/SaveFiles.h"
#include "game/daily/DailyMgr.h"
#include "game/data/DataMgr.h"
#include "game/data/RecipePools.h"
#include "game/data/SettingMgr.h"
#include "game/data/StatisticsMgr.h"
#include "tools/crashtrial/BoardRecord.h"
#include "tools/crashtrial/Game.h"
#include "tools/crashtrial/Progress.h"

namespace crashtrial {
namespace {

using Json = nlohmann::json;
using equalitys::GameMode;
using equalitys::Mode;

class Player {
public:
    Player(uint64_t seed, int reportFd) : random_(seed), fd_(reportFd) {}

    int Run() {
        // Sent before the load, since a start may itself write save files; a kill inside it then
        // counts as one during a save.
        Begin("start", AllFiles(), std::nullopt);
        StartGame();
        // The board in play writes itself into the record at each full save,
        // as the board screen does.
        static const char owner = 0;
        // StoreBoard reads *board_, so no full save may run until ResumeBoard has succeeded.
        DataMgr::Instance().BoardToSave.Connect(&owner, [this] { StoreBoard(); });
        if (int code = ResumeBoard()) return code;
        progress_ = ProgressOfGame();
        Done();
        for (;;) {
            // The bounds are cumulative, so the shares are 30, 30, 15, 15 and 10 percent; a pick
            // of 60 is a daily win.
            const int pick = Pick(100);
            const int code = pick < 30   ? FullSave()
                             : pick < 60 ? BoardSave()
                             : pick < 75 ? DailyWin()
                             : pick < 90 ? StatisticsSave()
                                         : SettingChange();
            if (code) return code;
        }
    }

private:
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

    static std::vector<std::string> AllFiles() { return {kSaveFiles.begin(), kSaveFiles.end()}; }

    // Writes straight to the pipe, because a buffer inside the process would be lost with a
    // SIGKILL. A pipe may accept only part of a line, so the loop goes on from the first byte not
    // yet taken.
    void Send(const Json& line) {
        std::string text = line.dump() + "\n";
        const char* p = text.data();
        size_t left = text.size();
        while (left > 0) {
            ssize_t n = ::write(fd_, p, left);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) _exit(4);  // the trial is gone
            p += n;
            left -= static_cast<size_t>(n);
        }
    }

    void Begin(const std::string& op, const std::vector<std::string>& files,
               const std::optional<Progress>& expect) {
        ++seq_;
        Send({{"begin", seq_},
              {"op", op},
              {"files", files},
              {"expect", expect ? Json(*expect) : Json()}});
    }

    // After a save has returned: what each file now holds.
    void Done() {
        // Lists all the save files, not just those of this save, because the checker swaps its
        // whole set of fingerprints for this one.
        Json files = Json::object();
        for (std::string_view f : kSaveFiles)
            files[std::string(f)] = Fingerprint(engine::UserData::Folder() / f);
        Send({{"done", seq_}, {"files", files}});
    }

    // Ends an operation: the game must hold what the player expected.
    int Finish(const Progress& expected) {
        // Done goes out before the comparison, so the save still counts as finished when the game
        // disagrees and the player stops with code 3.
        progress_ = expected;
        Done();
        Progress game = ProgressOfGame();
        if (game == progress_) return 0;
        std::fprintf(stderr, "crashtrial player: the game holds %s, expected %s\n",
                     Json(game).dump().c_str(), Json(progress_).dump().c_str());
        return 3;
    }

    int ResumeBoard() {
        DataMgr& data = DataMgr::Instance();
        std::string error;
        if (data.RelaxGameData) {
            board_ = RestoreBoard(*data.RelaxGameData, &error);
            recipe_ = data.RelaxGameData->ZTtype;
            // Picks the count up where the last saved board left it, so it carries on across
            // kills.
            moves_ = static_cast<int>(data.RelaxGameData->Time);
        } else {
            recipe_ = RecipePools::Instance().GetZTType(RecipePools::ZTTypeLevel::Relax);
            board_ = NewBoard(recipe_, GameMode::Relax, &error);
        }
        if (board_) return 0;
        std::fprintf(stderr, "crashtrial player: %s\n", error.c_str());
        return 3;
    }

    void StoreBoard() {
        DataMgr::Instance().RelaxGameData =
            std::make_shared<Save::GameData>(ToGameData(*board_, recipe_, moves_));
    }

    // Coins won, then the full save the game makes when it is sent away.
    int FullSave() {
        const int gain = 1 + Pick(50);
        Progress expected = progress_;
        expected.coins += gain;
        // On a fresh record this goes from -1, no board, to 0, a board without moves.
        expected.boardMoves = moves_;  // the board in play is saved with the rest
        std::vector<std::string> files = AllFiles();
        // Settings are saved by SettingChange alone. With the file left out here, a change to it
        // during a full save is reported as corruption.
        std::erase(files, "Setting.json");
        Begin("full save", files, expected);
        DataMgr& data = DataMgr::Instance();
        data.Coins(data.Coins() + gain);
        data.SaveData();
        return Finish(expected);
    }

    // One move on the Relax board, then the board save.
    int BoardSave() {
        const int tile = board_->FirstTile() + Pick(board_->TileCount());
        const std::vector<int>& blanks = board_->Blanks();
        // One pick in four tries to take the tile back, which needs it to be out of the pool;
        // otherwise the tile goes to a random blank.
        if (Pick(4) == 0 && !board_->InPool(tile))
            board_->TakeBack(tile);
        else
            board_->Drop(tile, blanks[static_cast<size_t>(Pick(static_cast<int>(blanks.size())))]);
        // A won board starts over so that play can go on until the kill. moves_ is not reset, so
        // the next record still differs from the last.
        if (board_->Won()) board_->Replay();
        ++moves_;
        Progress expected = progress_;
        expected.boardMoves = moves_;
        Begin("board", {"GameData.json"}, expected);
        // The save below reads RelaxGameData, so the new move must be stored there first.
        StoreBoard();
        engine::SaveFiles::SaveJson("RelaxGameData",
                                    Save::GameDataToJson(DataMgr::Instance().RelaxGameData),
                                    DataMgr::kGameDataFile);
        return Finish(expected);
    }

    // The daily board of a day of the calendar won.
    int DailyWin() {
        const engine::LocalDateTime now = engine::WallClock::LocalNow();
        const YearMonth current{now.year, now.month};
        const YearMonth month = DailyWindow(current)[static_cast<size_t>(Pick(kDailyWindowMonths))];
        // Stops at today in the current month: on 14 March the range is 1 to 14, in another month
        // 1 to its last day.
        const int day = 1 + Pick(month == current ? now.day : month.Days());
        Progress expected = progress_;
        expected.days.insert(
            engine::WallClock::ToIso({month.year, month.month, day, 0, 0, 0}).substr(0, 10));
        Begin("daily win", {"Daily.json"}, expected);
        DailyMgr& daily = DailyMgr::Instance();
        // DailyTaskComplete takes no date, so the day has to be set beforehand.
        daily.nowGameDate = {month.year, month.month, day, 0, 0, 0};
        daily.DailyTaskComplete();
        return Finish(expected);
    }

    int StatisticsSave() {
        Progress expected = progress_;
        ++expected.wins;
        Begin("statistics", {"Statistics.json"}, expected);
        StatisticsMgr& statistics = StatisticsMgr::Instance();
        statistics.AddValue(GameMode::ModeSelect, Mode::Simple, "TotalWin", 1);
        statistics.SaveData();
        return Finish(expected);
    }

    int SettingChange() {
        const std::string key(SettingMgr::kDefaults[static_cast<size_t>(Pick(5))].first);
        const bool on = Pick(2) == 1;
        Progress expected = progress_;
        expected.settings[key] = on;
        Begin("setting", {"Setting.json"}, expected);
        // Changes and saves in one call, so no SaveData follows as it does for the statistics.
        SettingMgr::Instance().ChangeValue(key, on);
        return Finish(expected);
    }

    std::mt19937_64 random_;
    int fd_;
    int seq_ = -1;
    Progress progress_;
    std::optional<boardmodel::PlayState> board_;
    ZTType recipe_;
    int moves_ = 0;
};

}  // namespace

int RunPlayer(uint64_t seed, int reportFd) {
    return Player(seed, reportFd).Run();
}

}  // namespace crashtrial
