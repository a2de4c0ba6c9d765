#pragma once
// The player record: coins, hints, level positions, one-time flags, the
// experiment arm and the saved boards. It owns the start-up load of every
// save file (with the one-way migration from the legacy single file) and the
// full save that runs when the game pauses or quits; the level recipes are
// RecipePools'. Game code reads and changes its members directly; the layers
// above hear of changes through its typed signals.

#include <array>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/RandomSeed.h"
#include "engine/core/WallClock.h"
#include "game/base/Signal.h"
#include "game/base/SingletonBase.h"
#include "game/board/model/Equalitys.h"
#include "game/data/GameData.h"
#include "game/data/RecordFields.h"

// What the in-game hint button shows; one refresh sets every part of it.
struct HintButtonLook {
    bool adShown = false;        // the advertisement sign `Ad`
    bool countShown = false;     // the count badge `CountBase`
    std::string countText;       // its text `HintCount`
    bool coinHintShown = false;  // the coin-price sign `CoinHint`
    friend bool operator==(const HintButtonLook&, const HintButtonLook&) = default;
};

class DataMgr : public SingletonBase<DataMgr> {
public:
    // The save files of the player record.
    static constexpr std::string_view kNormalFile = "Normal.json";
    static constexpr std::string_view kGameDataFile = "GameData.json";
    static constexpr std::string_view kLegacyFile = "SaveFile.es3";

    // --- Stored in "Normal.json" ---
    engine::LocalDateTime FirstPlayTime;   // "FirstGameTime": the very first start
    engine::LocalDateTime LastLeaveTime;   // "LastGameTime": kept as first stored
    bool TestFlag = false;                 // takes part in the level-table experiment
    int LevelFlag = 0;                     // experiment arm; 1 picks the other tables
    int RelaxIdx = 0;                      // current Relax level, from 0
    int ExpertIdx = 0;                     // current Master level, from 0
    int EndLessIdx = 1;                    // current Endless stage, from 1
    std::array<int, 4> NormalTotalWins{};  // "ModeSelectTotalWins": Relax and Master wins by Mode
    int TotalGames = 0;                    // games started
    bool isBlackTheme = false;
    bool IsNeedArchiveMissing = true;
    bool IsNeedEndLessRulePop = true;
    bool IsAddStatistics = true;
    bool NeedModeShow = true;     // wins per difficulty may still arm the rating dialog
    bool NeedSpecialShow = true;  // special-board wins may still arm it
    std::vector<bool> TrophyShowList = std::vector<bool>(12, false);
    int _clockCount = 3;
    int TotalWins = 0;
    int TotalLosts = 0;
    int losingStreak = 0;

    // --- Saved boards ("GameData.json"); null when there is none ---
    std::shared_ptr<Save::GameData> RelaxGameData;
    std::shared_ptr<Save::GameData> ExpertGameData;
    std::shared_ptr<Save::GameData> EndlessGameData;
    // A mode-select board, only ever read from the legacy file.
    std::shared_ptr<Save::GameData> ModeSelectGameData;

    // --- Not saved ---
    bool isInitialized = false;  // the start-up load has finished
    bool isFirstGame = false;    // no "FirstGameTime" was stored: the first start
    bool SoundEnable = true;
    bool DialogShow = false;  // show the rating dialog at the next result
    bool IsTestFirstGame = false;
    std::array<int, 4> OverValues{4, 4, 3, 2};  // wins per difficulty that arm the rating dialog

    // --- Change signals; the screens that show a value subscribe as its owners ---
    Signal<int> CoinsChanged;                         // the coins held, after each change
    Signal<const HintButtonLook&> HintButtonChanged;  // the hint button, after hints or coins
    Signal<int> StarCountChanged;                     // the level-select star total
    Signal<bool> MusicEnableChanged;  // the music switch was set: music stops, or starts if silent
    Signal<int> ExperimentArmDrawn;   // `LevelFlag` drawn at the first start of a tester
    // The full save's first step: the board in play writes itself into this record.
    Signal<> BoardToSave;
    // The start-up load's last step: the files of the layers above (calendar,
    // daily tasks) load, from the legacy file when the argument is false.
    Signal<bool> SaveFilesLoading;
    // The full save, after the statistics and theme: the layers above write
    // their files (font choice, calendar, daily tasks).
    Signal<> SaveFilesSaving;

    // A random index in [0, count) for the experiment arm's draw; empty uses
    // the record's own generator (tests set it).
    std::function<int(int count)> RandomPick;

    // --- Start-up and saving ---
    // The start-up load: the legacy file when present, else the split files.
    void OtherScload();
    void NewLoad();
    void OldLoad(std::string_view file = kLegacyFile);
    // Reads the theme choice alone (`isBlackTheme`), from the file the
    // start-up load will read, so the splash is drawn in the player's theme
    // before the load runs. Light without a stored choice; a value it cannot
    // use is left for the load to report.
    void ReadTheme();
    // The full save: every file once; deletes the legacy file once all are written.
    void SaveData();
    // The keys of "Normal.json": key, member, kind and default of each, for
    // reading and writing alike.
    static const RecordFields<DataMgr>& NormalFields();

    // --- Player values with side effects ---
    int HintCount() const { return hintCount_; }
    // Stores the hints held and refreshes the in-game hint button.
    void HintCount(int value);
    int Coins() const { return coins_; }
    // Stores the coins and refreshes the coin counters and the hint button.
    void Coins(int value);
    bool MusicEnable() const { return musicEnable_; }
    // Stores the switch and stops or starts the background music.
    void MusicEnable(bool value);
    int StarCount() const { return starCount_; }
    void StarCount(int value);
    int DailyWinCount() const { return dailyWinCount_; }
    void DailyWinCount(int value) { dailyWinCount_ = value % 10; }
    int NormalWinCount() const { return normalWinCount_; }
    void NormalWinCount(int value) { normalWinCount_ = value % 5; }

    // A Relax or Master win of a recipe of that difficulty; may arm the rating dialog.
    void AddTotalWins(equalitys::Mode mode);
    void AddTotalGame() { ++TotalGames; }
    // Tells the hint button what to show for the hints and coins held.
    void RefreshHintButton();

    // The first step of the start-up load: the recipes' Endless and repeat cycles.
    void Start();

private:
    friend class SingletonBase<DataMgr>;
    DataMgr() = default;

    int RandomIndex(int count);
    void ReadCounters(std::string_view file);
    void LoadFirstGameTime(std::string_view legacyFile);
    // The settings, statistics and theme files, then the files of the layers above.
    void LoadOtherFiles(bool isNew);
    void SaveNormal();

    int hintCount_ = 3;
    int coins_ = 0;
    bool musicEnable_ = true;
    int starCount_ = 0;
    int dailyWinCount_ = 0;
    int normalWinCount_ = 0;
    std::mt19937 random_{engine::RandomSeed()};
};
