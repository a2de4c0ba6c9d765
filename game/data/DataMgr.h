#pragma once
// The player record: coins, hints, level positions, one-time flags, the
// experiment arm, the saved boards, and the level-recipe pools, queues and
// tables. It owns the start-up load of every save file (with the one-way
// migration from the legacy single file) and the full save that runs when
// the game pauses or quits. Game code reads and changes its members directly;
// the layers above hear of changes through its typed signals.

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/WallClock.h"
#include "game/base/Signal.h"
#include "game/base/SingletonBase.h"
#include "game/board/model/Equalitys.h"
#include "game/data/GameData.h"
#include "game/data/RecordFields.h"
#include "game/data/model/ZTType.h"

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
    // Selects the Relax or the Master level table.
    enum class ZTTypeLevel { Relax = 0, Expert = 1 };

    // The save files of the player record.
    static constexpr std::string_view kNormalFile = "Normal.json";
    static constexpr std::string_view kGameDataFile = "GameData.json";
    static constexpr std::string_view kZTTypeFile = "ZTType.json";
    static constexpr std::string_view kLegacyFile = "SaveFile.es3";

    // A won recipe waits in its queue until the queue holds this many.
    static constexpr size_t kQueueReturn = 50;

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

    // --- Level recipes ("ZTType.json" for the pools and queues) ---
    std::vector<ZTType> SimpleTyesPool, OrdinaryTypesPool, DifficultTypesPool, ExpertTypesPool;
    std::deque<ZTType> SimpleTypesQueue, OrdinaryTypesQueue, DifficultTypesQueue, ExpertTypesQueue;
    std::vector<ZTType> RelaxTypePool, MasterTypePool, GuideTypes;  // in resource order
    std::vector<equalitys::Mode> Mapping;                           // the Endless stage cycle
    std::vector<int> RelaxMapping, ExpertMapping;  // their lengths are the repeat cycles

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

    // A random index in [0, count) for the recipe draws; empty uses the
    // record's own generator (tests set it).
    std::function<int(int count)> RandomPick;

    // --- Start-up and saving ---
    // The start-up load: the legacy file when present, else the split files.
    void OtherScload();
    void NewLoad();
    void OldLoad(std::string_view file = kLegacyFile);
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

    // --- Level recipes ---
    // Builds the Endless cycle and the repeat cycles of Relax and Master.
    void Start();
    void LoadAllTypes(bool IsNew);
    void LoadAllQueue(bool IsNew);
    // The recipes of a recipe resource; empty (logged) when it is missing or damaged.
    std::vector<ZTType> ReadTyep(const std::string& Path);
    void SaveTypesAndEqueus();
    // Draws a recipe from a difficulty's pool (`Invalid()` when none can be had).
    ZTType GetPoolType(equalitys::Mode mode);
    ZTType GetModeSelectZTTypes(equalitys::Mode mode, bool& IsSpecial);
    // The recipe of Endless stage `idx` (from 1).
    ZTType GetEndlessZTType(int idx);
    // The current Relax or Master level; it stays in its table.
    ZTType GetZTType(ZTTypeLevel level);
    // A won recipe goes into the queue of its difficulty.
    void QueneInput(const ZTType& type);
    // Reloads the Relax and Master tables for the current `LevelFlag`.
    void ChangeFlag();
    // Three numbers per line of a text resource.
    std::vector<std::array<float, 3>> LoadDidByPath(const std::string& v);

    // The recipe that stands for "no board can start" (id -1).
    static ZTType Invalid();
    static bool IsValid(const ZTType& type) { return type.id >= 0; }

    // The pool and queue of a difficulty (Simple for anything else).
    std::vector<ZTType>& PoolOf(equalitys::Mode mode);
    std::deque<ZTType>& QueueOf(equalitys::Mode mode);

private:
    friend class SingletonBase<DataMgr>;
    DataMgr() = default;

    int RandomIndex(int count);
    // Reads a saved list of recipes, keeping those whose layout path is safe.
    std::vector<ZTType> ReadSavedTypes(std::string_view key);
    void ReadCounters(std::string_view file);
    void LoadFirstGameTime(std::string_view legacyFile);
    // The settings, statistics and theme files, then the files of the layers above.
    void LoadOtherFiles(bool isNew);
    void SaveNormal();

    // The JSON text of a list of recipes for "ZTType.json", from the texts of
    // the recipes already written (a full save rewrites only what changed).
    template <typename List>
    std::string TypesText(const List& types);
    // Recipe id -> the recipe as last written and its JSON text.
    std::unordered_map<int, std::pair<ZTType, std::string>> recipeText_;

    int hintCount_ = 3;
    int coins_ = 0;
    bool musicEnable_ = true;
    int starCount_ = 0;
    int dailyWinCount_ = 0;
    int normalWinCount_ = 0;
    std::mt19937 random_{std::random_device{}()};
};
