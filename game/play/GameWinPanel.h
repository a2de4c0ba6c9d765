#pragma once
// The result screen "GameWinPanel": it follows a won board (and an abandoned
// Endless run) on the bottom layer, above the in-game screen. It names the
// result, shows the picture of the finished board shrinking from its place on
// the board to its own, the difficulty and time (or the Endless stage and
// score), the coins, the time left until midnight and the progress of the
// day's three tasks, with their gift of three hints once all three are met.
// Its two buttons go home or on to the next board of the same way of play.
//
// The board's win shows it by name and hands it the result through the
// board's links (BoardLinks::ResultShown: the board picture, the abandon
// flag, then the record flag), and setting `NewRecord` builds the whole
// screen, once. A caller of its own may do the same directly:
//
//   UIManager::Instance().ShowPanel<GameWinPanel>(GameWinPanel::kName,
//   UIManager::UIM_layer::Bottom,
//       [&](GameWinPanel* p) {
//           if (!p) return;
//           p->PlayAreCut = captureSpriteName;   // engine::CaptureToSprite of DeskMgr.Crop
//           p->isEndlessAbandon = abandoned;
//           p->NewRecord(newBestTime);
//       });
//
// The back key is refused (the template sets `withoutEscBtn`): a finished
// board must be left through one of the buttons.

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/RoutineRunner.h"
#include "engine/core/WallClock.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/model/Equalitys.h"
#include "game/daily/DailyTaskMgr.h"
#include "game/framework/BasePanel.h"
#include "game/services/FirebaseUtils.h"

class DeskMgr;
class LocalizerText;

class GameWinPanel : public BasePanel {
public:
    // The panel's name, its template under UI/ and its class.
    static constexpr const char* kName = "GameWinPanel";
    // The file SaveTextureAsPNG writes, in the folder "Pictures" of the data folder.
    static constexpr const char* kPictureFile = "GameWinPanel.png";
    // The pause before a task row counts up, in seconds.
    static constexpr float kTaskDelay = 1.5f;
    // The hints of the day's gift.
    static constexpr int kGiftHints = 3;
    // How long the gift's area stays when no reward panel opens over it, in seconds.
    static constexpr float kGiftShowSeconds = 1.5f;

    // ---- Template-set parts ----
    // The board picture, its backing and frame, and the screen's background.
    engine::Weak<engine::Image> Table, TableBase, Frame, Bg;
    // The board size, in canvas units, that the frame's start scale is measured against.
    int TalbeSize = 594;
    // Title, new-record banner text, next-button caption, the two caption
    // keys, and the difficulty name (on the first value's text).
    engine::Weak<LocalizerText> Title, TopText, NextOrContinue, FirstKey, SecondKey, mode;
    // Endless stage (or the difficulty name), time or score, coins, time to midnight.
    engine::Weak<engine::Text> FirstValue, SecondValue, CoinCount, TimeText;
    engine::Weak<engine::Button> HomeBtn, NewOrContinueBtn;
    engine::Weak<engine::CanvasGroup> NewOrContinueBtnCg;
    // The new-record banner and its canvas group.
    engine::Weak<engine::Image> Banner;
    engine::Weak<engine::CanvasGroup> BannerCg;
    // The glow behind the board, hidden when the screen hides.
    engine::Weak<engine::Image> Light;
    // Where the win celebration plays.
    engine::Weak<engine::SceneObject> gameWinParticle;
    // Rectangles whose vertical position follows the canvas height (y / 1920);
    // on a canvas shorter or narrower than the reference they also shrink.
    std::vector<engine::Weak<engine::SceneObject>> AdaptiveObjects;

    // ---- The task block and the gift ----
    std::array<engine::Weak<LocalizerText>, 3> Tasks;           // Task1 ... Task3: names
    std::array<engine::Weak<engine::Text>, 3> TaskValues;       // Task1Value ...: "x/y"
    std::array<engine::Weak<engine::Image>, 3> TaskWinlogos;    // TaskWinlogo1 ...: done marks
    std::array<engine::Weak<engine::SceneObject>, 3> TaskRows;  // the rows, hidden when unused
    // The gift box and its lid, the gift animation's area, the reward's
    // picture and count, and the picture of a hint.
    engine::Weak<engine::SceneObject> TrophyBody, TrophyHead, GiftAniRect;
    engine::Weak<engine::Image> Gift;
    engine::Weak<engine::Text> Count;
    std::string Hint = "sprites/Common/Hint";

    // ---- Set by the board's win before the screen is built ----
    // The board picture: the name of a registered sprite (a capture). The
    // panel takes it over and forgets it when it is destroyed.
    std::string PlayAreCut;
    // The Endless run was abandoned: no fireworks, no task progress.
    bool isEndlessAbandon = false;

    // ---- State ----
    // Fireworks play on a win.
    bool IsFireWorkPlay = true;
    // The fireworks wait and the button handling; `Click` is empty (not
    // running) when no press is being handled.
    engine::RoutineHandle FireWork, Click;
    // The opening animation.
    engine::Sequence seq;
    // When the clock text was last written.
    engine::LocalDateTime LastCurrentTime;

    // The board's time is a new best; setting it builds the screen (once).
    bool NewRecord() const { return newRecord_; }
    void NewRecord(bool value);
    // Builds the whole screen; the argument is not used. A second call does nothing.
    void GenerateTable(bool unused);
    // Whether the screen has been built.
    bool Built() const { return built_; }

    // Fades in over 0.3 s after 0.1 s, scales the adaptive rows, listens to the theme.
    void ShowMe() override;
    // Fades everything out in 0.3 s, stops the fireworks, then the panel goes.
    void HideMe() override;
    // Repaints from the player's stored theme; the argument is not used.
    void UpdateTheme(bool v) override;
    // "Home" and "NewOrContinue"; one press at a time.
    void OnBtnClick(const std::string& btnName) override;

    // The opening animation: the board picture moves from its size on the
    // board to its place here; the buttons wake when it ends.
    void GetPage();

    // ---- Layout ----
    // Places the adaptive rectangles for the canvas's size (at show, and
    // again when the window is resized).
    void LayOut();
    // The scale of the adaptive rectangles on a canvas of size `canvas`: 1 on
    // the reference and taller screens, less on a shorter or narrower one, so
    // the rows keep apart as their positions close up.
    static float AdaptiveScale(engine::Vec2 canvas);
    // The board picture's rectangle in its frame, around the frame's centre:
    // a board area of size `crop` keeps its shape, its longer side filling
    // `box` (the picture's template size). A board area without a size gives `box`.
    static engine::Rect PictureRect(engine::Vec2 crop, engine::Vec2 box);

    // ---- Task progress (the day's tasks as they stood, then what this board adds) ----
    // Shows the tasks as they stand.
    void SetTaskShow();
    // Adds what a won board brings: its way of play, difficulty, equations and harmlessness.
    void SetTaskUpdate(equalitys::GameMode gamemode, equalitys::Mode mode, int Count,
                       bool HarmLess);
    // Shows the task names of `keys` on the rows.
    void SetValue(const std::vector<DailyTaskMgr::TaskType>& keys);
    // Progress and target as text, "x/y".
    static std::string Point(const DailyTaskMgr::TaskProgress& pair);
    // Adds `Count` to a task and counts its row up after a pause. `Index`
    // (1 to 3) is the row the caller expects; the row that shows the task wins.
    void AddTaskValue(DailyTaskMgr::TaskType Type, int Count, int Index);
    // Every task of the day is met.
    bool CheckAllTaskWin() const;
    // Starts the count-up of row `idx` (1 to 3) after `Delay` seconds.
    void UpdateTask(float Delay, int idx);
    // Appends the gift animation to `s` (the opening animation).
    void TaskGiftAni(engine::Sequence& s);

    // ---- Members no flow calls ----
    // Scales the board's backing and frame by 1 / the height scale around their centres.
    void SetObjectSize();
    // The screen rectangle (pixels, y up) spanned by the corners of `rect`.
    static engine::Rect GetScreenRect(const engine::SceneObject* rect);
    // Writes the board picture as "Pictures/GameWinPanel.png" in the data
    // folder; the path written, or nothing (logged) when it cannot be.
    std::optional<std::filesystem::path> SaveTextureAsPNG();
    // Forgets the board picture (it is forgotten when the panel goes, too).
    void Destroy();
    void NoTweenHide() {}
    // The calendar's older reward animation (the calendar plays its own now):
    // the box opens at once and the month's reward follows.
    void Ani(engine::Sequence& s);
    // The reward of the calendar month just advanced: 2 or 3 hints for a
    // chest; for the whole month its trophy, or 5 hints when that month's
    // trophy was won before. Granted and saved, then shown by the reward panel.
    void CalendarReward();

    // Whether a board counts as harmless for the daily task: a daily board
    // without a wrong placement, an Endless stage won with all three hearts.
    static bool IsHarmless(const DeskMgr& desk);

    // The way of play this screen was built for.
    equalitys::GameMode WayOfPlay() const { return gameMode_; }
    // The rows' progress as they show it (1 to 3); -1 for an unused row.
    int ShownProgress(int idx) const;
    // The gift is waiting for the opening animation's end.
    bool GiftPending() const { return giftPending_; }

    // Template fields: the parts above by path ("AdaptiveObjects", "Tasks",
    // "TaskValues", "TaskWinlogos", "TaskRows" as lists), "TalbeSize", "Hint".
    void ReadFields(const engine::TemplateFields& f) override;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    // The building steps by way of play.
    void ShowModeValues(DeskMgr* desk);
    // The time-to-midnight text.
    void WriteClock();
    // The opening animation's own end: buttons on, then rating dialog or win interstitial.
    void OnOpeningDone();
    // The gift animation's end: the reward panel, with the hints granted as it opens.
    void OnGiftDone();
    // Appends the gift box's opening to `s`: the box pops up, squashes, and
    // its lid jumps off; `opening` runs as the box appears. False (logged,
    // nothing appended) when the template has no box.
    bool AppendGiftBox(engine::Sequence& s, std::function<void()> opening);
    // Grants the day's gift once: three hints and the day's flag, both saved.
    void GrantGift();
    // Grants the gift and shows it in the gift's area; the next button wakes.
    void ShowGiftReward();
    engine::Routine HideGiftArea(float delay);
    // The next action of the way of play, after its interstitial.
    engine::Routine NextRoutine();
    engine::Routine HomeRoutine();
    engine::Routine FireWorkRoutine();
    engine::Routine TaskRoutine(float delay, int row);
    // Requests an interstitial and waits until it closes (a refused one does not wait).
    engine::Routine WaitInterstitial(FirebaseUtils::AdSpcae where);
    // Removes the in-game screen at once, without its fade.
    static void CloseGameScreen();
    // Leaves for the home screen on `tab`; `arrival` when it was already open.
    void GoHome(equalitys::TableType tab, bool arrivalWhenOpen);
    // A new board in the open in-game screen; false (logged) when it cannot start.
    bool StartNext(equalitys::GameMode gameMode);
    void SetButtons(bool interactable);
    void SetInteractable(const engine::Weak<engine::Button>& b, bool on);

    bool newRecord_ = false;
    bool built_ = false;
    bool giftPending_ = false;
    bool interWaiting_ = false;
    bool watchingReward_ = false;
    equalitys::GameMode gameMode_ = equalitys::GameMode::Relax;
    equalitys::Mode mode_ = equalitys::Mode::Simple;
    engine::Sequence showSeq_;
    // The rows' progress as shown, kept here rather than read back from the text.
    std::array<int, 3> shown_{-1, -1, -1};
    std::array<int, 3> targets_{0, 0, 0};
    // Template values kept from creation: a second show scales from them again.
    std::vector<float> adaptiveY_;
    // The canvas size of the last layout.
    engine::Vec2 laidOutFor_;
    engine::Vec2 tableSize_{594, 594};
    float tableBaseWidth_ = 594;
};
