/*
 * Runs a calendar of monthly pages, a trophy strip that pages along with them, and the start of a
 * daily game. Initialized fills the pages from today's date, and paging or tapping a day moves
 * selectedDate, which decides whether the start button works. Starting may wait for an
 * interstitial, after which OnUpdate runs the stored start. When the board closes, ani rereads the
 * days, flies a crown onto a newly won one and plays a waiting reward, which GrantReward pays out
 * and saves. The strip's panels run from oldest to newest, while the item lists run from newest to
 * oldest.
 */
#include "game/menus/DailyPanel.h"

#include <algorithm>
#include <concepts>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/TemplateFields.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagedScrollSnap.h"
#include "engine/ui/Text.h"
#include "game/base/ResManager.h"
#include "game/board/DeskMgr.h"
#include "game/daily/DailyMgr.h"
#include "game/data/DataMgr.h"
#include "game/data/GameData.h"
#include "game/data/RecipePools.h"
#include "game/data/StatisticsMgr.h"
#include "game/framework/AudioManager.h"
#include "game/framework/UIManager.h"
#include "game/i18n/Localizer.h"
#include "game/i18n/LocalizerText.h"
#include "game/menus/DailyPanelLayout.h"
#include "game/menus/GameStarts.h"
#include "game/menus/GiftAni.h"
#include "game/menus/TableItem.h"
#include "game/menus/TreasurePanel.h"
#include "game/menus/TrophyItem.h"
#include "game/services/AdCtrl.h"
#include "platform/config/DeveloperSettings.h"

using AudioTypeDefine::eAudioType;
using Calendar::DateState;
using Calendar::DateUnit;
using engine::LocalDateTime;

namespace {

// Drops the time of day, so two moments on the same date compare equal.
CalendarDate DayOf(const LocalDateTime& t) {
    return {t.year, t.month, t.day};
}

::YearMonth MonthOf(const LocalDateTime& t) {
    return {t.year, t.month};
}

// Rebuilds a saved daily board with the board manager's restore, once the
// board offers one; until then the day starts afresh.
template <typename Desk>
bool RestoreDay(Desk& desk, const Save::GameData& board) {
    // The test is made at compile time: the first branch is built only if the desk has a
    // GenerateTable taking these arguments and returning exactly bool.
    if constexpr (requires {
                      {
                          desk.GenerateTable(board, equalitys::GameMode::Daily)
                          } -> std::same_as<bool>;
                  }) {
        return desk.GenerateTable(board, equalitys::GameMode::Daily);
    } else {
        engine::LogWarning("Calendar: the board cannot rebuild a saved board yet");
        return false;
    }
}

}  // namespace

void DailyPanel::ReadFields(const engine::TemplateFields& f) {
    BasePanel::ReadFields(f);
    if (f.Has("Scroll")) Scroll = f.Component<engine::PagedScrollSnap>("Scroll");
    if (f.Has("TableScroll")) TableScroll = f.Component<engine::PagedScrollSnap>("TableScroll");
    // The order in the template matters here and for TableItems: entry i is later used for the
    // month i months before now.
    if (f.Has("TrophyItems"))
        for (TrophyItem* t : f.Components<TrophyItem>("TrophyItems")) TrophyItems.emplace_back(t);
    if (f.Has("TableItems"))
        for (TableItem* t : f.Components<TableItem>("TableItems")) TableItems.emplace_back(t);
    if (f.Has("startGameBtn")) startGameBtn = f.Component<engine::Button>("startGameBtn");
    if (f.Has("StartText")) StartText = f.Component<LocalizerText>("StartText");
    if (f.Has("YearMonth")) YearMonth = f.Component<engine::Text>("YearMonth");
    if (f.Has("Light")) Light = f.Object("Light");
    if (f.Has("Shines"))
        for (engine::Image* s : f.Components<engine::Image>("Shines")) Shines.emplace_back(s);
    if (f.Has("TestBtn")) TestBtn = f.Object("TestBtn");
    if (f.Has("GiftAni")) OwnGiftAni = f.Component<GiftAni>("GiftAni");
    if (f.Has("Mask")) OwnMask = f.Object("Mask");
}

// Index 0 gives "Trophy1" and index 11 "Trophy12"; the clamp turns anything outside into the
// nearest end, so 15 also gives "Trophy12".
TrophysEntry DailyPanel::Trophy(int idx) {
    const std::string n = std::to_string(std::clamp(idx, 0, 11) + 1);
    return {"sprites/Daily/Trophy" + n + "_A", "sprites/Daily/Trophy" + n + "_G"};
}

// Unfinished progress is squeezed into the first 94 percent of the bar: 50 gives 0.47 and 99 about
// 0.93. Only 100 or more gives 1, so a nearly complete month never looks full.
float DailyPanel::ProgressPercent(float percent) {
    const float p = std::clamp(percent / 100, 0.0f, 1.0f);
    return p >= 1 ? 1 : 0.94f * p;
}

void DailyPanel::OnCreate() {
    BasePanel::OnCreate();
    // The date the whole calendar is built for; KeepCurrent compares the clock with it to notice a
    // new day.
    dtNow = engine::WallClock::LocalNow();
    for (int idx = 0; idx < 12; ++idx) TrophysEntries.push_back(Trophy(idx));
    if (engine::SceneObject* test = TestBtn.Get())
        test->SetActive(platform::DeveloperSettings::Load().developerButtons);
}

// ---------------------------------------------------------------------------
// Building

void DailyPanel::MakePages() {
    engine::PagedScrollSnap* strip = Scroll.Get();
    engine::PagedScrollSnap* pages = TableScroll.Get();
    // The template may list its pages; otherwise each pager gets twelve from
    // the templates, panel p holding the month 11 - p months before now.
    if (TrophyItems.empty() && strip && strip->content()) {
        // Children are created from oldest to newest but stored in reverse: the first one made
        // goes to index 11 and the last to index 0. A prefab that fails to load leaves an empty
        // entry, so the other months keep their index.
        std::vector<engine::Weak<TrophyItem>> made(kMonths);
        for (int p = 0; p < kMonths; ++p)
            if (auto* o = ResManager::Instance().Load<engine::SceneObject>("prefab/TrophyItem",
                                                                           strip->content()))
                made[kNowPanel - p] = o->GetComponent<TrophyItem>();
        TrophyItems = std::move(made);
    }
    if (TableItems.empty() && pages && pages->content()) {
        std::vector<engine::Weak<TableItem>> made(kMonths);
        for (int p = 0; p < kMonths; ++p)
            if (auto* o = ResManager::Instance().Load<engine::SceneObject>("prefab/TableItem",
                                                                           pages->content()))
                made[kNowPanel - p] = o->GetComponent<TableItem>();
        TableItems = std::move(made);
    }
}

// Runs on the first show and again whenever the date changes, so everything in it has to bear
// repeating.
void DailyPanel::Initialized() {
    MakePages();
    // All months are counted back from this one. In January, i = 1 gives December, whose trophy
    // index is 11.
    const ::YearMonth now = MonthOf(dtNow);
    DailyMgr& daily = DailyMgr::Instance();
    for (int i = 0; i < static_cast<int>(TrophyItems.size()); ++i)
        if (TrophyItem* t = TrophyItems[i].Get()) t->SetTrophy(now.Plus(-i).month - 1);
    for (int i = 0; i < static_cast<int>(TableItems.size()); ++i) {
        TableItem* page = TableItems[i].Get();
        if (!page) continue;
        const ::YearMonth m = now.Plus(-i);
        // The back pointer is set before GenerateTable, so a page that reports back while it is
        // being generated already has its panel.
        page->panel = this;
        page->GenerateTable(daily.GetNearestDate_Switch(m.year, m.month, dtNow), i != 0);
        page->Month = m.month;
    }
    SetTitle(dtNow.year, dtNow.month);
    TableItem* current = TableItems.empty() ? nullptr : TableItems[0].Get();
    // The list starts with the current month, so its selection becomes the calendar's; with no
    // page or no selected day the start button is off.
    selectedDate = current ? current->SelectDate : nullptr;
    RefreshStart();

    engine::PagedScrollSnap* strip = Scroll.Get();
    engine::PagedScrollSnap* pages = TableScroll.Get();
    // Listeners are added once only. Without this flag each date change would add another set, and
    // one step of the strip would then turn several pages.
    if (!listening_ && strip && pages) {
        listening_ = true;
        // The callbacks hold the other pager weakly, as either one may be destroyed first.
        engine::Weak<engine::PagedScrollSnap> follower(pages);
        strip->onBeforeNext().AddListener(this, [follower] {
            if (engine::PagedScrollSnap* p = follower.Get()) p->NextPanel();
            AudioManager::I().PlayAudio(eAudioType::Little_Button);
        });
        strip->onBeforePrevious().AddListener(this, [follower] {
            if (engine::PagedScrollSnap* p = follower.Get()) p->PreviousPanel();
            AudioManager::I().PlayAudio(eAudioType::Little_Button);
        });
        strip->onPanelCentered().AddListener(this, [this](int c, int s) { PanelCentering(c, s); });
        // A page dragged on its own (or a fling past several months) brings the strip along.
        engine::Weak<engine::PagedScrollSnap> leader(strip);
        // The strip moves only when its panel differs. PanelCentering makes the same check in the
        // other direction, which keeps the two pagers from driving each other in circles.
        pages->onPanelCentered().AddListener(this, [leader](int c, int) {
            if (engine::PagedScrollSnap* s = leader.Get(); s && s->SelectedPanel() != c)
                s->GoToPanel(c);
        });
    }
    // Layout comes before the jumps below, so the pagers find the current month's place with their
    // final sizes.
    LayOutBlocks();
    if (strip) strip->JumpToPanel(kNowPanel);
    if (pages) pages->JumpToPanel(kNowPanel);
    // Set last: until then PageBuilt, OnPause and OnUpdate leave the half-filled calendar alone.
    built_ = true;
}

void DailyPanel::LayOutBlocks() {
    const engine::Vec2 tab = Object()->rect().size();
    const float canvas = UIManager::Instance().Height();
    // Remembers the sizes this layout was made for; OnUpdate lays out again once one of them
    // differs.
    laidOutFor_ = {tab.x, tab.y, canvas};
    TableItem* first = TableItems.empty() ? nullptr : TableItems[0].Get();
    // All pages share the height needed by the current month's page; without that page, three
    // block heights stand in.
    const float pageHeight =
        first ? first->NeededHeight(canvas) : DailyPanelLayout::kBlockHeight * 3;
    const DailyPanelLayout at = DailyPanelLayout::For(tab, canvas, pageHeight);
    const engine::Vec3 scale{at.scale, at.scale, 1};
    // Each block hangs from its top edge, so it shrinks towards it.
    auto hang = [&scale](engine::SceneObject* o, float top, engine::Vec2 size) {
        if (!o) return;
        engine::RectTransform& r = o->rect();
        r.SetAnchors({0.5f, 1}, {0.5f, 1});
        r.SetPivot({0.5f, 1});
        // The anchor is the parent's top edge and y points up, so a top of 200 becomes -200.
        r.SetAnchoredPosition({0, -top});
        r.SetSizeDelta(size);
        r.SetLocalScale(scale);
    };
    hang(Object()->Find("Top"), at.blockTop, at.block);
    hang(Object()->Find("Card"), at.cardTop, at.card);
    engine::PagedScrollSnap* pages = TableScroll.Get();
    if (pages) {
        hang(pages->Object(), at.cardTop + at.scale * DailyPanelLayout::kCardFrame, at.pages);
        // The pager's size may just have changed, so the selected panel is put back into place.
        pages->JumpToPanel(pages->SelectedPanel());
    }
    if (engine::Button* start = startGameBtn.Get()) {
        engine::RectTransform& r = start->Object()->rect();
        r.SetAnchoredPosition({r.anchoredPosition().x, at.startY});
    }
}

void DailyPanel::RefreshDateField() {
    dtNow = engine::WallClock::LocalNow();
    Initialized();
}

// Only the dates are compared, so calls within the same day cost little and return false. On a new
// day the rebuild also jumps back to the current month, which is why callers run this before they
// read the centred panel.
bool DailyPanel::KeepCurrent() {
    const LocalDateTime now = engine::WallClock::LocalNow();
    if (DayOf(now) == DayOf(dtNow)) return false;
    engine::LogInfo("Calendar: the date changed to " + DayOf(now).Text() + "; rebuilt");
    RefreshDateField();
    return true;
}

void DailyPanel::OnPause(bool paused) {
    // Only a return from the background matters, since the date may have changed meanwhile; before
    // the first build there is nothing to renew.
    if (!paused && built_) KeepCurrent();
}

void DailyPanel::Decorate() {
    if (engine::SceneObject* rays = Light.Get()) {
        // Runs at every show, so the old endless tween is stopped first; otherwise the rotations
        // would pile up.
        engine::tween::KillTweensOf(rays);
        // One full turn takes 20 seconds. Linear easing keeps the speed the same where one loop
        // meets the next.
        engine::tween::LocalRotate(rays, rays->rect().localRotation() - 360, 20,
                                   engine::RotateMode::Beyond360)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Incremental);
    }
    engine::Sequence twinkle = engine::Sequence::Create();
    for (int i = 0; i < static_cast<int>(Shines.size()); ++i) {
        engine::Image* shine = Shines[i].Get();
        if (!shine) continue;
        engine::tween::KillTweensOf(shine->Object());
        shine->SetColor(engine::Color::White());
        // Each image starts 0.12 seconds after the one before, so the third begins at 0.24. A
        // missing image leaves its time slot empty.
        twinkle.Insert(0.12f * i,
                       engine::tween::Fade(shine, 0.2f, 1).SetLoops(-1, engine::LoopType::Yoyo));
    }
}

void DailyPanel::ShowMe() {
    BasePanel::ShowMe();
    ListenTheme();
    AddUiAnimation(engine::Sequence::Create(), true);
    Decorate();
    // The pages are built at the first show only; later shows are refreshed through OnEnable and
    // OnUpdate.
    if (!built_) {
        // The title is composed here, not by a text component: it follows the language itself.
        Localizer::AddOnLanguageChange(Callback<>::Bind(
            this, "title", [this] { SetTitle(titleMonth_.year, titleMonth_.month); }));
        Initialized();
        // A reward left waiting (even by a quit) plays on the first visit too.
        PlayPendingReward(nullptr);
    }
}

// Leaving does not hide the calendar here: it puts FallBackPanel on the top layer instead.
void DailyPanel::HideMe() {
    UIManager::Instance().ShowPanel("FallBackPanel", UIManager::UIM_layer::Top);
}

void DailyPanel::OnHide() {
    engine::LogInfo("Calendar: hidden");
}

// ---------------------------------------------------------------------------
// Selection and paging

TableItem* DailyPanel::PageAt(int panel) const {
    // Turns a panel number into a list index, which run in opposite directions: panel 11 is index
    // 0 and panel 9 is index 2. Numbers outside the list give null.
    const int i = kNowPanel - panel;
    if (i < 0 || i >= static_cast<int>(TableItems.size())) return nullptr;
    return TableItems[i].Get();
}

void DailyPanel::SetTitle(int year, int month) {
    // Stored before the check for a missing text, because the language callback composes the title
    // again from this value.
    titleMonth_ = {year, month};
    engine::Text* title = YearMonth.Get();
    if (!title) return;
    title->SetText(Localizer::GetString(DailyMgr::GetMonthName(month, false)) + " " +
                   std::to_string(year));
}

// Works from selectedDate alone, so callers assign that first and call this afterwards.
void DailyPanel::RefreshStart() {
    DateUnit* cell = selectedDate.Get();
    // Only an open day can start: a completed or locked one reads "Done".
    const bool open = cell && cell->State == DateState::open;
    if (LocalizerText* caption = StartText.Get()) caption->SetKey(open ? "Play" : "Done");
    if (engine::Button* start = startGameBtn.Get()) start->SetInteractable(open);
}

// Brings the pages to the strip's centred month, then takes over that page's selection, title and
// start button.
void DailyPanel::PanelCentering(int centred, int) {
    if (engine::PagedScrollSnap* pages = TableScroll.Get();
        pages && pages->SelectedPanel() != centred)
        pages->GoToPanel(centred);
    TableItem* page = PageAt(centred);
    // A page still being built counts as having no selection, which keeps the start button off
    // until PageBuilt repeats this step.
    selectedDate = page && page->IsBuilt() ? page->SelectDate : nullptr;
    if (DateUnit* cell = selectedDate.Get()) {
        SetTitle(cell->Date.year, cell->Date.month);
    } else {
        // Without a selected day the month follows from the distance to the current panel: panel 9
        // is two months back.
        const ::YearMonth m = MonthOf(dtNow).Plus(centred - kNowPanel);
        SetTitle(m.year, m.month);
    }
    RefreshStart();
}

void DailyPanel::PageBuilt(TableItem* page) {
    engine::PagedScrollSnap* strip = Scroll.Get();
    // A page that finished after it was centred takes its selection now.
    if (built_ && strip && PageAt(strip->CenteredPanel()) == page)
        PanelCentering(strip->CenteredPanel(), strip->SelectedPanel());
}

// Completed and locked days are ignored, so the selection can only move to a day that can be
// started.
void DailyPanel::SelectCell(TableItem* page, DateUnit* cell) {
    if (!page || !cell || cell->State != DateState::open) return;
    if (DateUnit* old = selectedDate.Get(); old && old != cell) old->IsSelected(false);
    // The calendar's selection and the page's own can be different cells, so both lose their mark
    // before the new one gets it.
    if (DateUnit* old = page->SelectDate.Get(); old && old != cell) old->IsSelected(false);
    cell->IsSelected(true);
    selectedDate = cell;
    page->SelectDate = cell;
    AudioManager::I().PlayAudio(eAudioType::Little_Button);
    engine::LogInfo("Calendar: " + DayOf(cell->Date).Text() + " selected");
    RefreshStart();
}

void DailyPanel::ChangeToNow() {
    // Done first, because a date change rebuilds the pages and replaces the selection read below.
    KeepCurrent();
    if (engine::PagedScrollSnap* strip = Scroll.Get()) strip->GoToPanel(kNowPanel);
    if (engine::PagedScrollSnap* pages = TableScroll.Get()) pages->GoToPanel(kNowPanel);
    TableItem* current = PageAt(kNowPanel);
    selectedDate = current ? current->SelectDate : nullptr;
    RefreshStart();
}

// Gives the number of days in the centred page's month, or in the current month when there is no
// such page.
int DailyPanel::GetCurrentSelectTotalDays() {
    engine::PagedScrollSnap* strip = Scroll.Get();
    TableItem* page = PageAt(strip ? strip->CenteredPanel() : kNowPanel);
    if (!page) return engine::WallClock::DaysInMonth(dtNow.year, dtNow.month);
    engine::LogInfo("Calendar: the centred page is " + DayOf(page->selectedMonth).Text());
    return engine::WallClock::DaysInMonth(page->selectedMonth.year, page->selectedMonth.month);
}

// ---------------------------------------------------------------------------
// The refresh after a visit, the crown and the reward

void DailyPanel::ani(bool Ani) {
    // Rereads the centred page after a visit, then plays the crown, the reward or neither.
    // visited_ tells OnUpdate that this return has been dealt with, and clearing refreshDue_ stops
    // it from asking again.
    refreshDue_ = false;
    visited_ = true;
    // A crown still flying keeps its page as it is; the refresh that started it has run.
    if (flight_.IsActive()) return;
    // Comes before the centred panel is read, because a rebuild moves the strip to the current
    // month.
    KeepCurrent();
    engine::PagedScrollSnap* strip = Scroll.Get();
    const int centred = strip ? strip->CenteredPanel() : kNowPanel;
    TableItem* page = PageAt(centred);
    DateUnit* target = nullptr;
    if (page && page->IsBuilt()) {
        const DailyMgr& dailyRead = DailyMgr::Instance();
        const LocalDateTime played = dailyRead.nowGameDate;
        // The day last played may belong to another month than the one on screen; only a match can
        // give a cell for the crown.
        const bool playedHere = MonthOf(played) == MonthOf(page->selectedMonth);
        // From the page's selected day; a page without one starts from the
        // day just played when it lies here, else from the page's own date.
        LocalDateTime from = page->selectedMonth;
        if (DateUnit* cell = page->SelectDate.Get())
            from = cell->Date;
        else if (playedHere)
            from = played;
        DateUnit* before = playedHere ? page->CellOf(played.day) : nullptr;
        // Taken before SetUpCalendar renews the cells. It tells a day won just now from one that
        // was already complete, which gets no second crown flight.
        const bool wasComplete = before && before->State == DateState::complete;
        // A selected day still open (a board left, not won) stays selected,
        // with its board; otherwise the nearest open day is looked for.
        const DailyData* kept =
            page->SelectDate ? DailyMgr::Instance().GetDailyData(from) : nullptr;
        const LocalDateTime highlight =
            kept && kept->IsOpen() ? from : DailyMgr::Instance().GetNearestDate_Auto(from);
        // When the nearest open day lies in another month, 0 is passed, which matches no day of
        // this page.
        const int day = MonthOf(highlight) == MonthOf(page->selectedMonth) ? highlight.day : 0;
        page->SetUpCalendar(page->selectedMonth.year, page->selectedMonth.month, day,
                            page->dateUnitList);
        page->SetTreasure(page->selectedMonth.year, page->selectedMonth.month);
        page->SetProgressBar();
        // The cell is looked up again after the rebuild, and its renewed state decides below
        // whether the crown flies.
        if (playedHere && !wasComplete) target = page->CellOf(played.day);
        selectedDate = page->SelectDate;
        RefreshStart();
        const int i = kNowPanel - centred;
        if (i >= 0 && i < static_cast<int>(TrophyItems.size()))
            if (TrophyItem* t = TrophyItems[i].Get()) t->SetTrophy(page->selectedMonth.month - 1);
    }
    // The crown flies onto the day just won; with no such cell on the page it
    // is left out, and a waiting reward plays all the same.
    if (Ani && target && target->State == DateState::complete) {
        // The flight is kept so that a further call can see it running. The reward is not played
        // here, because CrownAppearHoming queues it behind the landing.
        flight_ = CrownAppearHoming(target);
        return;
    }
    PlayPendingReward(nullptr);
}

// The copy on the DeskTopUI panel is preferred, even when inactive; the calendar's own is used
// only when that panel or its GiftAni is missing. FindMask chooses in the same way.
GiftAni* DailyPanel::FindGiftAni() const {
    if (BasePanel* home = UIManager::Instance().GetPanel("DeskTopUI"))
        if (GiftAni* g = home->Object()->GetComponentInChildren<GiftAni>(true)) return g;
    return OwnGiftAni.Get();
}

engine::SceneObject* DailyPanel::FindMask() const {
    if (BasePanel* home = UIManager::Instance().GetPanel("DeskTopUI"))
        if (engine::SceneObject* mask = home->Object()->Find("Mask")) return mask;
    return OwnMask.Get();
}

engine::Sequence DailyPanel::CrownAppearHoming(DateUnit* cell) {
    engine::Sequence seq = engine::Sequence::Create();
    engine::Image* crown = cell ? cell->Crown.Get() : nullptr;
    engine::PagedScrollSnap* strip = Scroll.Get();
    if (!crown || !strip) return seq;
    engine::SceneObject* c = crown->Object();
    engine::tween::KillTweensOf(c);
    // Landing first brings back a crown left lifted by an earlier flight, so LiftCrown starts from
    // a crown in its cell.
    cell->LandCrown();
    // The crown flies above the pages, which clip their cells, and lands in its cell.
    const engine::Vec3 home = cell->LiftCrown(Object());
    // The flight starts at the strip, one unit lower in world space.
    engine::Vec3 from = strip->Object()->rect().position();
    from.y -= 1;
    c->SetActive(true);
    c->rect().SetPosition(from);
    if (engine::Text* n = cell->Number.Get()) n->Object()->SetActive(true);
    // The cell is scaled up in its grid (and the pages may be shrunk to fit
    // the tab); the crown keeps that size above them.
    const float panelScale = Object()->rect().lossyScale().x;
    // The lifted crown no longer inherits the cell's scale, so k makes up for it. A cell at world
    // scale 0.6 in a panel at 0.5 gives k = 1.2: the crown starts at 3.6, grows to 6 and lands at
    // 1.2.
    const float k = panelScale > 0 ? cell->Object()->rect().lossyScale().x / panelScale
                                   : cell->Object()->rect().localScale().x;
    c->rect().SetLocalScale({3 * k, 3 * k, 1});
    engine::Color clear = engine::Color::White();
    clear.a = 0;
    crown->SetColor(clear);

    // The fade takes 0.3 seconds and the growth 0.4. The move then lasts 0.8 with the shrinking
    // alongside it for 0.6, so the crown has its final size before it lands, 1.5 seconds after the
    // start.
    seq.Append(engine::tween::Fade(crown, 1, 0.3f));
    seq.Append(engine::tween::Scale(c, 5 * k, 0.4f).SetEase(engine::Ease::OutCirc));
    seq.Append(engine::tween::Move(c, home, 0.8f).SetEase(engine::Ease::InOutQuad));
    seq.Join(engine::tween::Scale(c, k, 0.6f).SetEase(engine::Ease::InOutQuad));
    engine::Weak<DateUnit> landed(cell);
    // Puts the crown back into its cell and hides the day number, which stayed visible during the
    // flight. The cell is held weakly in case the page goes away meanwhile.
    auto done = [landed] {
        DateUnit* unit = landed.Get();
        if (!unit) return;
        unit->LandCrown();
        if (engine::Text* n = unit->Number.Get()) n->Object()->SetActive(false);
    };
    // Appended before the reward, so the popup cannot open while the crown is still lifted.
    seq.AppendCallback(done);
    PlayPendingReward(&seq);
    return seq;
}

// Plays the reward at the end of the given sequence, or in one of its own when seq is null. It
// does nothing without a waiting reward or while one is already playing. NeedGiftAni stays set
// until GrantReward, so a reward that was interrupted is not lost.
void DailyPanel::PlayPendingReward(engine::Sequence* seq) {
    if (!DailyMgr::Instance().NeedGiftAni || rewardPlaying_) return;
    rewardPlaying_ = true;
    engine::Sequence own = seq ? *seq : engine::Sequence::Create();
    engine::Weak<engine::SceneObject> mask = FindMask();
    // The mask is up from here until the reward step or the end of the sequence, whichever
    // switches it off first.
    if (engine::SceneObject* m = mask.Get()) m->SetActive(true);
    engine::Weak<DailyPanel> self(this);
    engine::Weak<GiftAni> gift = FindGiftAni();
    auto reward = [self, mask, gift] {
        if (engine::SceneObject* m = mask.Get()) m->SetActive(false);
        UIManager::Instance().ShowPanel<TreasurePanel>("TreasurePanel", UIManager::UIM_layer::Top,
                                                       [self, gift](TreasurePanel* popup) {
                                                           // The grant does not depend on the popup: without
                                                           // one the reward is still booked, and the gift is
                                                           // hidden straight away.
                                                           if (DailyPanel* calendar = self.Get())
                                                               calendar->GrantReward(popup);
                                                           if (!popup) {
                                                               if (GiftAni* g = gift.Get())
                                                                   g->Hide();
                                                               return;
                                                           }
                                                           // With a popup the gift stays visible behind it and
                                                           // is hidden when the popup closes.
                                                           popup->HideMeAction.push_back([gift] {
                                                               if (GiftAni* g = gift.Get())
                                                                   g->Hide();
                                                           });
                                                       });
    };
    // A sequence cut short (its objects gone) leaves the reward waiting for the next visit.
    own.OnKill([self, mask] {
        if (engine::SceneObject* m = mask.Get()) m->SetActive(false);
        if (DailyPanel* calendar = self.Get()) calendar->rewardPlaying_ = false;
    });
    // With a GiftAni the reward is handed to its animation to run; without one it follows directly
    // in the sequence.
    if (GiftAni* g = gift.Get())
        g->Ani(own, reward);
    else
        own.AppendCallback(reward);
}

// Books the waiting reward once: the flag is cleared on both paths below, so a second call returns
// early. Popup may be null, in which case only the display is left out.
void DailyPanel::GrantReward(TreasurePanel* popup) {
    rewardPlaying_ = false;
    DailyMgr& daily = DailyMgr::Instance();
    if (!daily.NeedGiftAni) return;
    // The reward belongs to the month of the day whose win reached it, kept
    // with the waiting flag, whichever month the calendar shows now.
    const ::YearMonth month = MonthOf(daily.animDate);
    auto flags = daily.DailyTaskHasOpenData.find(month);
    daily.NeedGiftAni = false;
    // Neither chest flag being set means there is nothing to give; the cleared flag is still
    // saved, so the same empty reward does not come back at the next visit.
    if (flags == daily.DailyTaskHasOpenData.end() || !(flags->second.x || flags->second.y)) {
        engine::LogWarning("Calendar: the waiting reward of " + std::to_string(month.year) + "-" +
                           std::to_string(month.month) + " reached no chest; none is given");
        DataMgr::Instance().SaveData();
        if (popup) popup->HideMe();
        return;
    }
    // Months count from 1 and the list from 0, so December reads entry 11 and needs at least
    // twelve entries. A shorter list counts as not lit.
    const bool lit = month.month >= 1 && month.month <= 12 &&
                     static_cast<int>(daily.MonthTreasure.size()) >= month.month &&
                     daily.MonthTreasure[month.month - 1];
    const TreasurePanel::Reward reward = TreasurePanel::RewardFor(flags->second, lit);
    if (reward == TreasurePanel::Reward::Treasure) {
        // The trophy is lit before the strip is drawn again, so that the loop below shows the new
        // state.
        daily.SetTrophyAreLightOn(month.month);
        const ::YearMonth now = MonthOf(dtNow);
        for (int i = 0; i < static_cast<int>(TrophyItems.size()); ++i)
            if (TrophyItem* t = TrophyItems[i].Get()) t->SetTrophy(now.Plus(-i).month - 1);
    }
    DataMgr& data = DataMgr::Instance();
    data.HintCount(data.HintCount() + TreasurePanel::HintsOf(reward));
    // Granted and no longer waiting, written together.
    data.SaveData();
    engine::LogInfo("Calendar: reward " + std::to_string(static_cast<int>(reward)) + " of " +
                    std::to_string(month.year) + "-" + std::to_string(month.month) + " granted");
    AudioManager::I().PlayAudio(eAudioType::Treasure_Get);
    if (popup) popup->ShowReward(reward, month.Days());
}

// ---------------------------------------------------------------------------
// Buttons and the start

void DailyPanel::OnBtnClick(const std::string& btnName) {
    if (btnName == "StartBtn") {
        ShowAdAndStart();
    } else if (btnName == "ExitBtn") {
        HideMe();
    } else if (btnName == "TreasureBtn") {
        AudioManager::I().PlayAudio(eAudioType::Little_Button);
        UIManager::Instance().ShowPanel("TrophyPanel", UIManager::UIM_layer::Bottom);
    } else if (btnName == "TestBtn") {
        if (DateUnit* cell = selectedDate.Get()) {
            // Marks the selected day complete without playing it; passing false skips the crown,
            // and a waiting reward follows at once.
            DailyMgr::Instance().DailyTaskComplete(cell->Date);
            ani(false);
        }
    }
}

void DailyPanel::ShowAdAndStart() {
    DateUnit* cell = selectedDate.Get();
    if (!cell || cell->State != DateState::open) {
        engine::LogWarning("Calendar: no open day is selected; nothing starts");
        return;
    }
    if (startPending_) return;
    // Further taps are ignored until the start has run, so one day cannot be started twice while
    // the ad is showing.
    startPending_ = true;
    // Copied, because the cell may be rebuilt for another date before the ad closes.
    const LocalDateTime day = cell->Date;
    engine::Weak<DailyPanel> self(this);
    auto start = [self, day] {
        if (DailyPanel* calendar = self.Get()) calendar->startPending_ = false;
        StartDay(day);
    };
    // A true result means the start has to wait. The callback only clears the flag, and the start
    // itself runs from OnUpdate.
    waitingAd_ = AdCtrl::Instance().ShowInterAd(
        FirebaseUtils::AdSpcae::daily_start, Callback<>::Bind(this, "dailyStartAdClosed", [self] {
            if (DailyPanel* calendar = self.Get()) calendar->waitingAd_ = false;
        }));
    if (!waitingAd_) {
        start();
        return;
    }
    pendingStart_ = start;
}

// The win panel counts as part of the visit, so the calendar is not refreshed between the board
// closing and that panel closing.
bool DailyPanel::BoardOnScreen() {
    const UIManager& ui = UIManager::Instance();
    return ui.IsOpen("GameUI") || ui.IsOpen("GameWinPanel");
}

void DailyPanel::OnUpdate() {
    // A resized window lays the tab out again, the pages' grids with it.
    if (built_) {
        const engine::Vec2 tab = Object()->rect().size();
        const float canvas = UIManager::Instance().Height();
        if (tab.x != laidOutFor_.x || tab.y != laidOutFor_.y || canvas != laidOutFor_.z) {
            // The pages come first, because LayOutBlocks asks the first of them for its height.
            for (const auto& w : TableItems)
                if (TableItem* page = w.Get()) page->LayOut();
            LayOutBlocks();
        }
    }
    // Midnight passed with the calendar on screen: the new day opens. Not
    // under a board: the pages are rebuilt once it closes, with its day won.
    const bool board = BoardOnScreen();
    if (built_ && !board) KeepCurrent();
    // Back from a board (won, lost or left), or shown again, with no visit
    // refresh from the home screen since: the days and their boards are read again.
    if (board && !boardSeen_) visited_ = refreshDue_ = false;
    if (boardSeen_ && !board && !visited_) refreshDue_ = true;
    // Stored after the two comparisons above, which look for a change since the last frame: a
    // board that opens clears both flags, and one that closes asks for a refresh unless ani has
    // already run.
    boardSeen_ = board;
    if (built_ && refreshDue_ && !board) ani(true);
    // The start waits, frame by frame, for the interstitial to close.
    if (!pendingStart_ || waitingAd_) return;
    // Moved out and cleared before the call, so the start runs once and a new one stored during
    // the call is kept.
    auto start = std::move(pendingStart_);
    pendingStart_ = nullptr;
    start();
}

void DailyPanel::OnEnable() {
    BasePanel::OnEnable();
    // The home screen's tab switch refreshes the calendar in the same frame;
    // the next update does it only when nothing else has.
    if (built_) refreshDue_ = true;
}

// Needs no calendar object, so a start that waited for an ad still works when the panel is gone. A
// saved board is tried first, then a new one; false means that no board could be set up.
bool DailyPanel::StartDay(const LocalDateTime& day) {
    UIManager& ui = UIManager::Instance();
    // Opened before the board manager is fetched below, since the board belongs to this screen.
    if (!ui.IsOpen("GameUI")) ui.ShowPanel("GameUI", UIManager::UIM_layer::Bottom);
    DailyMgr& daily = DailyMgr::Instance();
    // Set before the board is made; ani later reads it to find the cell of the day just played.
    daily.nowGameDate = day;
    DeskMgr* desk = DeskMgr::TryGet();
    if (!desk) {
        engine::LogError("Calendar: the in-game screen has no board; the day does not start");
        return false;
    }
    const DailyData* record = daily.GetDailyData(day);
    if (record && record->gameData) {
        // A RestoreBoard function set in GameStarts takes precedence over the desk's own restore.
        // If the chosen one fails, the code falls through to a new board.
        const auto& restore = GameStarts::Instance().RestoreBoard;
        if (restore ? restore(*record->gameData, equalitys::GameMode::Daily)
                    : RestoreDay(*desk, *record->gameData))
            return true;
        engine::LogWarning("Calendar: the saved board of " + DayOf(day).Text() +
                           " could not be rebuilt; a new board starts");
    }
    const ZTType recipe = RecipePools::Instance().GetPoolType(equalitys::Mode::Ordinary);
    if (!RecipePools::IsValid(recipe) ||
        !desk->GeneTable(recipe, equalitys::GameMode::Daily, false)) {
        engine::LogError("Calendar: no daily board could be built");
        return false;
    }
    // Only a newly generated board counts as a game; a restored one has already returned above, so
    // resuming a day does not raise the total.
    StatisticsMgr::Instance().AddValue(equalitys::GameMode::Daily, equalitys::Mode::Simple,
                                       "TotalGame", 1);
    return true;
}

// The argument is ignored and the stored theme setting is used.
void DailyPanel::UpdateTheme(bool) {
    ApplyTheme(DataMgr::Instance().isBlackTheme);
}
