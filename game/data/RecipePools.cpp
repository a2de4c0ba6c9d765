/*
 * Loads recipe lists on demand, draws boards from them and writes the player's lists back.
 * LoadAllTypes and LoadAllQueue only set flags; the first access goes through EnsurePools or
 * EnsureTables, which do the reading. A draw removes the recipe from its pool, QueneInput puts a
 * won one at the back of its queue, and later draws feed the queue back into the pool. Relax and
 * Master levels are looked up by the player's index and stay in their tables. A list entry that
 * cannot be read or has a refused path is dropped, and the rest are kept.
 */
#include "game/data/RecipePools.h"

#include <algorithm>
#include <sstream>
#include <tuple>

#include "engine/core/AssetPaths.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/save/SaveFiles.h"
#include "game/data/DataMgr.h"

using engine::SaveFiles;
using equalitys::Mode;
using Json = SaveFiles::Json;

namespace {

// These three arrays are indexed by Slot, so their order must match the numeric order of the
// difficulties. The key texts are what the save file holds: a changed spelling would no longer
// find the player's lists.
constexpr const char* kPoolKeys[] = {"ModeSimple", "ModeOrdinary", "ModeDifficult", "ModeExpert"};
constexpr const char* kQueueKeys[] = {"EqeueSimple", "EqeueOrdinary", "EqeueDifficult",
                                      "EqeueExpert"};
constexpr const char* kPoolResources[] = {
    "TableJson/NewJson/ModeSimple", "TableJson/NewJson/ModeOrdinary",
    "TableJson/NewJson/ModeDifficult", "TableJson/NewJson/ModeExpert"};

// The difficulty's slot: Simple stands for anything outside the four.
int Slot(Mode mode) {
    int m = static_cast<int>(mode);
    return m >= 0 && m < 4 ? m : 0;
}

std::string ModeText(Mode mode) {
    return equalitys::ModeName(static_cast<Mode>(Slot(mode)));
}

// Keeps the recipes whose layout path stays inside the resources.
std::vector<ZTType> Confined(std::vector<ZTType> types, const std::string& where) {
    std::erase_if(types, [&](const ZTType& t) {
        if (engine::AssetPaths::IsSafe(t.name)) return false;
        engine::LogError("Recipe " + std::to_string(t.id) + " in " + where +
                         " names a refused layout path \"" + engine::LogEscape(t.name) +
                         "\"; it is dropped");
        return true;
    });
    return types;
}

// The recipes of a stored list; one that cannot be read (a count out of
// range, a mistyped member) is dropped with a log line, and so is one whose
// layout path leaves the resources. `dropped` tells whether any was.
std::vector<ZTType> TypesFromJson(const Json& list, const std::string& where, bool& ok,
                                  bool& dropped) {
    // With ten items, one of which throws and one of which has a refused path, nine are read,
    // eight are returned and `dropped` is true.
    std::vector<ZTType> types;
    ok = list.is_array();
    dropped = false;
    if (!ok) return types;
    types.reserve(list.size());
    for (const Json& item : list) {
        try {
            types.push_back(item.get<ZTType>());
        } catch (const std::exception& e) {
            engine::LogError("A recipe in " + where +
                             " cannot be read: " + engine::LogEscape(e.what()));
            dropped = true;
        }
    }
    // Counted before the path check, so the size difference afterwards shows whether Confined
    // removed anything.
    size_t read = types.size();
    types = Confined(std::move(types), where);
    dropped = dropped || types.size() != read;
    return types;
}

// Every field alike, not only the id that makes two recipes "the same recipe".
bool SameRecipe(const ZTType& a, const ZTType& b) {
    // A field missing from this tie would let TypesText reuse an old text after that field
    // changed, so a new saved member belongs here too.
    auto fields = [](const ZTType& t) {
        return std::tie(t.id, t.name, t.mode, t.addCount, t.plusCount, t.multiplyCount,
                        t.divideCount, t.blandCount, t.sevenCount, t.equalityCount, t.isLock,
                        t.starCount, t.shortTime, t.longTime, t.bestTime);
    };
    return fields(a) == fields(b);
}

const char* RelaxTable(bool alternative) {
    return alternative ? "TableJson/Relax" : "TableJson/RelaxTypes";
}
const char* MasterTable(bool alternative) {
    return alternative ? "TableJson/Expert" : "TableJson/ExpertTypes";
}

}  // namespace

RecipePools::RecipePools() {
    Start();
}

// ---------------------------------------------------------------------------
// Where the recipes come from, and reading them when first wanted

void RecipePools::Start() {
    using M = Mode;
    Mapping = {M::Simple,    M::Simple,    M::Ordinary,  M::Ordinary,  M::Simple,   M::Simple,
               M::Ordinary,  M::Ordinary,  M::Difficult, M::Simple,    M::Simple,   M::Ordinary,
               M::Difficult, M::Difficult, M::Simple,    M::Simple,    M::Ordinary, M::Difficult,
               M::Expert,    M::Simple,    M::Ordinary,  M::Difficult, M::Expert,   M::Expert};
    // Only the lengths matter to GetZTType: 28 levels repeat for Relax and 2 for Master.
    RelaxMapping.assign(28, 0);
    ExpertMapping.assign(2, 0);
}

// Reads nothing itself, but clears both read marks, so the next access replaces the lists in
// memory with what the chosen source holds.
void RecipePools::LoadAllTypes(bool IsNew) {
    const DataMgr& data = DataMgr::Instance();
    poolsFromFile_ = IsNew;
    alternative_ = data.TestFlag && data.LevelFlag != 0;
    poolsRead_ = false;
    tablesRead_ = false;
}

void RecipePools::LoadAllQueue(bool IsNew) {
    queuesFromFile_ = IsNew;
    // EnsurePools fills pools and queues together, so a new queue source makes the pools be read
    // again as well.
    poolsRead_ = false;
}

void RecipePools::EnsurePools() {
    if (poolsRead_) return;
    // Set before reading, so a source that fails is not tried again on each access; GetPoolType
    // reloads an empty pool itself.
    poolsRead_ = true;
    for (int m = 0; m < 4; ++m) {
        // The choice is made per difficulty and on the key's presence: a pool saved as empty stays
        // empty here, since its recipes may be waiting in the queue.
        if (poolsFromFile_ && SaveFiles::KeyExists(kPoolKeys[m], kZTTypeFile))
            pools_[m] = ReadSavedTypes(kPoolKeys[m]);
        else
            pools_[m] = ReadTyep(kPoolResources[m]);
        queues_[m].clear();
        if (!queuesFromFile_) continue;
        std::vector<ZTType> saved = ReadSavedTypes(kQueueKeys[m]);
        queues_[m].assign(saved.begin(), saved.end());
    }
}

void RecipePools::EnsureTables() {
    if (tablesRead_) return;
    // All three tables load together, whichever is asked for first.
    tablesRead_ = true;
    guide_ = ReadTyep("TableJson/ModeGuide");
    relax_ = ReadTyep(RelaxTable(alternative_));
    master_ = ReadTyep(MasterTable(alternative_));
}

std::vector<ZTType>& RecipePools::PoolOf(Mode mode) {
    EnsurePools();
    return pools_[Slot(mode)];
}

std::deque<ZTType>& RecipePools::QueueOf(Mode mode) {
    EnsurePools();
    return queues_[Slot(mode)];
}

std::vector<ZTType>& RecipePools::RelaxTypePool() {
    EnsureTables();
    return relax_;
}

std::vector<ZTType>& RecipePools::MasterTypePool() {
    EnsureTables();
    return master_;
}

std::vector<ZTType>& RecipePools::GuideTypes() {
    EnsureTables();
    return guide_;
}

std::vector<ZTType> RecipePools::ReadTyep(const std::string& Path) {
    std::optional<std::string> text = engine::AssetPaths::ReadResourceText(Path);
    if (!text) {
        engine::LogError("Recipe table " + Path + " is missing");
        return {};
    }
    Json j = engine::ParseJson(*text);
    // Checked before the member is indexed; TypesFromJson then overwrites `ok`, so a "ztTypes"
    // that is not an array is logged below too.
    bool ok = j.is_object() && j.contains("ztTypes");
    bool dropped = false;
    std::vector<ZTType> types =
        ok ? TypesFromJson(j["ztTypes"], Path, ok, dropped) : std::vector<ZTType>{};
    if (!ok) engine::LogError("Recipe table " + Path + " is not a recipe table");
    return types;
}

std::vector<ZTType> RecipePools::ReadSavedTypes(std::string_view key) {
    // A key without a stored value gives an empty list without a log line.
    std::optional<Json> j = SaveFiles::LoadJson(key, kZTTypeFile);
    bool ok = false, dropped = false;
    std::vector<ZTType> types;
    if (j)
        types =
            TypesFromJson(*j, std::string(key) + " in " + std::string(kZTTypeFile), ok, dropped);
    if (j && !ok) engine::LogError(std::string(key) + " in ZTType.json is not a list of recipes");
    // The player's own pool: its bytes are kept aside before the next save.
    if (j && (!ok || dropped)) SaveFiles::NoteDroppedValues(kZTTypeFile);
    return types;
}

// ---------------------------------------------------------------------------
// Saving

template <typename List>
std::string RecipePools::TypesText(const List& types) {
    std::string text = "[";
    for (const ZTType& t : types) {
        // The cache is keyed by id but trusted only when every compared field matches, so an
        // edited recipe gets new text. The replace handler puts a substitute character in place of
        // invalid UTF-8, where the default handler would throw.
        auto it = recipeText_.find(t.id);
        if (it == recipeText_.end() || !SameRecipe(it->second.first, t))
            it = recipeText_
                     .insert_or_assign(
                         t.id,
                         std::pair{t, Json(t).dump(-1, ' ', false, Json::error_handler_t::replace)})
                     .first;
        // The text is longer than the opening bracket once a recipe is in it, so the first gets no
        // comma and an empty list becomes "[]".
        if (text.size() > 1) text += ',';
        text += it->second.second;
    }
    text += ']';
    return text;
}

void RecipePools::SaveTypesAndEqueus() {
    // Unread pools are as the player's file holds them: it stays as it is.
    // Without the file (a first start), or when the legacy load replaces it,
    // the pools are read now and written.
    if (!poolsRead_ && poolsFromFile_ && queuesFromFile_ && SaveFiles::FileExists(kZTTypeFile))
        return;
    EnsurePools();
    // Declared ahead of both loops so that it lives through all eight SaveText calls.
    SaveFiles::Batch batch;
    for (int m = 0; m < 4; ++m)
        SaveFiles::SaveText(kPoolKeys[m], TypesText(pools_[m]), kZTTypeFile);
    for (int m = 0; m < 4; ++m)
        SaveFiles::SaveText(kQueueKeys[m], TypesText(queues_[m]), kZTTypeFile);
}

// ---------------------------------------------------------------------------
// Drawing and returning

ZTType RecipePools::Invalid() {
    ZTType none;
    none.id = -1;
    return none;
}

// `count` must be at least 1, because the distribution needs a range that is not empty;
// GetPoolType checks for an empty pool first. An out-of-range answer from RandomPick becomes index
// 0.
int RecipePools::RandomIndex(int count) {
    if (RandomPick) {
        int i = RandomPick(count);
        return i >= 0 && i < count ? i : 0;
    }
    return std::uniform_int_distribution<int>(0, count - 1)(random_);
}

// Tries its sources in order: the pool topped up from the queue, the whole queue, then the shipped
// table. The caller owns the drawn recipe, which comes back only through QueneInput or a reload.
ZTType RecipePools::GetPoolType(Mode mode) {
    std::vector<ZTType>& pool = PoolOf(mode);
    std::deque<ZTType>& queue = QueueOf(mode);
    // The oldest wins return first. A queue of 50 gives back one recipe and keeps 49, so a recent
    // win is held out of the draw for a while.
    while (queue.size() >= kQueueReturn) {
        pool.push_back(queue.front());
        queue.pop_front();
    }
    // Comes before the reload, so the player's own waiting recipes are used up before the shipped
    // table is read again.
    if (pool.empty() && !queue.empty()) {
        engine::LogInfo("The " + ModeText(mode) + " pool is empty; its queue goes back into it");
        pool.insert(pool.end(), queue.begin(), queue.end());
        queue.clear();
    }
    if (pool.empty()) {
        engine::LogWarning("The " + ModeText(mode) + " pool is empty; reloading it");
        pool = ReadTyep(kPoolResources[Slot(mode)]);
    }
    if (pool.empty()) {
        engine::LogError("No " + ModeText(mode) + " recipe to draw");
        return Invalid();
    }
    // Copied before the erase, which would invalidate a reference into the pool.
    ZTType drawn = pool[static_cast<size_t>(RandomIndex(static_cast<int>(pool.size())))];
    pool.erase(std::find(pool.begin(), pool.end(), drawn));
    return drawn;
}

ZTType RecipePools::GetModeSelectZTTypes(Mode mode, bool& IsSpecial) {
    // The caller's flag is cleared on each call, so a draw made here never counts as special.
    IsSpecial = false;
    return GetPoolType(mode);
}

ZTType RecipePools::GetEndlessZTType(int idx) {
    if (idx <= 4) return GetPoolType(Mode::Simple);
    if (idx <= 6) return GetPoolType(Mode::Ordinary);
    // Mapping is public and may have been emptied; refilling it keeps the modulo below from
    // dividing by zero.
    if (Mapping.empty()) Start();
    // The 24 entries start at stage 7: stage 15 takes index 8, Difficult; stage 30 takes index 23,
    // Expert; stage 31 starts over at index 0, Simple.
    return GetPoolType(Mapping[static_cast<size_t>(idx - 7) % Mapping.size()]);
}

ZTType RecipePools::GetZTType(ZTTypeLevel level) {
    bool relax = level == ZTTypeLevel::Relax;
    const std::vector<ZTType>& table = relax ? RelaxTypePool() : MasterTypePool();
    const DataMgr& data = DataMgr::Instance();
    int i = relax ? data.RelaxIdx : data.ExpertIdx;
    size_t cycle = relax ? RelaxMapping.size() : ExpertMapping.size();
    if (table.empty()) {
        engine::LogError(std::string("The ") + (relax ? "Relax" : "Master") + " table is empty");
        return Invalid();
    }
    // A negative saved index counts as the first level.
    size_t at = static_cast<size_t>(std::max(i, 0));
    if (at < table.size()) return table[at];
    // Past the last level the first `cycle` levels repeat, never beyond the table.
    cycle = std::clamp<size_t>(cycle, 1, table.size());
    return table[(at - table.size()) % cycle];
}

void RecipePools::QueneInput(const ZTType& type) {
    int m = static_cast<int>(type.mode);
    // The range is tested here because QueueOf would file an unknown difficulty under Simple. The
    // recipe from Invalid() is ignored as well, so it can never be drawn later.
    if (m < 0 || m >= 4 || !IsValid(type)) return;
    QueueOf(type.mode).push_back(type);
}

void RecipePools::ChangeFlag() {
    // Loads the guide table and sets the read mark; without it the next table access would read
    // all three again.
    EnsureTables();
    alternative_ = DataMgr::Instance().LevelFlag != 0;
    relax_ = ReadTyep(RelaxTable(alternative_));
    master_ = ReadTyep(MasterTable(alternative_));
}

std::vector<std::array<float, 3>> RecipePools::LoadDidByPath(const std::string& v) {
    std::vector<std::array<float, 3>> points;
    std::optional<std::string> text = engine::AssetPaths::ReadResourceText(v);
    if (!text) {
        engine::LogError("Point list " + v + " is missing");
        return points;
    }
    std::istringstream lines(*text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::array<float, 3> p{};
        // A line with fewer than three leading numbers, such as a blank one, is skipped, and
        // anything after the third is ignored: "1 2 3 4" gives {1, 2, 3}.
        if (fields >> p[0] >> p[1] >> p[2]) points.push_back(p);
    }
    return points;
}
