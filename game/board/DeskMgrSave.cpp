// The board in play saved into its record, and a saved board rebuilt from
// one. The record holds the play model's state in the save file's terms
// (Save::ToBoardSave / SetBoardSave); the restore checks the whole record
// against the board its layout file builds before anything on screen
// changes, so a record that does not fit is dropped and the screen is left
// for the caller's new board.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/save/SaveFiles.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/board/DeskMgr.h"
#include "game/board/GameInfoMgr.h"
#include "game/board/InteractionMgr.h"
#include "game/board/model/LevelPaths.h"
#include "game/daily/DailyMgr.h"
#include "game/data/ThemeMgr.h"
#include "game/framework/AudioManager.h"
#include "game/framework/UIManager.h"
#include "game/services/AdCtrl.h"

using equalitys::GameMode;

namespace {

// The ways of play whose boards are kept between visits.
bool IsSaved(GameMode mode) {
    // A mode missing from this list never reaches the save slots: SaveRecord returns null for it
    // and SaveData leaves before touching anything. ModeSelect is missing, although GenerateTable
    // does accept a ModeSelect record.
    return mode == GameMode::Relax || mode == GameMode::Master || mode == GameMode::EndLess ||
           mode == GameMode::Daily;
}

std::string ModeText(GameMode mode) {
    return equalitys::GameModeName(mode);
}

}  // namespace

// ---- Saving ----

std::shared_ptr<Save::GameData> DeskMgr::SaveRecord() const {
    // Builds a fresh snapshot without storing it. SaveData files the result in the slot of the
    // mode, and RecordWin calls it after AlreadWin is set to get the short record of a won Endless
    // stage.
    if (!play_ || !IsSaved(GameMode)) return nullptr;
    auto record = std::make_shared<Save::GameData>();
    record->GameMode = GameMode;
    record->ZTtype = type;
    record->IsSpecial = IsSpecial;
    record->Path = Path;
    // Hearts are read back for Endless alone. The other modes write 0 here, and GenerateTable
    // gives them 3 whatever the record says.
    record->Hearts = GameMode == GameMode::EndLess ? play_->Hearts() : 0;
    const GameInfoMgr& info = GameInfoMgr::Instance();
    // The id test comes first so that a LastPuzzleHalf with a negative id can never set the flag,
    // even if it compares equal to type.
    record->PuzzleHalf = info.LastPuzzleHalf.id >= 0 && info.LastPuzzleHalf == type;
    record->Time = info.Timer();
    if (AlreadWin) {
        // A won Relax, Master or Daily board has nothing to continue. SaveData moves this null
        // into the slot, so the record kept before goes too.
        if (GameMode != GameMode::EndLess) return nullptr;
        // Leaves before any cell state is added: the record carries the recipe, path, hearts and
        // time only, which is enough because GenerateTable turns it away on this flag before it
        // looks at a board.
        record->AlreadyWin = true;
        return record;
    }
    record->WrongCount = GameMode == GameMode::Daily ? play_->WrongCount() : 0;
    // The model's logical state: a colour mid-animation is never what is kept.
    Save::SetBoardSave(*record, play_->Save());
    return record;
}

// Replaces the record held in memory for the current mode, or the one in the day's entry. This
// method writes no file itself, unlike DropRecord.
void DeskMgr::SaveData() {
    if (!play_ || !IsSaved(GameMode)) return;
    if (IsCreate) {
        // The pool has no homes yet; the record saved before stays.
        engine::LogInfo("Board: a board still being built is not saved");
        return;
    }
    std::shared_ptr<Save::GameData> record = SaveRecord();
    DataMgr& data = DataMgr::Instance();
    switch (GameMode) {
        case GameMode::Relax:
            data.RelaxGameData = std::move(record);
            break;
        case GameMode::Master:
            data.ExpertGameData = std::move(record);
            break;
        case GameMode::EndLess:
            data.EndlessGameData = std::move(record);
            break;
        case GameMode::Daily: {
            // The board's own day, whatever day the calendar has moved on to.
            DailyData* day = DailyMgr::Instance().GetDailyData(boardDay_);
            if (!day) {
                engine::LogWarning("Board: the daily board of " +
                                   engine::WallClock::ToIso(boardDay_) +
                                   " has left the calendar; it is not saved");
                return;
            }
            day->gameData = std::move(record);
            // Passes the stored pointer because record has just been moved from. Listeners receive
            // null when the day's board is already won.
            BoardLinks::Instance().DailyBoardSaved.Raise(boardDay_, day->gameData);
            break;
        }
        default:
            break;
    }
}

// Clears the slot in memory and, for the four saved modes, writes the change out at once, so a
// refused record is not read again at the next start.
void DeskMgr::DropRecord(equalitys::GameMode gameMode, const std::string& why) {
    engine::LogError("Board: the saved " + ModeText(gameMode) +
                     " board is dropped: " + engine::LogEscape(why));
    DataMgr& data = DataMgr::Instance();
    // Each call below passes null, so what lands under the key is the JSON form of having no
    // record.
    auto write = [](const char* key, const std::shared_ptr<Save::GameData>& record) {
        engine::SaveFiles::SaveJson(key, Save::GameDataToJson(record), DataMgr::kGameDataFile);
    };
    switch (gameMode) {
        case GameMode::Relax:
            data.RelaxGameData = nullptr;
            write("RelaxGameData", nullptr);
            break;
        case GameMode::Master:
            data.ExpertGameData = nullptr;
            write("ExpertGameData", nullptr);
            break;
        case GameMode::EndLess:
            data.EndlessGameData = nullptr;
            write("EndLessGameData", nullptr);
            break;
        // A daily record sits inside its day's entry and has no key of its own, so it is written
        // out through SaveDailyTask.
        case GameMode::Daily: {
            DailyMgr& daily = DailyMgr::Instance();
            if (DailyData* day = daily.GetDailyData(daily.nowGameDate)) day->gameData = nullptr;
            daily.SaveDailyTask();
            BoardLinks::Instance().DailyBoardSaved.Raise(daily.nowGameDate, nullptr);
            break;
        }
        default:
            data.ModeSelectGameData = nullptr;
            break;
    }
}

// ---- Restoring ----

bool DeskMgr::GenerateTable(const Save::GameData& gameData, equalitys::GameMode /*gameMode*/) {
    // The caller's record may be the one a misfit drops: work on a copy.
    const Save::GameData g = gameData;
    // Not a misfit, so nothing is dropped: the record stays as the mark of a won stage, and false
    // sends the caller to a new board.
    if (g.AlreadyWin) {
        engine::LogInfo("Board: the saved Endless stage is already won; it has no board");
        return false;
    }
    if (!IsSaved(g.GameMode) && g.GameMode != GameMode::ModeSelect) {
        DropRecord(g.GameMode, "no board of this way of play is ever saved");
        return false;
    }
    // Looks at the record on its own, before a layout file is opened. Whether it fits that layout
    // is judged later by Restore. In both, empty text means success.
    if (std::string problem = g.Problem(); !problem.empty()) {
        DropRecord(g.GameMode, problem);
        return false;
    }

    // Daily and Endless boards name their layout file; the others are their recipe's.
    ZTType recipe = g.ZTtype;
    const bool ownPath = g.GameMode == GameMode::Daily || g.GameMode == GameMode::EndLess ||
                         g.GameMode == GameMode::ModeSelect;
    // Only the local recipe gets the replaced name; type later takes the saved recipe unchanged.
    // With an empty Path the file is worked out from the recipe's mode and id.
    if (ownPath)
        recipe.name =
            !g.Path.empty() ? g.Path : boardmodel::ModeSelectLayoutPath(recipe.mode, recipe.id);
    std::optional<LoadedLayout> loaded = LoadLayout(recipe, g.GameMode);
    if (!loaded) {
        DropRecord(g.GameMode, "its layout file \"" + recipe.name + "\" cannot build a board");
        return false;
    }
    // Built beside the board in play. play_ is not touched until every check has passed, so a
    // refusal here costs the player nothing on screen.
    boardmodel::PlayState restored(loaded->board, g.GameMode);
    restored.SetHearts(g.GameMode == GameMode::EndLess ? g.Hearts : 3);
    // A saved count of 5 becomes 3 and -1 becomes 0. Outside Daily the count starts at 0.
    restored.SetWrongCount(g.GameMode == GameMode::Daily ? std::clamp(g.WrongCount, 0, 3) : 0);
    if (std::string misfit = restored.Restore(Save::ToBoardSave(g)); !misfit.empty()) {
        DropRecord(g.GameMode, misfit);
        return false;
    }

    // The record fits: from here on the screen shows it.
    IsSpecial = g.IsSpecial;
    AudioManager::I().PlayAudio(AudioTypeDefine::eAudioType::Shuffle);
    AlreadWin = false;
    type = g.ZTtype;
    mode = g.ZTtype.mode;
    GameMode = g.GameMode;
    // Fixes the day this board belongs to. SaveData and RecordWin use boardDay_ afterwards, even
    // if nowGameDate moves on.
    if (GameMode == GameMode::Daily) boardDay_ = DailyMgr::Instance().nowGameDate;
    GameInfoMgr& info = GameInfoMgr::Instance();
    if (g.PuzzleHalf) info.LastPuzzleHalf = type;
    info.TimerReset();
    // A time that is NaN, infinite, zero or negative starts the clock at 0.
    info.Timer(std::isfinite(g.Time) && g.Time > 0 ? g.Time : 0.0f);
    ClearTable();
    setAllButton(true);
    DataMgr::Instance().RefreshHintButton();
    if (Mask) Mask->SetActive(false);
    IsPlaying = true;
    // Holds SaveData off while the board is half built; DeduForData lowers it once the tiles are
    // in place.
    IsCreate = true;
    info.StartGame();
    info.TimerContinue();
    heartsCount = restored.Hearts();
    wrongCount = restored.WrongCount();
    // Must be read before ReadLayout takes loaded by move. The next save then names the file that
    // was really loaded.
    Path = loaded->path;
    ShowHeader();
    ShowTimeText();
    if (CommitBtn) CommitBtn->Object()->SetActive(false);
    AddCount = type.addCount;
    SubCount = type.plusCount;
    MulCount = type.multiplyCount;
    DivCount = type.divideCount;
    // Counted before restored is moved into play_, since a moved-from model has no dependable
    // content.
    BlandCount = static_cast<int>(restored.Blanks().size());
    // Restored tiles keep their saved places: the grid must not arrange them.
    if (DigAreGridLayout) DigAreGridLayout->SetEnabled(false);

    // Comes before the model is handed over and before the loop over Diamonds, because the steps
    // below work on the cells of this layout and assign through play_.
    ReadLayout(std::move(*loaded), true);
    *play_ = std::move(restored);
    std::map<boardmodel::GridPos, Diamond*> index;
    for (Diamond* cell : Diamonds) index[cell->TableVector] = cell;
    ShowDiamondShader(index);
    SetCropSize();
    SetPlayAreDiamond(g);
    DeduForData(g);
    engine::LogInfo("Board: recipe " + std::to_string(type.id) + " continues at " +
                    info.TimeDisplay());
    return true;
}

void DeskMgr::SetPlayAreDiamond(const Save::GameData& /*gameData*/) {
    // The record has been checked against the board: what every cell shows
    // is the model's. Operators and "=" were written by the layout.
    if (!play_) return;
    for (Diamond* cell : Diamonds) {
        // An open blank is emptied even when a tile lies in it: the tile is a separate Diamond
        // with its own number, laid over the cell by PlaceRestoredTile.
        if (play_->IsOpenBlank(cell->id)) {
            cell->Init("");
        } else if (play_->IsHinted(cell->id)) {
            // A hinted blank has no visible tile, so the cell itself must carry the number.
            cell->Init(std::to_string(play_->CellNumber(cell->id)));
            cell->isAlreayHint = true;
        }
    }
    ChangeDivType(ThemeMgr::Instance().DivTypeTogglesIdx);
}

void DeskMgr::DeduForData(const Save::GameData& /*gameData*/) {
    if (!play_) return;
    GeneratePlayAreLayoutGroup();
    std::vector<Diamond*> blanks;
    for (int cell : play_->Blanks())
        if (Diamond* d = DiamondById(cell)) blanks.push_back(d);
    // Tile ids follow the order of the blanks: if FirstTile were 40, three blanks would get tiles
    // 40, 41 and 42.
    for (size_t i = 0; i < blanks.size(); ++i) {
        blanks[i]->Object()->SetAsFirstSibling();
        if (!MakePoolTile(play_->FirstTile() + static_cast<int>(i), false)) {
            engine::LogError("Board: the pool could not make the tile of blank " +
                             std::to_string(blanks[i]->id) + "; the board is left unplayable");
            IsCreate = false;
            IsPlaying = false;
            return;
        }
    }
    InteractionMgr& input = InteractionMgr::Instance();
    for (Diamond* blank : blanks) {
        reback.push_back(blank);
        // Notes where the blank stands in each equation, counted from 0: in 3 + _ = 8 it is entry
        // 2.
        for (equalitys::Equality* eq : blank->belong) {
            auto at = std::find(eq->diamonds.begin(), eq->diamonds.end(), blank);
            eq->WaitForAddDiamonds.emplace(blank, static_cast<int>(at - eq->diamonds.begin()));
        }
        if (play_->IsOpenBlank(blank->id)) input.SetDiamondClickEvent(blank);
    }
    for (Diamond* tile : DigitalAreList) input.SetDiamondEvent(tile);
    SyncFromModel();
    for (Diamond* tile : DigitalAreList) PlaceRestoredTile(tile);
    PaintAll();
    input.CloseDistance = ConvertPixelToWorld(PoolCellWidth(), PlayAreDiamondSize);
    Sort();
    // This does not win the board. In Endless, CheckWin only sets the commit button, so a board
    // saved with an empty pool comes back with the button showing.
    if (GameMode == GameMode::EndLess) CheckWin();
    IsCreate = false;
    // Stops the wait of an earlier restore so that two do not run side by side.
    if (restoreRoutine_) engine::StopRoutine(restoreRoutine_);
    restoreRoutine_ = engine::StartRoutine(this, RestoreSequence());
}

// Puts one tile where the model says it is: spent and hidden, in a cell, or at home in the pool.
// It reads play_ alone, never the tile's present place.
void DeskMgr::PlaceRestoredTile(Diamond* tile) {
    engine::SceneObject* obj = tile->Object();
    const int at = play_->TileCell(tile->id);
    if (at == boardmodel::kHidden) {
        // A hinted blank shows the number itself; its tile is spent.
        if (PlayAre) obj->SetParent(PlayAre, false);
        obj->SetActive(false);
        return;
    }
    if (Diamond* cell = at >= 0 ? DiamondById(at) : nullptr) {
        // The parent changes before the position is copied from the cell, because a local position
        // only has meaning under its own parent.
        if (PlayAre && obj->Parent() != PlayAre) obj->SetParent(PlayAre, false);
        obj->rect().SetSizeDelta({PlayAreDiamondSize, PlayAreDiamondSize});
        ChangeFrameToPlayAre(tile);
        tile->SetDoneShader(PlayAreDiamondSize, 12);
        if (tile->Shader) tile->Shader->Object()->SetActive(false);
        obj->SetAsLastSibling();
        obj->rect().SetLocalPosition(cell->Object()->rect().localPosition());
        return;
    }
    // Any other value, or a cell id with no Diamond, sends the tile to its home. The position
    // comes from the model because the grid layout was switched off.
    const float side = PoolCellWidth();
    obj->rect().SetSizeDelta({side, side});
    ChangeFrameToDigAre(tile);
    tile->SetDoneShader(side, 10);
    if (tile->Shader) tile->Shader->Object()->SetActive(true);
    const Diamonds::PoolPos home = play_->HomeOf(tile->id);
    obj->rect().SetLocalPosition({home.x, home.y, 0});
}

engine::Routine DeskMgr::RestoreSequence() {
    co_await engine::WaitUntil([] {
        // The panel is looked up on every check, so one that closes during the wait ends it
        // instead of leaving a stale pointer. A panel without a canvas group ends it too.
        BasePanel* panel = UIManager::Exists() ? UIManager::Instance().GetPanel("GameUI") : nullptr;
        engine::CanvasGroup* group = panel ? panel->cG.Get() : nullptr;
        return !group || group->alpha() >= 0.2f;
    });
    if (AdCtrl* ads = AdCtrl::TryGet()) ads->SetBanner(true);
}
