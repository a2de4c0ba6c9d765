#include "game/data/DataMgr.h"

#include <algorithm>
#include <climits>
#include <sstream>
#include <tuple>

#include "engine/core/AssetPaths.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/save/JsonRecord.h"
#include "engine/save/SaveFiles.h"
#include "game/data/SettingMgr.h"
#include "game/data/StatisticsMgr.h"
#include "game/data/ThemeMgr.h"
#include "game/data/model/DeviceLocale.h"
#include "platform/device/DeviceBridge.h"

using engine::SaveFiles;
using equalitys::Mode;
using Json = SaveFiles::Json;

namespace {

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

engine::LocalDateTime Now() {
    return engine::WallClock::LocalNow();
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
    size_t read = types.size();
    types = Confined(std::move(types), where);
    dropped = dropped || types.size() != read;
    return types;
}

// Every field alike, not only the id that makes two recipes "the same recipe".
bool SameRecipe(const ZTType& a, const ZTType& b) {
    auto fields = [](const ZTType& t) {
        return std::tie(t.id, t.name, t.mode, t.addCount, t.plusCount, t.multiplyCount,
                        t.divideCount, t.blandCount, t.sevenCount, t.equalityCount, t.isLock,
                        t.starCount, t.shortTime, t.longTime, t.bestTime);
    };
    return fields(a) == fields(b);
}

std::shared_ptr<Save::GameData> LoadBoard(std::string_view key, std::string_view file) {
    std::optional<Json> j = SaveFiles::LoadJson(key, file);
    if (!j) return nullptr;
    return Save::GameDataFromJson(*j, std::string(key) + " in " + std::string(file), file);
}

}  // namespace

// ---------------------------------------------------------------------------
// Start-up load

void DataMgr::OtherScload() {
    // A damaged legacy file is set aside, and the split files are read instead.
    bool legacy = SaveFiles::FileIsSound(kLegacyFile);
    {
        // Whatever the load writes (first-start keys, fresh statistics) goes out once.
        SaveFiles::Batch batch;
        Start();
        if (legacy)
            OldLoad();
        else
            NewLoad();
    }
    isInitialized = true;
    // Finish a migration at once: the split files get the same data and the
    // legacy file goes, so a later start never reads the old file again.
    if (legacy) SaveData();
}

void DataMgr::NewLoad() {
    EndlessGameData = LoadBoard("EndLessGameData", kGameDataFile);
    RelaxGameData = LoadBoard("RelaxGameData", kGameDataFile);
    ExpertGameData = LoadBoard("ExpertGameData", kGameDataFile);
    NormalFields().ReadOne(*this, "ModeSelectTotalWins", kNormalFile);

    bool knownInstall = SaveFiles::KeyExists("FirstGameTime", kNormalFile);
    LoadFirstGameTime({});
    if (knownInstall) {
        // An install from before the experiment has no "TestFlag" and stays out of it.
        NormalFields().ReadOne(*this, "TestFlag", kNormalFile);
    } else {
        // Written at once with the first start, so a run that ends before any
        // full save keeps its arm.
        std::string locale = platform::DeviceBridge::Current().LocaleName();
        TestFlag = DeviceLocale::Parse(locale).country == "BR";
        SaveFiles::Save("TestFlag", TestFlag, kNormalFile);
    }
    if (TestFlag) {
        if (SaveFiles::KeyExists("LevelFlag", kNormalFile)) {
            NormalFields().ReadOne(*this, "LevelFlag", kNormalFile);
        } else {
            LevelFlag = RandomIndex(2);
            ExperimentArmDrawn.Raise(LevelFlag);
            SaveFiles::Save("LevelFlag", LevelFlag, kNormalFile);
        }
    }

    LoadAllTypes(true);
    LoadAllQueue(true);
    TrophyShowList.assign(12, false);
    ReadCounters(kNormalFile);

    LoadOtherFiles(true);
}

void DataMgr::OldLoad(std::string_view file) {
    EndlessGameData = LoadBoard("EndLessGameData", file);
    ModeSelectGameData = LoadBoard("ModeSelectGameData", file);
    RelaxGameData = nullptr;
    ExpertGameData = nullptr;
    NormalFields().ReadOne(*this, "ModeSelectTotalWins", file);

    TestFlag = false;
    LevelFlag = 0;
    LoadAllTypes(false);
    LoadAllQueue(false);
    NormalFields().ReadOne(*this, "TrophyShowList", file);

    LoadFirstGameTime(file);
    ReadCounters(file);
    // The level-select page lives in "Normal.json" now; carry it over before
    // the legacy file goes.
    if (auto page = SaveFiles::LoadJson("Page", file);
        page && !SaveFiles::KeyExists("Page", kNormalFile))
        SaveFiles::SaveJson("Page", *page, kNormalFile);

    LoadOtherFiles(false);
}

void DataMgr::LoadOtherFiles(bool isNew) {
    SettingMgr::Instance().LoadSetting(isNew);
    StatisticsMgr::Instance().LoadData(isNew);
    ThemeMgr::Instance().Initialized(isNew);
    SaveFilesLoading.Raise(isNew);
}

void DataMgr::LoadFirstGameTime(std::string_view legacyFile) {
    // An old install keeps its first start: the legacy file's time wins, then
    // the split file's; only with neither is this the very first start.
    for (std::string_view file : {legacyFile, kNormalFile}) {
        if (file.empty() || !SaveFiles::KeyExists("FirstGameTime", file)) continue;
        isFirstGame = false;
        if (!NormalFields().ReadOne(*this, "FirstGameTime", file)) FirstPlayTime = Now();
        return;
    }
    isFirstGame = true;
    FirstPlayTime = Now();
    SaveFiles::Save("FirstGameTime", FirstPlayTime, kNormalFile);
}

void DataMgr::ReadCounters(std::string_view file) {
    // "LastGameTime" keeps the first start's time until a save has written one.
    if (!NormalFields().ReadOne(*this, "LastGameTime", file)) LastLeaveTime = FirstPlayTime;
    NormalFields().Read(*this, file);
    // The coins live in "Normal.json" even while the legacy file is read.
    NormalFields().ReadOne(*this, "coin", kNormalFile);
}

// ---------------------------------------------------------------------------
// Full save

void DataMgr::SaveData() {
    if (!isInitialized) return;
    engine::LogInfo("Save");
    {
        SaveFiles::Batch batch;
        BoardToSave.Raise();
        StatisticsMgr::Instance().SaveData();
        ThemeMgr::Instance().Save();
        SaveFilesSaving.Raise();
        SaveNormal();
        SaveFiles::SaveJson("RelaxGameData", Save::GameDataToJson(RelaxGameData), kGameDataFile);
        SaveFiles::SaveJson("ExpertGameData", Save::GameDataToJson(ExpertGameData), kGameDataFile);
        SaveFiles::SaveJson("EndLessGameData", Save::GameDataToJson(EndlessGameData),
                            kGameDataFile);
        SaveTypesAndEqueus();
    }
    if (!SaveFiles::FileExists(kLegacyFile)) return;
    if (SaveFiles::HasUnsavedChanges()) {
        engine::LogError("Save: the split files were not all written; keeping " +
                         std::string(kLegacyFile));
        return;
    }
    SaveFiles::DeleteFile(kLegacyFile);
}

void DataMgr::SaveNormal() {
    NormalFields().Write(*this, kNormalFile);
}

const RecordFields<DataMgr>& DataMgr::NormalFields() {
    using R = DataMgr;
    constexpr FieldRead own = FieldRead::Own;
    constexpr FieldRead never = FieldRead::Never;
    static const RecordFields<R> fields = {
        DateTimeField<R>("FirstGameTime", "FirstPlayTime", &R::FirstPlayTime, own),
        DateTimeField<R>("LastGameTime", "LastLeaveTime", &R::LastLeaveTime, own),
        // The time of the save itself; nothing reads it.
        RecordField<R>{"LastLeaveTime", "LastLeaveTime", FieldKind::DateTime, Json(), INT_MIN,
                       INT_MAX, never, [](const R&) { return Json(Now()); },
                       [](R&, const Json&) {}},
        BoolField<R>("TestFlag", "TestFlag", &R::TestFlag, false, own),
        IntField<R>("LevelFlag", "LevelFlag", &R::LevelFlag, 0, 0, 1, own),
        IntField<R>("HintCount", "HintCount", &R::hintCount_, 3, 0),
        IntField<R>("coin", "Coins", &R::coins_, 0, 0, INT_MAX, own),
        IntField<R>("RelaxIdx", "RelaxIdx", &R::RelaxIdx, 0, 0),
        IntField<R>("ExpertIdx", "ExpertIdx", &R::ExpertIdx, 0, 0),
        IntField<R>("EndLessIdx", "EndLessIdx", &R::EndLessIdx, 1, 1),
        ListField<R>("ModeSelectTotalWins", "NormalTotalWins", &R::NormalTotalWins,
                     Json::array({0, 0, 0, 0}), FieldKind::IntList, 0, own),
        IntField<R>("TotalGames", "TotalGames", &R::TotalGames, 0, 0),
        BoolField<R>("isBlackTheme", "isBlackTheme", &R::isBlackTheme, false),
        BoolField<R>("IsNeedArchiveMissing", "IsNeedArchiveMissing", &R::IsNeedArchiveMissing,
                     true),
        BoolField<R>("IsNeedEndLessRulePop", "IsNeedEndLessRulePop", &R::IsNeedEndLessRulePop,
                     true),
        BoolField<R>("IsAddStatistics", "IsAddStatistics", &R::IsAddStatistics, true),
        BoolField<R>("NeedModeShow", "NeedModeShow", &R::NeedModeShow, true),
        BoolField<R>("NeedSpecialShow", "NeedSpecialShow", &R::NeedSpecialShow, true),
        ListField<R>("TrophyShowList", "TrophyShowList", &R::TrophyShowList,
                     Json(std::vector<bool>(12, false)), FieldKind::BoolList, INT_MIN, own),
        IntField<R>("StarCount", "StarCount", &R::starCount_, 0, 0),
        IntField<R>("ClockCount", "_clockCount", &R::_clockCount, 3, 0),
        IntField<R>("NormalWinCount", "NormalWinCount", &R::normalWinCount_, 0, 0, 4),
        IntField<R>("DailyWinCount", "DailyWinCount", &R::dailyWinCount_, 0, 0, 9),
        IntField<R>("TotalWins", "TotalWins", &R::TotalWins, 0, INT_MIN, INT_MAX, never),
        IntField<R>("TotalLosts", "TotalLosts", &R::TotalLosts, 0, INT_MIN, INT_MAX, never),
        IntField<R>("LosingStreak", "losingStreak", &R::losingStreak, 0, INT_MIN, INT_MAX, never),
    };
    return fields;
}

// ---------------------------------------------------------------------------
// Player values

void DataMgr::HintCount(int value) {
    hintCount_ = value;
    RefreshHintButton();
}

void DataMgr::Coins(int value) {
    coins_ = value;
    CoinsChanged.Raise(value);
    RefreshHintButton();
}

void DataMgr::MusicEnable(bool value) {
    musicEnable_ = value;
    MusicEnableChanged.Raise(value);
}

void DataMgr::StarCount(int value) {
    starCount_ = value;
    StarCountChanged.Raise(value);
}

void DataMgr::RefreshHintButton() {
    HintButtonLook look;
    if (hintCount_ > 0) {
        look.countShown = true;
        look.countText = std::to_string(hintCount_);
    } else if (coins_ >= 100) {
        look.coinHintShown = true;
    } else {
        look.adShown = true;
    }
    HintButtonChanged.Raise(look);
}

void DataMgr::AddTotalWins(Mode mode) {
    int m = static_cast<int>(mode);
    if (m < 0 || m >= 4) {
        engine::LogWarning("AddTotalWins: no difficulty " + std::to_string(m));
        return;
    }
    ++NormalTotalWins[m];
    if (NeedModeShow && NormalTotalWins[m] >= OverValues[m]) {
        DialogShow = true;
        NeedModeShow = false;
    }
}

// ---------------------------------------------------------------------------
// Level recipes

ZTType DataMgr::Invalid() {
    ZTType none;
    none.id = -1;
    return none;
}

std::vector<ZTType>& DataMgr::PoolOf(Mode mode) {
    std::vector<ZTType>* pools[] = {&SimpleTyesPool, &OrdinaryTypesPool, &DifficultTypesPool,
                                    &ExpertTypesPool};
    return *pools[Slot(mode)];
}

std::deque<ZTType>& DataMgr::QueueOf(Mode mode) {
    std::deque<ZTType>* queues[] = {&SimpleTypesQueue, &OrdinaryTypesQueue, &DifficultTypesQueue,
                                    &ExpertTypesQueue};
    return *queues[Slot(mode)];
}

void DataMgr::Start() {
    using M = Mode;
    Mapping = {M::Simple,    M::Simple,    M::Ordinary,  M::Ordinary,  M::Simple,   M::Simple,
               M::Ordinary,  M::Ordinary,  M::Difficult, M::Simple,    M::Simple,   M::Ordinary,
               M::Difficult, M::Difficult, M::Simple,    M::Simple,    M::Ordinary, M::Difficult,
               M::Expert,    M::Simple,    M::Ordinary,  M::Difficult, M::Expert,   M::Expert};
    RelaxMapping.assign(28, 0);
    ExpertMapping.assign(2, 0);
}

std::vector<ZTType> DataMgr::ReadTyep(const std::string& Path) {
    std::optional<std::string> text = engine::AssetPaths::ReadResourceText(Path);
    if (!text) {
        engine::LogError("Recipe table " + Path + " is missing");
        return {};
    }
    Json j = engine::ParseJson(*text);
    bool ok = j.is_object() && j.contains("ztTypes");
    bool dropped = false;
    std::vector<ZTType> types =
        ok ? TypesFromJson(j["ztTypes"], Path, ok, dropped) : std::vector<ZTType>{};
    if (!ok) engine::LogError("Recipe table " + Path + " is not a recipe table");
    return types;
}

std::vector<ZTType> DataMgr::ReadSavedTypes(std::string_view key) {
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

void DataMgr::LoadAllTypes(bool IsNew) {
    for (int m = 0; m < 4; ++m) {
        std::vector<ZTType>& pool = PoolOf(static_cast<Mode>(m));
        if (IsNew && SaveFiles::KeyExists(kPoolKeys[m], kZTTypeFile))
            pool = ReadSavedTypes(kPoolKeys[m]);
        else
            pool = ReadTyep(kPoolResources[m]);
    }
    GuideTypes = ReadTyep("TableJson/ModeGuide");
    bool alternative = TestFlag && LevelFlag != 0;
    RelaxTypePool = ReadTyep(alternative ? "TableJson/Relax" : "TableJson/RelaxTypes");
    MasterTypePool = ReadTyep(alternative ? "TableJson/Expert" : "TableJson/ExpertTypes");
}

void DataMgr::LoadAllQueue(bool IsNew) {
    for (int m = 0; m < 4; ++m) {
        std::deque<ZTType>& queue = QueueOf(static_cast<Mode>(m));
        queue.clear();
        if (!IsNew) continue;
        std::vector<ZTType> saved = ReadSavedTypes(kQueueKeys[m]);
        queue.assign(saved.begin(), saved.end());
    }
}

template <typename List>
std::string DataMgr::TypesText(const List& types) {
    std::string text = "[";
    for (const ZTType& t : types) {
        auto it = recipeText_.find(t.id);
        if (it == recipeText_.end() || !SameRecipe(it->second.first, t))
            it = recipeText_
                     .insert_or_assign(
                         t.id,
                         std::pair{t, Json(t).dump(-1, ' ', false, Json::error_handler_t::replace)})
                     .first;
        if (text.size() > 1) text += ',';
        text += it->second.second;
    }
    text += ']';
    return text;
}

void DataMgr::SaveTypesAndEqueus() {
    SaveFiles::Batch batch;
    for (int m = 0; m < 4; ++m)
        SaveFiles::SaveText(kPoolKeys[m], TypesText(PoolOf(static_cast<Mode>(m))), kZTTypeFile);
    for (int m = 0; m < 4; ++m)
        SaveFiles::SaveText(kQueueKeys[m], TypesText(QueueOf(static_cast<Mode>(m))), kZTTypeFile);
}

int DataMgr::RandomIndex(int count) {
    if (RandomPick) {
        int i = RandomPick(count);
        return i >= 0 && i < count ? i : 0;
    }
    return std::uniform_int_distribution<int>(0, count - 1)(random_);
}

ZTType DataMgr::GetPoolType(Mode mode) {
    std::vector<ZTType>& pool = PoolOf(mode);
    std::deque<ZTType>& queue = QueueOf(mode);
    while (queue.size() >= kQueueReturn) {
        pool.push_back(queue.front());
        queue.pop_front();
    }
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
    ZTType drawn = pool[static_cast<size_t>(RandomIndex(static_cast<int>(pool.size())))];
    pool.erase(std::find(pool.begin(), pool.end(), drawn));
    return drawn;
}

ZTType DataMgr::GetModeSelectZTTypes(Mode mode, bool& IsSpecial) {
    IsSpecial = false;
    return GetPoolType(mode);
}

ZTType DataMgr::GetEndlessZTType(int idx) {
    if (idx <= 4) return GetPoolType(Mode::Simple);
    if (idx <= 6) return GetPoolType(Mode::Ordinary);
    if (Mapping.empty()) Start();
    return GetPoolType(Mapping[static_cast<size_t>(idx - 7) % Mapping.size()]);
}

ZTType DataMgr::GetZTType(ZTTypeLevel level) {
    bool relax = level == ZTTypeLevel::Relax;
    const std::vector<ZTType>& table = relax ? RelaxTypePool : MasterTypePool;
    int i = relax ? RelaxIdx : ExpertIdx;
    size_t cycle = relax ? RelaxMapping.size() : ExpertMapping.size();
    if (table.empty()) {
        engine::LogError(std::string("The ") + (relax ? "Relax" : "Master") + " table is empty");
        return Invalid();
    }
    size_t at = static_cast<size_t>(std::max(i, 0));
    if (at < table.size()) return table[at];
    // Past the last level the first `cycle` levels repeat, never beyond the table.
    cycle = std::clamp<size_t>(cycle, 1, table.size());
    return table[(at - table.size()) % cycle];
}

void DataMgr::QueneInput(const ZTType& type) {
    int m = static_cast<int>(type.mode);
    if (m < 0 || m >= 4 || !IsValid(type)) return;
    QueueOf(type.mode).push_back(type);
}

void DataMgr::ChangeFlag() {
    bool alternative = LevelFlag != 0;
    RelaxTypePool = ReadTyep(alternative ? "TableJson/Relax" : "TableJson/RelaxTypes");
    MasterTypePool = ReadTyep(alternative ? "TableJson/Expert" : "TableJson/ExpertTypes");
}

std::vector<std::array<float, 3>> DataMgr::LoadDidByPath(const std::string& v) {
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
        if (fields >> p[0] >> p[1] >> p[2]) points.push_back(p);
    }
    return points;
}
