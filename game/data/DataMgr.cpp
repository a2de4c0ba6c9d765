/*
 * Loads the player record at start-up, saves it in full and raises signals when a shown value
 * changes. `OtherScload` picks the legacy or the split files; either load fills the members
 * through the field table of `NormalFields`, then has the settings, statistics, theme and upper
 * layers load theirs. `SaveData` refuses to run until that load has finished, gathers the live
 * board first and writes the files in one batch. The setters store a value before raising its
 * signal, so a listener that reads the record sees the new one.
 */
#include "game/data/DataMgr.h"

#include <algorithm>
#include <climits>

#include "engine/core/AssetPaths.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/save/JsonRecord.h"
#include "engine/save/SaveFiles.h"
#include "game/data/RecipePools.h"
#include "game/data/SettingMgr.h"
#include "game/data/StatisticsMgr.h"
#include "game/data/ThemeMgr.h"
#include "game/data/model/DeviceLocale.h"
#include "platform/device/DeviceBridge.h"

using engine::SaveFiles;
using equalitys::Mode;
using Json = SaveFiles::Json;

namespace {

engine::LocalDateTime Now() {
    return engine::WallClock::LocalNow();
}

// Null stands both for a key that is not stored and for a board that `GameDataFromJson` turned
// down. The label built here, such as "RelaxGameData in GameData.json", names the board in the
// log.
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
    // Must be set before the migration save below, because `SaveData` returns at once while it is
    // false.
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

    // Asked before `LoadFirstGameTime`, which stores the key on a first start; asked afterwards,
    // every install would look like a known one.
    bool knownInstall = SaveFiles::KeyExists("FirstGameTime", kNormalFile);
    LoadFirstGameTime({});
    if (knownInstall) {
        // An install from before the experiment has no "TestFlag" and stays out of it.
        NormalFields().ReadOne(*this, "TestFlag", kNormalFile);
    } else {
        // Written at once with the first start, so a run that ends before any
        // full save keeps its arm.
        std::string locale = platform::DeviceBridge::Current().LocaleName();
        // Only a first start on a device whose locale country is "BR" joins the experiment.
        TestFlag = DeviceLocale::Parse(locale).country == "BR";
        SaveFiles::Save("TestFlag", TestFlag, kNormalFile);
    }
    // The arm, 0 or 1, is drawn once and stored, so later starts read the same one back. The
    // signal goes out only with the draw, which keeps one install from being counted again at each
    // start.
    if (TestFlag) {
        if (SaveFiles::KeyExists("LevelFlag", kNormalFile)) {
            NormalFields().ReadOne(*this, "LevelFlag", kNormalFile);
        } else {
            LevelFlag = RandomIndex(2);
            ExperimentArmDrawn.Raise(LevelFlag);
            SaveFiles::Save("LevelFlag", LevelFlag, kNormalFile);
        }
    }

    RecipePools& recipes = RecipePools::Instance();
    recipes.LoadAllTypes(true);
    recipes.LoadAllQueue(true);
    TrophyShowList.assign(12, false);
    ReadCounters(kNormalFile);

    LoadOtherFiles(true);
}

// The legacy file has a single mode-select board, so the Relax and Master boards start as null,
// and an install that comes from it is kept out of the experiment. A level-select page already
// stored in "Normal.json" wins over the legacy one.
void DataMgr::OldLoad(std::string_view file) {
    EndlessGameData = LoadBoard("EndLessGameData", file);
    ModeSelectGameData = LoadBoard("ModeSelectGameData", file);
    RelaxGameData = nullptr;
    ExpertGameData = nullptr;
    NormalFields().ReadOne(*this, "ModeSelectTotalWins", file);

    TestFlag = false;
    LevelFlag = 0;
    RecipePools& recipes = RecipePools::Instance();
    recipes.LoadAllTypes(false);
    recipes.LoadAllQueue(false);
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

void DataMgr::ReadTheme() {
    const std::string_view file = SaveFiles::FileIsSound(kLegacyFile) ? kLegacyFile : kNormalFile;
    // The key must stay in the field table, as the result of `Find` is used without a null check.
    const RecordField<DataMgr>* field = NormalFields().Find("isBlackTheme");
    std::optional<Json> stored = SaveFiles::LoadJson(field->key, file);
    std::optional<Json> usable = stored ? field->Check(*stored) : std::nullopt;
    field->set(*this, usable ? *usable : field->fallback);
}

// The signal comes last, so the layers above load when settings, statistics and theme are already
// in place.
void DataMgr::LoadOtherFiles(bool isNew) {
    SettingMgr::Instance().LoadSetting(isNew);
    StatisticsMgr::Instance().LoadData(isNew);
    ThemeMgr::Instance().Initialized(isNew);
    SaveFilesLoading.Raise(isNew);
}

// Tries the files in order of preference and stops at the first that has the key. `NewLoad` passes
// an empty legacy name, which is skipped.
void DataMgr::LoadFirstGameTime(std::string_view legacyFile) {
    // An old install keeps its first start: the legacy file's time wins, then
    // the split file's; only with neither is this the very first start.
    for (std::string_view file : {legacyFile, kNormalFile}) {
        if (file.empty() || !SaveFiles::KeyExists("FirstGameTime", file)) continue;
        isFirstGame = false;
        // A stored time that cannot be read still proves an earlier start, so the install stays a
        // known one and only the time is replaced by the present.
        if (!NormalFields().ReadOne(*this, "FirstGameTime", file)) FirstPlayTime = Now();
        return;
    }
    isFirstGame = true;
    FirstPlayTime = Now();
    // The stored key is what makes the next start a known install.
    SaveFiles::Save("FirstGameTime", FirstPlayTime, kNormalFile);
}

// Needs `FirstPlayTime` to be set already, since it is the fallback for the leave time; both loads
// call `LoadFirstGameTime` first.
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
    // A save before the load has finished would overwrite the stored progress with the members'
    // defaults.
    if (!isInitialized) return;
    engine::LogInfo("Save");
    {
        SaveFiles::Batch batch;
        // Comes before the board writes below, which would otherwise store the board as it was at
        // the previous save.
        BoardToSave.Raise();
        StatisticsMgr::Instance().SaveData();
        ThemeMgr::Instance().Save();
        SaveFilesSaving.Raise();
        SaveNormal();
        // A null board is written as JSON null, so a board that is gone also replaces its old copy
        // in the file.
        SaveFiles::SaveJson("RelaxGameData", Save::GameDataToJson(RelaxGameData), kGameDataFile);
        SaveFiles::SaveJson("ExpertGameData", Save::GameDataToJson(ExpertGameData), kGameDataFile);
        SaveFiles::SaveJson("EndLessGameData", Save::GameDataToJson(EndlessGameData),
                            kGameDataFile);
        RecipePools::Instance().SaveTypesAndEqueus();
    }
    // Looked at only after the batch has closed, when the outcome of its writes is known. While
    // something is still unwritten the legacy file stays, and the next start migrates from it
    // again.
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

// One table serves loading and saving, so a key cannot differ between the two. An integer row
// gives the stored key, member name, member, default, lowest and highest value. The limits have to
// follow the setters: `NormalWinCount` is kept modulo 5 and so ranges over 0 to 4, `DailyWinCount`
// modulo 10 and so over 0 to 9.
const RecordFields<DataMgr>& DataMgr::NormalFields() {
    using R = DataMgr;
    // `own` marks fields that the loads fetch one at a time with `ReadOne`; `never` marks fields
    // that are written but not read back.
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

// The hint button is refreshed too, because with no hints left its look depends on whether the
// coins reach 100.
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

// Exactly one sign is chosen, hints first. With 2 hints the badge shows "2" whatever the coins;
// with 0 hints, 100 coins show the coin price and 99 show the advertisement sign.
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

// The difficulty is used as an index into two arrays of four, so a value outside 0 to 3 is logged
// and not counted.
void DataMgr::AddTotalWins(Mode mode) {
    int m = static_cast<int>(mode);
    if (m < 0 || m >= 4) {
        engine::LogWarning("AddTotalWins: no difficulty " + std::to_string(m));
        return;
    }
    ++NormalTotalWins[m];
    // With thresholds 4, 4, 3 and 2, the third win at index 2 arms the dialog. Clearing
    // `NeedModeShow`, which is saved, means this happens once over all difficulties. The test is
    // "at least", so a loaded count already past its threshold still arms it at the next win.
    if (NeedModeShow && NormalTotalWins[m] >= OverValues[m]) {
        DialogShow = true;
        NeedModeShow = false;
    }
}

// ---------------------------------------------------------------------------
// Level recipes

void DataMgr::Start() {
    RecipePools::Instance().Start();
}

// `count` must be at least 1, or the distribution's range is empty. An index outside the range
// from `RandomPick` becomes 0.
int DataMgr::RandomIndex(int count) {
    if (RandomPick) {
        int i = RandomPick(count);
        return i >= 0 && i < count ? i : 0;
    }
    return std::uniform_int_distribution<int>(0, count - 1)(random_);
}
