#pragma once
// The in-game screen "GameUI", on which every board is played. Its template
// also carries the board manager (DeskMgr), which lives and dies with it;
// whether "GameUI" is open is the game's test for a board being played.
//
// The screen owns what lies around the board: the play buttons, the coin
// counter and coin button, the pause overlay, the guide board's buttons, the
// developer controls (shown only when "Developer.json" asks for them), and
// the split of the table between the board and the tile tray. It repaints
// its themed parts and the board's cells on every theme change.
//
// Buttons that change the board do nothing while the board takes no input
// (a board being built, checked, won or lost), and the back key does nothing
// then, nor during a drag or a coin flight. Pressing hint, undo, sort or
// commit while paused first ends the pause, so a board is never changed with
// its numbers hidden.

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/framework/BasePanel.h"

namespace engine {
class Image;
class InputField;
class Text;
}  // namespace engine
class DeskMgr;

class GameUI : public BasePanel {
public:
    // What a hint costs in coins when no hint is held, and what the coin
    // button's rewarded advertisement gives.
    static constexpr int kHintPrice = 100;
    static constexpr int kCoinReward = 100;
    // The tray's share of the table at 9:16 and taller.
    static constexpr float kPointBenchmark = 0.33f;

    // ---- Template references ----
    // Developer read-outs: the Relax or Master level index, the level-table
    // flag, and mode, difficulty and level.
    engine::Weak<engine::Text> Test, SAChange, DebugText;
    // The coin counter, written on show and on every change of the coins.
    engine::Weak<engine::Text> CoinCount;
    // Where flying coins land, and the developer area "Debug" toggles.
    engine::Weak<engine::SceneObject> CoinBase, DebugAre;
    // The theme button (the popup opens under it) and the coin button
    // (flying coins start from it).
    engine::Weak<engine::SceneObject> ThemePopBtn, CoinBtn;
    // The pause overlay (active means paused), its picture, centred on the
    // board at show time, and the pause button's icon.
    engine::Weak<engine::Image> PauseBase, Pause, PauseBtnLogo;
    // The pause button's icon while running and while paused, and their
    // dark-theme versions (empty: the light one in both themes).
    std::string PauseSprite, PauseContinue, PauseSpriteDark, PauseContinueDark;
    // The screen's table area; its bottom offset follows the canvas width.
    engine::Weak<engine::SceneObject> Table;
    // Developer entry of a level number for "ChangeTo".
    engine::Weak<engine::InputField> input;
    // The developer buttons and read-outs, hidden unless the developer switch is on.
    std::vector<engine::Weak<engine::SceneObject>> DeveloperControls;
    // Elements whose vertical position follows the canvas height.
    std::vector<engine::Weak<engine::SceneObject>> AdaptiveObjects;
    // The tray's share of the table at the reference shape, and the share in use.
    float PointBenchmark = kPointBenchmark;
    float Point = kPointBenchmark;

    // ---- The panel ----
    // Builds the screen; shown again while open, it lays out from the
    // template's values again, not from its own earlier result.
    void ShowMe() override;
    // Paints the themed parts for the player's theme, then the board.
    void UpdateTheme(bool v) override;
    // Clears the board and fades out, then the panel goes.
    void HideMe() override;
    // Removes the panel at once, without clearing the board or fading.
    void NoTweenHideMe();
    void OnBtnClick(const std::string& btnName) override;
    // The back key: as the back button, without its sound and event, while
    // the board takes input.
    void OnEscape() override;

    // ---- Pause ----
    // Ends the pause: overlay hidden, numbers shown, the timer counts again.
    void TimeContinue();
    // Pauses: overlay shown, the numbers on the board hidden, the timer stopped.
    void SetTimeContinue();
    bool IsPaused() const;

    // ---- Layout ----
    // The guide board's layout: board and tray half and half.
    void UpdateNoviceView();
    // The screen changed size: the board manager lays out again.
    void ScreenSizeUpdate(engine::Vec2 size);
    // Recomputes the board and tray split now and once more a frame later.
    void UpdateRegionalOperations();
    // Shows the Endless rules over the board after 0.2 s (the first Endless run).
    void ShowEndLessRulePanel();

    // ---- Palette ----
    // Hands the board manager the palette of the player's theme and cell
    // shape; a stored shape outside the palette is logged and clamped.
    void UpdateDeskInspectValues();
    // Repaints the cells and tiles on the board from their colour states.
    void SwapSprite();

    // ---- Coins ----
    // The coin button's reward while the screen is open: the coins are
    // credited at once and fly to the counter with the play buttons off.
    void CointBtnClick();
    // The last flying coin landed: the play buttons work again.
    void CoinFlightLanded();
    // Coins are flying to the counter.
    bool CoinsFlying() const { return coinsFlying_; }

    // Whether the developer controls are shown and work.
    bool DeveloperControlsOn() const { return developerOn_; }

    // Template fields: the references above by name, the four pause icons,
    // "PointBenchmark", the lists "DeveloperControls" and
    // "AdaptiveObjects".
    void ReadFields(const engine::TemplateFields& f) override;

protected:
    void OnCreate() override;

private:
    // The back button and the back key: save the board, show the home
    // screen's tab, close.
    void LeaveBoard(bool pressed);
    void ShowHomeTab(bool daily);
    // The hint button: spend a hint or 100 coins, or ask for a video.
    void HintPressed(DeskMgr& desk);
    // The coin button: a rewarded video worth kCoinReward coins.
    void CoinPressed();
    // The developer buttons; false when the name is none of them.
    bool DeveloperButton(const std::string& btnName, DeskMgr& desk);
    // Jumps the Relax or Master board to level index `index` (from 0).
    void JumpToLevel(DeskMgr& desk, int index);
    // Shows the pause button's icon for the pause state and the theme.
    void ShowPauseIcon();
    // Ends a pause before a press changes the board.
    void ContinueIfPaused();
    // Shows or hides the numbers of the board's cells and of the tiles placed on it.
    void ShowBoardNumbers(DeskMgr& desk, bool on);
    // Lays out the table (steps that follow the canvas), then the split.
    void LayOut();
    void ApplySplit(float boardBottom, float trayTop);
    void Listen();
    void Unlisten();

    struct AdaptiveY {
        engine::Weak<engine::SceneObject> object;
        float y = 0;
    };
    // The template's values, kept from creation so a second show scales them once.
    std::vector<AdaptiveY> adaptiveFrom_;
    float tableBottomFrom_ = 0;
    bool coinsFlying_ = false;
    bool developerOn_ = false;
    // The last show's numbers hidden by the pause, shown again on resume.
    bool numbersHidden_ = false;
};
