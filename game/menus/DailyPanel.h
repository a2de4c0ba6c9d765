#pragma once
// The daily calendar, the content of the home screen's Daily tab: a strip of
// the twelve month trophies above the twelve month pages of the calendar
// window (newest last), the title of the shown month, the trophy gallery's
// button and the start button of the selected open day. After a daily win
// the crown flies onto the won day, and a chest or month reward that waits
// (kept in "Daily.json", so also after a restart) plays its chest and popup.
//
// The home screen shows it inside its Daily tab the first time the tab is
// chosen and keeps it for the run; later visits call ani():
//
//   UIManager::Instance().ShowPanel<DailyPanel>("DailyPanel", dailyArea);
//   if (auto* calendar = UIManager::Instance().GetPanel<DailyPanel>("DailyPanel"))
//       calendar->ani(afterDailyWin);
//
// Scroll panel p of both pagers shows the month 11 - p months before now, so
// panel 11 is the current month; `TableItems[i]` and `TrophyItems[i]` hold
// the month i months before now (panel 11 - i).

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/WallClock.h"
#include "engine/tween/Sequence.h"
#include "game/daily/model/CalendarDate.h"
#include "game/framework/BasePanel.h"
#include "game/menus/DateUnit.h"

namespace engine {
class Button;
class Image;
class PagedScrollSnap;
}  // namespace engine
class GiftAni;
class LocalizerText;
class TableItem;
class TrophyItem;

// The unlit and lit trophy pictures of a calendar month.
struct TrophysEntry {
    std::string Undone;
    std::string Done;
};

class DailyPanel : public BasePanel {
public:
    // Months the calendar shows, and the panel of the current month.
    static constexpr int kMonths = kDailyWindowMonths;
    static constexpr int kNowPanel = kMonths - 1;
    // The size a trophy picture is shown at.
    static constexpr engine::Vec2 kTrophySize{160, 160};

    // The trophy strip's pager and the month pages' pager.
    engine::Weak<engine::PagedScrollSnap> Scroll;
    engine::Weak<engine::PagedScrollSnap> TableScroll;
    // Newest first: index 0 is the current month (see above).
    std::vector<engine::Weak<TrophyItem>> TrophyItems;
    std::vector<engine::Weak<TableItem>> TableItems;
    // Index = month - 1.
    std::vector<TrophysEntry> TrophysEntries;
    // The start button and its caption ("Play" or "Done"), and the title.
    engine::Weak<engine::Button> startGameBtn;
    engine::Weak<LocalizerText> StartText;
    engine::Weak<engine::Text> YearMonth;
    // The turning rays and the twinkles around the strip.
    engine::Weak<engine::SceneObject> Light;
    std::vector<engine::Weak<engine::Image>> Shines;
    // The developer button, shown only with the developer switch on.
    engine::Weak<engine::SceneObject> TestBtn;
    // The chest of the reward, when the home screen has none.
    engine::Weak<GiftAni> OwnGiftAni;
    // Blocks input while the crown and the reward play, when the home screen has no blocker.
    engine::Weak<engine::SceneObject> OwnMask;

    // The selected day cell, or none; the calendar's "now".
    engine::Weak<Calendar::DateUnit> selectedDate;
    engine::LocalDateTime dtNow;

    // The trophy pictures of month idx + 1 ("sprites/Daily/Trophy<n>_A", "_G").
    static TrophysEntry Trophy(int idx);
    // The fill of a progress of `percent` (0..100): 1 at 100 %, else 0.94 of the fraction.
    static float ProgressPercent(float percent);

    // Builds the strip and the twelve pages for `dtNow`, the title and the start button.
    void Initialized();
    // A later visit of the tab: refreshes the centred page and, after a daily
    // win (`Ani`), flies the crown onto the day just won (only when this
    // refresh is the one that finds it completed). A waiting reward plays either way.
    void ani(bool Ani);
    // Both pagers to the current month; the start button takes its selected day.
    void ChangeToNow();
    // A strip panel settled: the page pager follows, the selection and the
    // start button take that page's.
    void PanelCentering(int centred, int selected);
    // Rebuilds every page for a new "now" (the date changed), reusing its cells.
    void RefreshDateField();
    // The panel left the screen (no flow calls it).
    void OnHide();
    // The day count of the centred page's month (logs the page's date).
    int GetCurrentSelectTotalDays();
    // Builds the crown's flight from the strip onto `cell`.
    engine::Sequence CrownAppearHoming(Calendar::DateUnit* cell);
    // A tap on an open day of `page`: it becomes the selected day.
    void SelectCell(TableItem* page, Calendar::DateUnit* cell);
    // A page finished its asynchronous build.
    void PageBuilt(TableItem* page);
    // Plays the waiting chest or month reward of `DailyMgr` (after `seq`,
    // when given), granting it once its popup opens.
    void PlayPendingReward(engine::Sequence* seq);
    // The page shown by page panel p, or null.
    TableItem* PageAt(int panel) const;
    // Interstitial, then the selected day's board: its saved board, or a new one.
    void ShowAdAndStart();
    // Opens the in-game screen on the board of `day`: its saved board when
    // there is one and it can be rebuilt (through the home screen's restore,
    // GameStarts::RestoreBoard, when one is set), else a new board from the
    // Medium pool (counted as a daily game). False when no board could be built.
    static bool StartDay(const engine::LocalDateTime& day);

    void ShowMe() override;
    // Leaving the tab asks whether to leave the game; the calendar stays.
    void HideMe() override;
    void UpdateTheme(bool v) override;
    void OnBtnClick(const std::string& btnName) override;

    // "Scroll", "TableScroll", "TrophyItems", "TableItems", "startGameBtn",
    // "StartText", "YearMonth", "Light", "Shines", "TestBtn", "GiftAni", "Mask".
    void ReadFields(const engine::TemplateFields& f) override;

protected:
    void OnCreate() override;
    void OnPause(bool paused) override;
    void OnUpdate() override;
    // The tab shown again: unless the home screen's tab switch refreshes the
    // calendar first, it refreshes itself (a board may have been won or saved meanwhile).
    void OnEnable() override;

private:
    // Makes the pages and strip entries from their templates when the template lists none.
    void MakePages();
    // Places the strip block, the card of pages and the start button for the
    // tab's size (DailyPanelLayout).
    void LayOutBlocks();
    // The start button and caption for the selected cell (enabled only on an open day).
    void RefreshStart();
    // The title: the month's name and year.
    void SetTitle(int year, int month);
    // The first visit after a date change rebuilds; answers whether it did.
    bool KeepCurrent();
    // The home screen's reward chest and input blocker, else the calendar's own.
    GiftAni* FindGiftAni() const;
    engine::SceneObject* FindMask() const;
    // The turning rays and the twinkles, looping while the calendar lives.
    void Decorate();
    // The in-game or result screen is open.
    static bool BoardOnScreen();
    // Grants the reward of the waiting month and fills the popup.
    void GrantReward(class TreasurePanel* popup);

    ::YearMonth titleMonth_;  // the month the title shows
    // The tab's width and height and the canvas height of the last layout.
    engine::Vec3 laidOutFor_;
    bool built_ = false;
    bool listening_ = false;
    bool rewardPlaying_ = false;  // the chest and popup of a waiting reward are under way
    bool startPending_ = false;   // a start is waiting for its interstitial
    bool waitingAd_ = false;      // that interstitial is on screen
    // A board's screens were up in the last frame.
    bool boardSeen_ = false;
    // A visit refresh ran since a board last came up.
    bool visited_ = false;
    // The calendar came back (shown again, or a board closed) and waits for its refresh.
    bool refreshDue_ = false;
    // The crown's flight, while it plays.
    engine::Sequence flight_;
    // The start that waits for the interstitial to close.
    std::function<void()> pendingStart_;
};
