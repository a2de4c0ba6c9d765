#pragma once
// The level recipes: one pool per difficulty from which boards are drawn, a
// queue per difficulty of recently won recipes that go back into their pool
// once the queue holds 50, and the fixed Relax, Master and guide tables. The
// pools and queues are the player's ("ZTType.json"); the tables ship with the
// game and are read again at every start.
//
// Nothing is read before it is needed: the start-up load only says where the
// pools and tables come from, the first draw or look reads them, and a full
// save that finds the pools unread leaves the player's file as it was. A
// start that opens no board thus reads no recipe at all.
//
//   RecipePools& recipes = RecipePools::Instance();
//   ZTType next = recipes.GetEndlessZTType(stage);
//   ...a win: recipes.QueneInput(next);

#include <array>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/RandomSeed.h"
#include "game/base/SingletonBase.h"
#include "game/board/model/Equalitys.h"
#include "game/data/model/ZTType.h"

class RecipePools : public SingletonBase<RecipePools> {
public:
    // Selects the Relax or the Master level table.
    enum class ZTTypeLevel { Relax = 0, Expert = 1 };

    // The player's pools and queues.
    static constexpr std::string_view kZTTypeFile = "ZTType.json";
    // A won recipe waits in its queue until the queue holds this many.
    static constexpr size_t kQueueReturn = 50;

    // --- The pools and queues ("ZTType.json"), read on first use ---
    std::vector<ZTType>& SimpleTyesPool() { return PoolOf(equalitys::Mode::Simple); }
    std::vector<ZTType>& OrdinaryTypesPool() { return PoolOf(equalitys::Mode::Ordinary); }
    std::vector<ZTType>& DifficultTypesPool() { return PoolOf(equalitys::Mode::Difficult); }
    std::vector<ZTType>& ExpertTypesPool() { return PoolOf(equalitys::Mode::Expert); }
    std::deque<ZTType>& SimpleTypesQueue() { return QueueOf(equalitys::Mode::Simple); }
    std::deque<ZTType>& OrdinaryTypesQueue() { return QueueOf(equalitys::Mode::Ordinary); }
    std::deque<ZTType>& DifficultTypesQueue() { return QueueOf(equalitys::Mode::Difficult); }
    std::deque<ZTType>& ExpertTypesQueue() { return QueueOf(equalitys::Mode::Expert); }
    // The pool and queue of a difficulty (Simple for anything else).
    std::vector<ZTType>& PoolOf(equalitys::Mode mode);
    std::deque<ZTType>& QueueOf(equalitys::Mode mode);

    // --- The shipped tables, in resource order, read on first use ---
    std::vector<ZTType>& RelaxTypePool();
    std::vector<ZTType>& MasterTypePool();
    std::vector<ZTType>& GuideTypes();

    // --- Built by Start ---
    std::vector<equalitys::Mode> Mapping;          // the Endless stage cycle
    std::vector<int> RelaxMapping, ExpertMapping;  // their lengths are the repeat cycles

    // A random index in [0, count) for the draws; empty uses the pools' own
    // generator (tests set it).
    std::function<int(int count)> RandomPick;

    // Builds the Endless cycle and the repeat cycles of Relax and Master.
    void Start();
    // Where the pools come from: with `IsNew` the player's file (each pool it
    // lacks from its shipped table), without (the legacy load) the shipped
    // tables. Also picks the Relax and Master tables of the experiment arm.
    void LoadAllTypes(bool IsNew);
    // Where the queues come from: with `IsNew` the player's file, else none.
    void LoadAllQueue(bool IsNew);
    // The recipes of a recipe resource; empty (logged) when it is missing or damaged.
    std::vector<ZTType> ReadTyep(const std::string& Path);
    // Writes the four pools and the four queues; unread pools are left in the
    // player's file as they are, unless there is none yet or the legacy load
    // replaces it.
    void SaveTypesAndEqueus();

    // Draws a recipe from a difficulty's pool (`Invalid()` when none can be had).
    ZTType GetPoolType(equalitys::Mode mode);
    ZTType GetModeSelectZTTypes(equalitys::Mode mode, bool& IsSpecial);
    // The recipe of Endless stage `idx` (from 1).
    ZTType GetEndlessZTType(int idx);
    // The player's current Relax or Master level; it stays in its table.
    ZTType GetZTType(ZTTypeLevel level);
    // A won recipe goes into the queue of its difficulty.
    void QueneInput(const ZTType& type);
    // Reloads the Relax and Master tables for the player's current `LevelFlag`.
    void ChangeFlag();
    // Three numbers per line of a text resource.
    std::vector<std::array<float, 3>> LoadDidByPath(const std::string& v);

    // The recipe that stands for "no board can start" (id -1).
    static ZTType Invalid();
    static bool IsValid(const ZTType& type) { return type.id >= 0; }

    // Whether this run has read the pools and queues, or the tables, yet.
    bool PoolsRead() const { return poolsRead_; }
    bool TablesRead() const { return tablesRead_; }

private:
    friend class SingletonBase<RecipePools>;
    RecipePools();

    void EnsurePools();
    void EnsureTables();
    int RandomIndex(int count);
    // Reads a saved list of recipes, keeping those whose layout path is safe.
    std::vector<ZTType> ReadSavedTypes(std::string_view key);
    // The JSON text of a list of recipes for "ZTType.json", from the texts of
    // the recipes already written (a full save rewrites only what changed).
    template <typename List>
    std::string TypesText(const List& types);

    std::array<std::vector<ZTType>, 4> pools_;
    std::array<std::deque<ZTType>, 4> queues_;
    std::vector<ZTType> relax_, master_, guide_;
    bool poolsFromFile_ = true;   // else from the shipped tables (the legacy load)
    bool queuesFromFile_ = true;  // else empty
    bool alternative_ = false;    // the experiment arm's Relax and Master tables
    bool poolsRead_ = false;
    bool tablesRead_ = false;
    // Recipe id -> the recipe as last written and its JSON text.
    std::unordered_map<int, std::pair<ZTType, std::string>> recipeText_;
    std::mt19937 random_{engine::RandomSeed()};
};
