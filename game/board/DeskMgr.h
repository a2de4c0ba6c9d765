#pragma once
// The board manager of the in-game screen: it lives in the screen's template
// "UI/GameUI" and exists exactly while that screen does. It builds a board
// from a level recipe (cells and equations at once, then the pool over a few
// frames), lays out the pool for the screen's shape, keeps the header and
// the buttons in step with the board, runs the guide board, and clears the
// board for the next one.
//
// The rules are the play model's (boardmodel::PlayState): the manager builds
// the model from the layout file, feeds it the player's moves and shows its
// state. Its lists (`WaitForAddList`, `UndoStack`, `DigAreDiamondStartPos`,
// the equations' open blanks) are views of the model, brought up to date
// after every change by SyncFromModel().
//
// A build that cannot happen (no layout file, a damaged one, a recipe that
// names nothing safe) fails as a whole: one log line, the previous board
// left as it was, no timer, no "game_start"; GeneTable answers false and the
// caller falls back.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"
#include "engine/core/RandomSeed.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/WallClock.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Sequence.h"
#include "game/base/Signal.h"
#include "game/base/SingletonMono.h"
#include "game/board/BoardLinks.h"
#include "game/board/BoardPalette.h"
#include "game/board/Diamond.h"
#include "game/board/Equality.h"
#include "game/board/model/BoardGeometry.h"
#include "game/board/model/DataList.h"
#include "game/board/model/Equalitys.h"
#include "game/board/model/PlayState.h"
#include "game/board/model/PoolGrid.h"
#include "game/data/DataMgr.h"
#include "game/data/model/ZTType.h"

namespace engine {
class Selectable;
class CanvasGroup;
class GridLayoutGroup;
class Image;
class ParticleSystem;
class Text;
}  // namespace engine
class LocalizerText;
class AppendLocalizerText;

class DeskMgr : public SingletonMono<DeskMgr> {
public:
    // ---- Screen references (set by the template, never at run time) ----
    engine::SceneObject* Table = nullptr;
    // The board area: board cells and placed tiles are its children.
    engine::SceneObject* PlayAre = nullptr;
    // The pool area: pool tiles are its children.
    engine::SceneObject* DigAre = nullptr;
    engine::GridLayoutGroup* DigAreGridLayout = nullptr;
    engine::SceneObject* DragParent = nullptr;
    // Input-blocking cover over the board.
    engine::SceneObject* Mask = nullptr;
    // The frame around the used part of the board.
    engine::SceneObject* Crop = nullptr;
    // The header block of each way of play; one shows per board.
    engine::SceneObject* DailyAre = nullptr;
    engine::SceneObject* EndLessAre = nullptr;
    engine::SceneObject* ModeSelectAre = nullptr;
    engine::SceneObject* NoviceAre = nullptr;
    // The guide text block and the second guide view.
    engine::SceneObject* NoviceHintAre = nullptr;
    engine::SceneObject* NoviceSecondLevel = nullptr;
    engine::SceneObject* Hearts = nullptr;
    std::vector<engine::Image*> DoubleHearts;
    engine::Selectable* UndoBtn = nullptr;
    engine::Selectable* HintBtn = nullptr;
    engine::Selectable* ReplayBtn = nullptr;
    engine::Selectable* SortBtn = nullptr;
    engine::Selectable* PauseTimeBtn = nullptr;
    engine::Selectable* SettingBtn = nullptr;
    engine::Selectable* ThemeBtn = nullptr;
    engine::Selectable* ExitBtn = nullptr;
    engine::Selectable* CoinBtn = nullptr;
    engine::Selectable* CommitBtn = nullptr;
    engine::CanvasGroup* CommitCanvas = nullptr;
    // The guide text ("Novice1-1" ... "Novice1-3").
    LocalizerText* localizerText = nullptr;
    // Header labels: wrong count, daily date, difficulty name, level number.
    LocalizerText* PlayAreLt = nullptr;
    AppendLocalizerText* DailyDataLt = nullptr;
    LocalizerText* ModeSelectLt = nullptr;
    LocalizerText* LevelLt = nullptr;
    engine::Text* TimeText = nullptr;
    engine::Text* Stage = nullptr;
    engine::Text* Score = nullptr;
    engine::Text* HintCount = nullptr;
    engine::Text* SpecialLevel = nullptr;
    // The guide board's pointer hand.
    engine::Image* Leg = nullptr;
    // The hint button's badge: advertisement sign, count base, coin-price sign.
    engine::Image* Ad = nullptr;
    engine::Image* CountBase = nullptr;
    engine::Image* CoinHint = nullptr;
    // The coin counter's base; its parent is the coin counter block.
    engine::Image* CoinBase = nullptr;
    engine::ParticleSystem* particleSystem = nullptr;
    // Coin pieces flown per reward.
    int CoinCount = 8;
    // Downward shift of the whole board grid, in canvas units.
    float DownCount = 0;
    // How far the guide's text box reaches down over the board area, in
    // canvas units (0 on other boards): a guide board is laid out below it.
    float GuideCover() const;
    // The downward shift the open board was laid out with: DownCount, and on a
    // guide board half the guide's cover.
    float BoardShift() const { return DownCount + guideCover_ / 2; }

    // ---- The board ----
    ZTType type;
    equalitys::GameMode GameMode = equalitys::GameMode::Relax;
    equalitys::Mode mode = equalitys::Mode::Simple;
    // Resource path of the current layout file; empty before the first board.
    std::string Path;
    // A board is in play: input is taken.
    bool IsPlaying = false;
    // A build is under way: from its start until the pool is laid out.
    bool IsCreate = false;
    bool IsSpecial = false;
    bool AlreadWin = false;
    // The in-game screen has finished showing.
    bool IsLoaded = false;
    // The equations, in level-file order.
    std::vector<std::unique_ptr<equalitys::Equality>> TableEquality;
    // Board cells in creation order (Diamonds[i]->id == i).
    std::vector<Diamond*> Diamonds;
    // Pool tiles in creation order.
    std::vector<Diamond*> DigitalAreList;
    // The blanks, in cell order.
    std::vector<Diamond*> reback;
    // Each open blank -> the tile in it, or null while it is empty.
    std::map<Diamond*, Diamond*> WaitForAddList;
    // Each tile with its home in the pool, in display order (pool tiles by number first).
    std::vector<std::pair<Diamond*, engine::Vec2>> DigAreDiamondStartPos;
    // Placed tiles, oldest first.
    std::vector<Diamond*> UndoStack;
    // Side of a board cell and the overlap of neighbouring cells, in canvas units.
    float PlayAreDiamondSize = 0;
    float Gap = 0;
    // Grid centre (row, column) and the (columns, rows) the level's positions span.
    boardmodel::GridPos Centor;
    engine::Vec2 TableSize;
    // The usable size of the board area.
    engine::Vec2 Size;
    int BlandCount = 0;
    int AddCount = 0, SubCount = 0, MulCount = 0, DivCount = 0;
    // Where a new pool tile waits before the pool grid places it.
    engine::Vec2 StartPos{0, 2000};
    std::vector<equalitys::Ope> HighOpes{equalitys::Ope::multiply, equalitys::Ope::divided};
    // The next cell or tile id.
    int id = 0;

    // ---- Starting and building a board ----
    // Starts a new board of `Type` for the way of play: builds it, then sends
    // "game_start" and plays the shuffle (a guide board runs its guide
    // instead). False, with nothing started, when the board cannot be built.
    bool GeneTable(const ZTType& Type, equalitys::GameMode gameMode, bool Special);
    // Builds the board of the recipe's layout file, then calls `CallBack`.
    // False (logged once) when the layout file is missing, damaged or has no
    // equation; the board on screen is then left as it was.
    bool GenerateTable(const ZTType& recipe, std::function<void()> CallBack = {});
    // Builds from an already read layout file, without header, shadows and
    // frame size, then starts the pool build; no flow uses it.
    bool LoadForJson(const Diamonds::DataList& dataList);
    // Makes the scene equation of the model's equation `eq`, with the cells it introduces.
    equalitys::Equality* GenerateEquality(int eq);
    // Makes one board cell at the pixel position `Pos` and hands it to `callback`.
    void GenerateSingleDiamond(engine::Vec2 Pos, const std::function<void(Diamond*)>& callback);
    // Makes one pool tile and hands it to `callback`.
    void GenerateSingleDiamond(const std::function<void(Diamond*)>& callback);
    // Makes the pool tile `tileId` of the play state: its number, the
    // player's tag, its click area widened by `Diamond::ClickAreOutSize`. A
    // new board's tile starts unseen (scale 0) with its shadow on, for the
    // grid to place. False when it could not be made.
    bool MakePoolTile(int tileId, bool newBoard);
    // The side of a board cell for (columns, rows).
    float GetPlayAreDiamondSize(engine::Vec2 size) const;
    // The board area's size less 40 units each way (the property also stores it in Size).
    engine::Vec2 PlayAreSize();
    engine::Vec2 GetPlayAreSize() const;
    // The world length of the drag snap: the mean of half of each length in
    // world units (canvas units through the canvas scale and the camera).
    float ConvertPixelToWorld(float FirstDistince, float SecondDistince) const;
    // The sign of an operator; a division sign also raises its cell's text.
    std::string GetOpeString(equalitys::Ope ope, Diamond* cell) const;
    // Shows the shadow of every cell with no cell directly below it.
    void ShowDiamondShader(const std::map<boardmodel::GridPos, Diamond*>& DiamondsIndex);
    // Sizes the board frame `Crop` and centres it on the cells.
    void SetCropSize();
    // Empties the board: cells and tiles back to the pool, every list
    // emptied, the input state reset and every tween of the board killed.
    void ClearTable();

    // ---- The pool ----
    // Finds the blanks, lays out the pool grid and starts the pool build.
    void TestDedu();
    // The pool build over frames for `result`, the blanks.
    void GenerateResultDiamondPos(std::vector<Diamond*> result);
    // Packs the pool: tiles in the pool by number into the first homes
    // (each moving there in 0.3 s), tiles on the board keep theirs; sends
    // the half-way event once per recipe.
    void Sort();
    // Lays out the pool grid for the blanks and the screen's shape.
    void GeneratePlayAreLayoutGroup();
    // The screen changed size: the pool is laid out again (after the build
    // when one is under way) and every tile's home follows the new grid.
    void ScreenSizeUpdate(engine::Vec2 v);
    // Gives the pool a floor of 280 units on squat screens with many blanks.
    void UpdateRegionalOperations();
    // The pool grid's last layout.
    const boardmodel::PoolGridLayout& PoolLayout() const { return poolLayout_; }
    // The side of a pool tile (the pool grid's cell).
    float DigAreDiamondSize() const { return PoolCellWidth(); }
    // Splits the table between board and pool for the screen's width over
    // height (0.33 of it for the pool at 9:16), lays out the pool and sizes its tiles.
    void UpdateAdapative();
    // Splits the table between board and pool by the canvas height's band.
    void UpdateAdaptation();

    // ---- Header and buttons ----
    // Makes the nine in-game buttons interactable or not.
    void setAllButton(bool v);
    // Shows or hides the play buttons (and the coin button).
    void SetAllBtnActive(bool v);
    // Shows every division sign of the open board in style `i` (an unknown style shows none).
    void ChangeDivType(int i);
    // Sets a label to the difficulty's name.
    void SetModeName(LocalizerText* label) const;
    // Shows the hint button's face the player record decides for the hints and coins held.
    void ShowHintButton(const HintButtonLook& look);
    // Shows the time text when the timer switch is on and the board is not Endless.
    void ShowTimeText();
    // Writes the Endless score.
    void ShowScore(int value);
    // Shows every cell's and tile's number in the size and face of the large-numbers switch.
    void SetNumberSize();
    // The special-level title, then the board.
    void SpecialGenerateTable(const ZTType& recipe);

    // ---- Checking ----
    // The board is solved (Endless: every tile is on the board, which also
    // makes the commit button interactable).
    bool CheckWin();
    // Wrong placements of a daily board; three lose it.
    int WrongCount() const { return wrongCount; }
    // Stores and shows the count; on a daily board the third opens the loss dialog.
    void WrongCount(int value);
    // Endless hearts.
    int HeartsCount() const { return heartsCount; }
    // Stores the hearts and shows them with the three heart images.
    void HeartsCount(int value);
    // The board is won: input and buttons stop, the timer stops, and the
    // win sequence takes over.
    void GameWin(Diamond* tile);
    // The board timer's seconds and text, and whether the board is won.
    float Timer() const;
    std::string TimeDisplay() const;
    bool IfWin() const { return AlreadWin; }

    // ---- Hints, undo and replay (DeskMgrHints.cpp) ----
    // The blank a hint fills and the tile that brings its number there.
    engine::Weak<Diamond> HintFrom;
    engine::Weak<Diamond> HintTo;
    // Easing of the tiles' growth when a replay puts them back in the pool.
    engine::Easing ScaleCurve = engine::Ease::OutBack;
    // A replay has begun: the in-game screen leaves its pause.
    Signal<> RePlayStarted;
    // Pays (a held hint, else 100 coins) and gives one hint: the selected
    // blank, the blank of a selected wrong tile, else the first wrong tile's
    // blank or the first empty blank gets its number for good. Nothing, and
    // nothing paid, with neither a hint nor 100 coins; a hint that finds
    // nothing to fill is given back.
    void Hint();
    // The payment: one held hint when there is one, else 100 coins.
    void PlusHintCountOrCoins();
    // The hint without a usable selection.
    void NormalHint();
    // Recolours around a hinted blank: the ripple of each equation it made
    // right, the colours of the tiles in its equations.
    void checkHintResult(Diamond* hintFrom);
    // Takes back the selected placed tile, else the last placed one; nothing
    // (and no sound) with no tile placed.
    void Undo();
    // The same board from its start: every tile in the pool, hinted blanks
    // open again, counts and timer from zero (the hints spent stay spent).
    // Running tile moves end at once, without their completions.
    void RePlay(bool Clear);
    // After a failed Endless commit: the tiles stay, the colours go neutral,
    // and the board takes moves again.
    void EndlessReplay();
    // Gives the pairs' positions to the pairs in a random order, each keeping its tile.
    static void ShufflePairValues(std::vector<std::pair<Diamond*, engine::Vec2>>& pairs);
    // A Fisher-Yates shuffle with a new random generator.
    template <typename T>
    static void Shuffle(std::vector<T>& list) {
        std::mt19937 random{engine::RandomSeed()};
        for (size_t n = list.size(); n >= 2; --n) {
            std::uniform_int_distribution<size_t> pick(0, n - 1);
            std::swap(list[pick(random)], list[n - 1]);
        }
    }

    // ---- The guide board ----
    // The guide sequence of guide recipe `id`.
    void NoviceReplenishment(int id);
    // Sends the guide-skip event for the step on screen.
    void SendGuideSkip();

    // ---- The model behind the board ----
    // The play state of the board, null when there is none.
    const boardmodel::PlayState* Play() const { return play_ ? &*play_ : nullptr; }
    boardmodel::PlayState* Play() { return play_ ? &*play_ : nullptr; }
    // The cell or tile with that id; null when there is none.
    Diamond* DiamondById(int id) const;
    // Brings the lists, the colours and the counts up to date with the model.
    void SyncFromModel();
    // Paints every cell and tile of equation `eq` from the model's colour states.
    void PaintEquation(const equalitys::Equality& eq);
    // Paints every cell and tile from the model's colour states.
    void PaintAll();
    // The screen geometry of the board.
    const boardmodel::BoardGeometry& Geometry() const { return geometry_; }

    // ---- Look ----
    // The colours in use (the current theme and cell shape).
    const BoardColors& Colors() const { return colors_; }
    // The cell shape in use, and its pictures.
    int Shape() const { return shape_; }
    const BoardPictures& Pictures() const { return BoardPalette::Shipped().Pictures(shape_); }
    // Takes the palette for the player's theme and cell shape and repaints the board.
    void UpdatePalette();
    // Takes these colours for this shape and repaints every cell and tile from its state.
    void SetPalette(const BoardColors& colors, int shape);
    // A cell was painted Wrong: on an Endless board outside a build the
    // Wrong sound plays, once a frame however many cells turn.
    void OnWrongPainted();

    // ==== The end of a board, and its save (DeskMgrWin.cpp, DeskMgrSave.cpp) ====
    // The fade of the Endless commit button's group in progress.
    engine::Tween CommitCanvasTween;
    // Starts the Endless commit check (CheckALl); `done` runs at its end. A
    // request while no board is in play, or during a check, does nothing.
    void CheckAllIE(std::function<void()> done = {});
    // The Endless abandon: the result screen for the given-up run, with the
    // board's picture; no coins, no statistics.
    void CutWin();
    // Shows the commit button (fading in from nothing) when every open blank
    // of the Endless board holds a tile; else fades it out and hides it.
    void CheckCommitBtnActive();
    // Fades the commit button's group to `EndValue` in `Time` s, killing a
    // fade in progress without its completion; `CompleteEvent` at the end.
    void SetCommitBtnCanvasTween(float EndValue, float Time,
                                 std::function<void()> CompleteEvent = {});
    // Credits `Count` coins to the player record at once, the coin counter
    // showing the old amount until the coins land; the coins held before,
    // where the count-up on screen starts.
    int AddCoin(int Count);
    // Two particles from the coin counter's burst (each coin's arrival).
    void EmitFive();
    // Opens the interstitial pacing once the player has won three boards.
    static void SetTimeOpen();
    // Reports the wins of every way of play to the attribution milestones,
    // when a win has raised them above `totalBeforeWin`.
    static void SentAdjustEvent(int totalBeforeWin);
    // The win sweep from `tile`: every cell's colour turns to the sweep's and
    // back, spreading outwards from the tile over 0.4 s.
    engine::Sequence BrushTable(Diamond* tile);
    // A cell's or tile's frame: the pool's thin one, or the board's coarse one.
    static void ChangeFrameToDigAre(Diamond* diamond);
    static void ChangeFrameToPlayAre(Diamond* diamond);
    // The screen rectangle (pixels, y up) a UI rectangle covers, by its corners.
    static engine::Rect RectTransformToScreenSpace(const engine::SceneObject* rect);
    // The picture of the board's frame as a registered sprite; its name.
    std::string CaptureBoard();
    // The win sequence or the commit check is running.
    bool WinRunning() const;
    bool CommitRunning() const;

    // Saves the board in play into its way of play's record: Relax, Master
    // and Endless in the player record, a daily board in its own day's
    // calendar record. Guide and mode-select boards, and a board still being
    // built, save nothing.
    void SaveData();
    // The record a save would write now (null for a won board that keeps
    // none, and for boards that are never saved).
    std::shared_ptr<Save::GameData> SaveRecord() const;
    // Rebuilds a saved board exactly as it was left; the record's own way of
    // play decides (`gameMode` is not used). A record that does not fit its
    // layout file is logged and dropped (its place emptied and written) and
    // nothing on screen changes: false, and the caller starts a new board of
    // the same way of play. A won Endless stage's record is refused the same
    // way but kept, for the next stage.
    bool GenerateTable(const Save::GameData& gameData, equalitys::GameMode gameMode);
    // Writes the restored contents into the cells: numbers, hinted blanks, open blanks empty.
    void SetPlayAreDiamond(const Save::GameData& gameData);
    // The restore's pool: every tile at its saved place and size, the lists,
    // bindings and colours; the banner once the screen has faded in.
    void DeduForData(const Save::GameData& gameData);
    // The calendar day of the daily board in play (its record's place).
    const engine::LocalDateTime& BoardDay() const { return boardDay_; }

    void ReadFields(const engine::TemplateFields& f) override;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    struct LoadedLayout {
        std::string path;
        Diamonds::DataList layout;
        boardmodel::BoardGrid board;
    };
    // The layout file of a recipe for the way of play, read and built by the
    // model; nothing (logged) when it cannot be.
    std::optional<LoadedLayout> LoadLayout(const ZTType& recipe,
                                           equalitys::GameMode gameMode) const;
    // Builds the board of a loaded layout file for `recipe`, then calls `done`.
    void BuildFrom(LoadedLayout loaded, const ZTType& recipe, std::function<void()> done);
    // A cell or tile from the object pool under `parent`, with the next id,
    // its frame, colour state and number colour; null (logged) when the pool has none.
    Diamond* TakeDiamond(engine::SceneObject* parent, Diamond::FrameKind frame,
                         boardmodel::ColorState state, int numberColor);
    // Creates the cells and equations of a loaded layout (the file reading shared with restore).
    void ReadLayout(LoadedLayout loaded, bool regional);
    void ShowHeader();
    void ResetHeader();
    void SetHeaderBlock(engine::SceneObject* block);
    // Per-frame: the time text while a board is in play.
    void RefreshTimeText();
    engine::Routine PoolSequence(std::vector<Diamond*> blanks);
    engine::Routine RelayoutSequence();
    engine::Routine GuideSequence(int guideId);
    engine::Routine SpecialSequence(ZTType recipe);
    // Every tile's home from the pool grid's slots, in display order, then a sort.
    void RecomputeHomes();
    // The canvas size the board is laid out on.
    engine::Vec2 CanvasSize() const;
    void ShowHearts(int value);
    void ShowNumberSize(Diamond* d) const;
    float PoolCellWidth() const;
    void StopBoardRoutines();
    void ForEachPiece(const std::function<void(Diamond*)>& fn) const;

    // ---- The end of a board, and its save ----
    engine::Routine WinSequence(engine::Weak<Diamond> tile, bool newRecord);
    engine::Routine CommitSequence(boardmodel::CommitReport report, std::function<void()> done);
    engine::Routine AbandonSequence();
    engine::Routine RestoreSequence();
    // The records of a win, written at once: coins, statistics, calendar,
    // recipe queue, analytics. The new-best-time flag.
    bool RecordWin();
    // Shows "GameWinPanel" and hands it the result.
    void ShowResult(BoardResult result);
    // Empties the saved record of a way of play and writes it (a misfit record).
    void DropRecord(equalitys::GameMode gameMode, const std::string& why);
    // Puts a restored tile where the model has it, at its final size.
    void PlaceRestoredTile(Diamond* tile);
    engine::RoutineHandle winRoutine_, commitRoutine_, cutRoutine_, restoreRoutine_;
    engine::LocalDateTime boardDay_;

    std::optional<boardmodel::PlayState> play_;
    boardmodel::BoardGeometry geometry_;
    boardmodel::PoolGridLayout poolLayout_;
    BoardColors colors_;
    int shape_ = 0;
    // The part of the board area's height a guide board leaves to the guide's text box.
    float guideCover_ = 0;
    int wrongCount = 0;
    int heartsCount = 3;
    long wrongSoundFrame_ = -1;
    bool relayoutWaiting_ = false;
    std::string shownTime_;
    engine::RoutineHandle poolRoutine_, relayoutRoutine_, guideRoutine_, specialRoutine_;
    // Places a planned hint's tile on its blank; `normal` for the hint
    // without a usable selection.
    void PlaceHint(const boardmodel::HintPlan& plan, bool normal);
    // A hint's tile has arrived on its blank: the number becomes the blank's own.
    void HintArrived(Diamond* cell, Diamond* tile);
    // The hints' choices among equal tiles.
    boardmodel::LevelRandom hintRandom_{engine::RandomSeed()};
};
