#pragma once
// The home screen on the bottom layer, shown at start-up and kept for the
// run: the in-game screen opens above it on the same layer and the home
// screen is there again when that closes. Three tabs: Home (the coin and
// hint counters, the daily card with the time left until midnight, the
// daily tasks, and every way to start a game), Daily (the calendar
// "DailyPanel", mounted in the container "DailyArea") and Statistics
// ("StatisticsPanel", mounted in "StatisticsArea"). The starts themselves
// are GameStarts'.
//
// Screens that cannot name this class switch its tab through
// ScreenLinks::HomeTabChange (game/framework/ScreenLinks.h), which the home
// screen connects to when it is made.

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/WallClock.h"
#include "game/board/model/Equalitys.h"
#include "game/framework/BasePanel.h"
#include "game/i18n/model/MySystemLanguage.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class LocalizerText;
class AppendLocalizerText;

class DeskTopUI : public BasePanel {
public:
    // ---- Set in the template ----
    // The three tab areas: Home, Daily (the calendar's container) and Statistics.
    engine::Weak<engine::SceneObject> HomeAre, DailyAre, ThemeAre;
    // The bar of counters at the top, and the area of the play buttons at the
    // bottom; the areas of `AdaptiveObjects` stand between them.
    engine::Weak<engine::SceneObject> TopBar, PlayBtnAre;
    engine::Weak<engine::SceneObject> HomeBtn, ThemeBtn, DailyBtn, ContinueBtn, ThemePopBtn,
        LogoDailyBtn, PlayBtn;
    // Tab labels and icons; each icon has two sprites: 0 not selected, 1 selected.
    engine::Weak<engine::Text> Home, Daily, Statistics;
    engine::Weak<engine::Image> HomeImg, DailyImg, StatisticsImg;
    std::vector<std::string> HomeSprites, DailySprites, StatisticsSprites;
    // The same pictures for the dark theme (the light ones when not given).
    std::vector<std::string> HomeSpritesDark, DailySpritesDark, StatisticsSpritesDark;
    // Tab label colours, light theme and dark theme.
    engine::Color SelectText{0.008f, 0.329f, 0.902f, 1};
    engine::Color UnSelectText{0.541f, 0.576f, 0.651f, 1};
    engine::Color SelectTextDark{0.478f, 0.655f, 1, 1};
    engine::Color UnSelectTextDark{0.408f, 0.443f, 0.525f, 1};
    engine::Weak<engine::Text> DailyTaskTime, Coins;
    // The hints held, beside the coins.
    engine::Weak<engine::Text> Hints;
    engine::Weak<LocalizerText> RelaxLv, ExpertLv, StartOrDone, ContinueText;
    engine::Weak<AppendLocalizerText> Date;
    engine::Weak<engine::Image> DailyTaskLogo;
    std::string DailyTaskCompleteLogo, DailyTaskWaitLogo;
    std::string BlueBtnSprite, WhiteBtnSprite;
    // The areas between the top bar and the play buttons, top first (the
    // daily card, the daily tasks), spread out over the screen's height.
    std::vector<engine::Weak<engine::SceneObject>> AdaptiveObjects;
    // The calendar's reward animation and the input blocker it shows meanwhile.
    engine::Weak<engine::SceneObject> GiftAni, Mask;
    // The page behind everything, in the light and the dark theme.
    engine::Weak<engine::Image> Page;
    engine::Color PageColor{0.965f, 0.965f, 0.965f, 1};
    engine::Color PageColorDark{0.055f, 0.063f, 0.078f, 1};
    // The developer button "Test" (hidden unless the developer switch is on).
    engine::Weak<engine::SceneObject> TestBtn;

    // ---- Set by code ----
    // The current tab.
    equalitys::TableType TableType = equalitys::TableType::Home;
    // When the time text was last refreshed.
    engine::LocalDateTime LastCurrentTime;
    // The languages whose day number is written "{0}日".
    std::vector<MySystemLanguage> chineseL{
        MySystemLanguage::Chinese, MySystemLanguage::ChineseHK, MySystemLanguage::ChineseTW,
        MySystemLanguage::ChineseSimplified, MySystemLanguage::ChineseTraditional};

    // Switches the tab: its area shown, its label and icon lit, and its
    // content refreshed (`Ani` plays the calendar's arrival animation).
    void TableTypeChange(equalitys::TableType NextType, bool Ani);
    void OnBtnClick(const std::string& btnName) override;
    void ShowMe() override;
    // The back key and hiding do not close the home screen: they ask
    // whether to leave the game.
    void HideMe() override;
    void UpdateTheme(bool v) override;
    // Shows or hides the continue button (no game flow calls it).
    void SetContinueBtnActive(bool flag);

    // Whole seconds as "mm:ss" (at least two digits each); negative or
    // unreadable times show as "00:00".
    static std::string TimeSpan(float timer);
    // The day of the year, 1 for the 1st of January.
    static int GetDayCount(const engine::LocalDateTime& time);
    // The play-button area's y on a canvas of height `canvasHeight`: the
    // floor the Home tab's column rests on.
    static float PlayAreaY(float templateY, float canvasHeight);
    // The daily card's date after the month's name: " 14", or "14日" in Chinese.
    std::string DayText(int day, MySystemLanguage language) const;

    // Template fields: the members above under their own names.
    void ReadFields(const engine::TemplateFields& f) override;

protected:
    void OnCreate() override;
    // Each clock second the time left until midnight; at a new day the whole tab.
    void OnUpdate() override;

private:
    // The Home tab's texts, logos and play buttons (the tab's refresh).
    void RefreshHome();
    void RefreshTimeText(const engine::LocalDateTime& now);
    void RefreshCoins(int coins);
    void RefreshHints();
    void PaintTabs();
    void PaintPlayButtons();
    // Places the Home tab's blocks for the canvas's size (DeskTopUILayout).
    void Layout();

    // The play area's place in the template, which its floor follows.
    engine::Vec2 playAreaFrom_;
    // The canvas size and the continue button of the last layout.
    engine::Vec2 laidOutFor_;
    bool laidOutContinue_ = false;
    bool continueShown_ = false;
    bool diffusionBound_ = false;
};
