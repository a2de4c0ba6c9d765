/*
 * Runs the home screen: three tabs, the Home tab's texts and play buttons, and a layout that
 * follows the canvas size. A tab change, whether from a button or a signal, goes through
 * TableTypeChange, which switches the areas, repaints the tab icons and shows or refreshes the
 * tab's content. RefreshHome gathers the Home tab's values from the managers, and OnUpdate calls
 * it again when the day changes. PaintPlayButtons may change the number of shown buttons and so
 * cause a new Layout. OnCreate must save the play area's template position before the first Layout
 * overwrites it.
 */
#include "game/menus/DeskTopUI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/TemplateFields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/GameInfoMgr.h"
#include "game/daily/DailyMgr.h"
#include "game/daily/DailyTaskMgr.h"
#include "game/data/DataMgr.h"
#include "game/framework/AudioManager.h"
#include "game/framework/ScreenLinks.h"
#include "game/framework/UIManager.h"
#include "game/i18n/AppendLocalizerText.h"
#include "game/i18n/Localizer.h"
#include "game/i18n/LocalizerText.h"
#include "game/menus/DailyPanel.h"
#include "game/menus/DeskTopUILayout.h"
#include "game/menus/FallBackPanel.h"
#include "game/menus/GameStarts.h"
#include "game/menus/MenuLinks.h"
#include "game/menus/StatisticsPanel.h"
#include "game/menus/ThemePopPanel.h"
#include "game/menus/VibrationTestPanel.h"

using AudioTypeDefine::eAudioType;
using TabKind = equalitys::TableType;

namespace {

// At this canvas height PlayAreaY gives back the template's y unchanged.
constexpr float kReferenceHeight = 1920;
// The play buttons keep this much of their place fixed above the bottom.
constexpr float kPlayAreaBase = 176;

// The dark theme's colour of the white play button.
const engine::Color kDarkWhiteButton{42 / 255.0f, 47 / 255.0f, 66 / 255.0f, 1};
// The play button's label on the white button.
const engine::Color kBlueLabel{2 / 255.0f, 84 / 255.0f, 230 / 255.0f, 1};

// Pads to at least two digits and cuts nothing off: 7 gives "07" and 125 gives "125". The buffer
// holds the longest 64-bit value, 20 characters with its sign, and the terminator.
std::string Two(long v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02ld", v);
    return buf;
}

void ReadSprites(const engine::TemplateFields& f, const char* key, std::vector<std::string>& out) {
    f.Read(key, out);
}

}  // namespace

// Parts are looked up only when the template names them. A missing key leaves an empty reference,
// which the methods below test before use.
void DeskTopUI::ReadFields(const engine::TemplateFields& f) {
    BasePanel::ReadFields(f);
    auto obj = [&f](const char* key, engine::Weak<engine::SceneObject>& out) {
        if (f.Has(key)) out = f.Object(key);
    };
    obj("HomeAre", HomeAre);
    obj("DailyAre", DailyAre);
    obj("ThemeAre", ThemeAre);
    obj("TopBar", TopBar);
    obj("PlayBtnAre", PlayBtnAre);
    obj("HomeBtn", HomeBtn);
    obj("ThemeBtn", ThemeBtn);
    obj("DailyBtn", DailyBtn);
    obj("ContinueBtn", ContinueBtn);
    obj("ThemePopBtn", ThemePopBtn);
    obj("LogoDailyBtn", LogoDailyBtn);
    obj("PlayBtn", PlayBtn);
    obj("GiftAni", GiftAni);
    obj("Mask", Mask);
    obj("TestBtn", TestBtn);
    auto text = [&f](const char* key, engine::Weak<engine::Text>& out) {
        if (f.Has(key)) out = f.Component<engine::Text>(key);
    };
    text("Home", Home);
    text("Daily", Daily);
    text("Statistics", Statistics);
    text("DailyTaskTime", DailyTaskTime);
    text("Coins", Coins);
    text("Hints", Hints);
    auto image = [&f](const char* key, engine::Weak<engine::Image>& out) {
        if (f.Has(key)) out = f.Component<engine::Image>(key);
    };
    image("HomeImg", HomeImg);
    image("DailyImg", DailyImg);
    image("StatisticsImg", StatisticsImg);
    image("DailyTaskLogo", DailyTaskLogo);
    image("Page", Page);
    f.Read("PageColor", PageColor);
    f.Read("PageColorDark", PageColorDark);
    auto localised = [&f](const char* key, engine::Weak<LocalizerText>& out) {
        if (f.Has(key)) out = f.Component<LocalizerText>(key);
    };
    localised("RelaxLv", RelaxLv);
    localised("ExpertLv", ExpertLv);
    localised("StartOrDone", StartOrDone);
    localised("ContinueText", ContinueText);
    if (f.Has("Date")) Date = f.Component<AppendLocalizerText>("Date");
    // In these lists entry 0 is the picture of an unselected tab and entry 1 that of the selected
    // one. PaintTabs leaves the icon unchanged when the list it picks has fewer than two entries.
    ReadSprites(f, "HomeSprites", HomeSprites);
    ReadSprites(f, "DailySprites", DailySprites);
    ReadSprites(f, "StatisticsSprites", StatisticsSprites);
    ReadSprites(f, "HomeSpritesDark", HomeSpritesDark);
    ReadSprites(f, "DailySpritesDark", DailySpritesDark);
    ReadSprites(f, "StatisticsSpritesDark", StatisticsSpritesDark);
    f.Read("SelectText", SelectText);
    f.Read("UnSelectText", UnSelectText);
    f.Read("SelectTextDark", SelectTextDark);
    f.Read("UnSelectTextDark", UnSelectTextDark);
    f.Read("DailyTaskCompleteLogo", DailyTaskCompleteLogo);
    f.Read("DailyTaskWaitLogo", DailyTaskWaitLogo);
    f.Read("BlueBtnSprite", BlueBtnSprite);
    f.Read("WhiteBtnSprite", WhiteBtnSprite);
    // The order matters: Layout stacks these blocks as listed, between the top bar and the play
    // area.
    if (f.Has("AdaptiveObjects"))
        for (engine::SceneObject* o : f.Objects("AdaptiveObjects")) AdaptiveObjects.emplace_back(o);
}

void DeskTopUI::OnCreate() {
    BasePanel::OnCreate();
    // Layout replaces this position with its own, so the template's value is kept for PlayAreaY.
    // Reading it later would feed one layout's result into the next.
    if (PlayBtnAre) playAreaFrom_ = PlayBtnAre->rect().anchoredPosition();
    // Starts from the template's own setting, so the flag matches the button before
    // PaintPlayButtons has first run.
    continueShown_ = ContinueBtn && ContinueBtn->activeSelf();
    DataMgr& data = DataMgr::Instance();
    // The coin handler uses the count it is given, while the hint handler ignores its argument and
    // asks DataMgr for the count.
    data.CoinsChanged.Connect(this, [this](int coins) { RefreshCoins(coins); });
    data.HintButtonChanged.Connect(this, [this](const HintButtonLook&) { RefreshHints(); });
    // Other screens switch tabs through these two signals, and both end in TableTypeChange, as the
    // tab buttons do.
    ScreenLinks::Instance().HomeTabChange.Connect(
        this, [this](TabKind tab, bool ani) { TableTypeChange(tab, ani); });
    MenuLinks::Instance().HomeTabWanted.Connect(this,
                                                [this] { TableTypeChange(TabKind::Home, false); });
}

void DeskTopUI::ShowMe() {
    BasePanel::ShowMe();
    engine::Vec2 screen = engine::Engine::Get().MainCamera().ScreenSize();
    engine::Vec2 safe = engine::Canvas::SafeArea().Size();
    engine::LogInfo("NormalScreenSize" + std::to_string(static_cast<int>(screen.x)) + ":" +
                    std::to_string(static_cast<int>(screen.y)));
    engine::LogInfo("SafeScreenSize" + std::to_string(static_cast<int>(safe.x)) + ":" +
                    std::to_string(static_cast<int>(safe.y)));
    if (TestBtn) TestBtn->SetActive(VibrationTestPanel::Allowed());
    // Comes before Layout because refreshing the Home tab decides whether the continue button
    // shows, and Layout measures the play area by its shown buttons.
    TableTypeChange(TabKind::Home, false);
    Layout();
    ListenTheme();
    if (cG) cG->SetAlpha(1);
    // Kept for the run and shown again by every screen that comes home: the
    // card's press handler is added once.
    if (!diffusionBound_) {
        diffusionBound_ = true;
        MaskDiffusion(LogoDailyBtn.Get());
    }
}

// Does not hide this screen: it opens the FallBackPanel on the top layer and leaves the next step
// to it. BasePanel::HideMe is not called, so the home screen stays up behind the panel.
void DeskTopUI::HideMe() {
    UIManager::Instance().ShowPanel<FallBackPanel>("FallBackPanel", UIManager::UIM_layer::Top,
                                                   [](FallBackPanel* exit) {
                                                       if (exit) exit->FallbackHomeOrExit(false);
                                                   });
}

float DeskTopUI::PlayAreaY(float templateY, float canvasHeight) {
    // Only the part above kPlayAreaBase scales with the canvas. A template y of 368 on a canvas
    // 2400 high gives (368 - 176) / 1920 * 2400 + 176 = 416.
    return (templateY - kPlayAreaBase) / kReferenceHeight * canvasHeight + kPlayAreaBase;
}

namespace {

// The height a block shows: for the play area, from its bottom to the top
// of its highest shown button, since the continue button is often hidden.
float ShownHeight(const engine::SceneObject& block, bool byChildren) {
    // Measured in the block's own space, where own.y is the bottom edge and can be negative. With
    // a bottom at -200 and the highest shown button reaching 110, the height is 310; with no shown
    // child it is 0.
    const engine::Rect own = block.rect().rect();
    if (!byChildren) return own.height;
    float top = own.y;
    for (int i = 0; i < block.ChildCount(); ++i) {
        const engine::SceneObject* child = block.Child(i);
        if (!child->activeSelf()) continue;
        // The child's position plus the top of its rectangle gives its top edge in the block's
        // space. The child's own scale is not counted.
        top = std::max(top, child->rect().localPosition().y + child->rect().rect().Max().y);
    }
    return top - own.y;
}

}  // namespace

// Rebuilds the column from the saved template position and the present canvas size, so it can run
// again after a resize or a change of the play buttons.
void DeskTopUI::Layout() {
    UIManager& ui = UIManager::Instance();
    const engine::Vec2 canvas{ui.Width(), ui.Height()};
    // A canvas without height gives nothing to lay out. Returning before laidOutFor_ is written
    // keeps the last real size on record.
    if (canvas.y <= 0) return;
    // Both records tell later calls what this layout was made for: OnUpdate compares the size and
    // SetContinueBtnActive the button.
    laidOutFor_ = canvas;
    laidOutContinue_ = continueShown_;
    std::vector<engine::SceneObject*> column;
    if (TopBar) column.push_back(TopBar.Get());
    // Blocks that are unset or already gone are left out, so they take no room in the column.
    for (auto& area : AdaptiveObjects)
        if (area) column.push_back(area.Get());
    engine::SceneObject* play = PlayBtnAre.Get();
    if (play) column.push_back(play);
    std::vector<float> heights;
    // Heights are pushed in column order, so heights[i], column[i] and at.tops[i] speak of the
    // same block.
    for (engine::SceneObject* block : column) heights.push_back(ShownHeight(*block, block == play));
    // Distance of the play area's bottom edge from the bottom of the canvas. The layout gets it
    // too, along with the heights of the blocks.
    const float floor = PlayAreaY(playAreaFrom_.y, canvas.y);
    const DeskTopUILayout at = DeskTopUILayout::For(canvas, floor, heights);
    const engine::Vec3 scale{at.scale, at.scale, 1};
    for (size_t i = 0; i < column.size(); ++i) {
        engine::RectTransform& r = column[i]->rect();
        r.SetLocalScale(scale);
        if (column[i] == play) {
            // The play area stands on the floor and shrinks towards it.
            r.SetAnchors({0.5f, 0}, {0.5f, 0});
            // With the pivot on the bottom edge, scaling leaves that edge on the floor. A centred
            // pivot would lift it as the block shrinks.
            r.SetPivot({0.5f, 0});
            r.SetAnchoredPosition({0, floor});
        } else {
            // The other blocks hang from their top edge.
            r.SetAnchors({0.5f, 1}, {0.5f, 1});
            r.SetPivot({0.5f, 1});
            // The tops are distances down from the canvas top, while y grows upwards, hence the
            // minus: a top of 300 is placed at -300.
            r.SetAnchoredPosition({0, -at.tops[i]});
        }
    }
}

void DeskTopUI::TableTypeChange(TabKind NextType, bool Ani) {
    if (HomeAre) HomeAre->SetActive(NextType == TabKind::Home);
    if (DailyAre) DailyAre->SetActive(NextType == TabKind::Daily);
    if (ThemeAre) ThemeAre->SetActive(NextType == TabKind::Theme);
    // Set before PaintTabs, which compares each tab with TableType to find the selected one.
    TableType = NextType;
    PaintTabs();
    UIManager& ui = UIManager::Instance();
    switch (NextType) {
        case TabKind::Daily:
            // A calendar that already exists is reused and told whether to animate. A new one is
            // created inside DailyAre, and `Ani` has no effect on it.
            if (auto* calendar = ui.GetPanel<DailyPanel>("DailyPanel"))
                calendar->ani(Ani);
            else
                ui.ShowPanel<DailyPanel>("DailyPanel", DailyAre.Get());
            break;
        case TabKind::Theme:
            // Existing statistics are only brought up to date, so the panel is created once and
            // its figures are refreshed on later visits.
            if (auto* stats = ui.GetPanel<StatisticsPanel>("StatisticsPanel"))
                stats->UpdateValue();
            else
                ui.ShowPanel<StatisticsPanel>("StatisticsPanel", ThemeAre.Get());
            break;
        case TabKind::Home:
            // Home has no panel of its own; its texts and buttons belong to this screen and are
            // rewritten on each switch to it.
            RefreshHome();
            break;
    }
}

void DeskTopUI::PaintTabs() {
    const bool dark = DataMgr::Instance().isBlackTheme;
    struct Tab {
        engine::Weak<engine::Text>& label;
        engine::Weak<engine::Image>& icon;
        const std::vector<std::string>& light;
        const std::vector<std::string>& dark;
        TabKind type;
    };
    // Each row ties a tab's label, icon and sprite lists to its type. The entries are references
    // to members, so the table copies no sprite lists. The Statistics parts go with
    // TabKind::Theme.
    Tab tabs[] = {
        {Home, HomeImg, HomeSprites, HomeSpritesDark, TabKind::Home},
        {Daily, DailyImg, DailySprites, DailySpritesDark, TabKind::Daily},
        {Statistics, StatisticsImg, StatisticsSprites, StatisticsSpritesDark, TabKind::Theme}};
    for (Tab& tab : tabs) {
        const bool on = tab.type == TableType;
        if (engine::Text* label = tab.label.Get())
            label->SetColor(on ? (dark ? SelectTextDark : SelectText)
                               : (dark ? UnSelectTextDark : UnSelectText));
        // A dark list with fewer than two pictures falls back to the light list, so the icon still
        // follows the selection.
        const std::vector<std::string>& sprites =
            dark && tab.dark.size() >= 2 ? tab.dark : tab.light;
        if (engine::Image* icon = tab.icon.Get(); icon && sprites.size() >= 2)
            icon->SetSprite(sprites[on ? 1 : 0]);
    }
}

void DeskTopUI::RefreshHome() {
    // One clock reading serves the time text and the date, so the two cannot fall on different
    // sides of midnight.
    const engine::LocalDateTime now = engine::WallClock::LocalNow();
    RefreshTimeText(now);
    if (engine::Image* logo = DailyTaskLogo.Get())
        logo->SetSprite(DailyTaskMgr::Instance().CheckComplete() ? DailyTaskCompleteLogo
                                                                 : DailyTaskWaitLogo);
    if (AppendLocalizerText* date = Date.Get())
        date->SetAppendKey(DailyMgr::GetMonthName(now.month, false), "",
                           DayText(now.day, Localizer::CurrentLanguage()), {});
    // The button names the state of today's daily board: "Done" once it is finished, "Start"
    // before that.
    if (LocalizerText* start = StartOrDone.Get())
        start->SetKey(DailyMgr::Instance().IfTodayTaskDone() ? "Done" : "Start");
    DataMgr& data = DataMgr::Instance();
    RefreshCoins(data.Coins());
    RefreshHints();
    // The stored indexes count from 0 and the shown levels from 1, so RelaxIdx 0 reads " Lv.1".
    if (LocalizerText* relax = RelaxLv.Get())
        relax->SetKey("RelaxId", " Lv." + std::to_string(data.RelaxIdx + 1));
    if (LocalizerText* master = ExpertLv.Get())
        master->SetKey("ExpertId", " Lv." + std::to_string(data.ExpertIdx + 1));
    PaintPlayButtons();
}

// For a language in chineseL the 5th becomes "5日" with no blank; for the others it becomes " 5",
// whose blank parts it from the month's name.
std::string DeskTopUI::DayText(int day, MySystemLanguage language) const {
    for (MySystemLanguage chinese : chineseL)
        if (chinese == language) return std::to_string(day) + "日";
    return " " + std::to_string(day);
}

void DeskTopUI::PaintPlayButtons() {
    // A saved mode-selection board decides the look of both buttons. With one, the continue button
    // is the blue one and the play button turns white; without one, the play button is blue and
    // stands alone.
    const std::shared_ptr<Save::GameData>& saved = DataMgr::Instance().ModeSelectGameData;
    const bool dark = DataMgr::Instance().isBlackTheme;
    engine::Image* play = PlayBtn ? PlayBtn->GetComponent<engine::Image>() : nullptr;
    engine::Text* playLabel = PlayBtn ? PlayBtn->GetComponentInChildren<engine::Text>() : nullptr;
    // Runs first, since it may lay the column out again; the painting below changes only sprites,
    // colours and text.
    SetContinueBtnActive(saved != nullptr);
    if (saved) {
        if (playLabel) playLabel->SetColor(kBlueLabel);
        if (ContinueBtn)
            if (auto* img = ContinueBtn->GetComponent<engine::Image>())
                img->SetSprite(BlueBtnSprite);
        if (play) {
            play->SetSprite(WhiteBtnSprite);
            // The white sprite is tinted for the dark theme, and UpdateTheme repeats this choice
            // when the theme changes.
            play->SetColor(dark ? kDarkWhiteButton : engine::Color::White());
        }
        if (LocalizerText* label = ContinueText.Get()) {
            static constexpr const char* kModes[] = {"Simple", "Ordinary", "Difficult", "Expert"};
            int m = static_cast<int>(saved->ZTtype.mode);
            // A mode outside 0 to 3 falls back to "Simple" instead of reading past the array; mode
            // 2 gives "Difficult".
            std::string key = m >= 0 && m < 4 ? kModes[m] : "Simple";
            // The difficulty's name, then the board's time after a blank.
            if (auto* append = dynamic_cast<AppendLocalizerText*>(label))
                append->SetAppendKey(key, "", " " + TimeSpan(saved->Time), {});
            else
                label->SetKey(key);
        }
    } else {
        if (playLabel) playLabel->SetColor(engine::Color::White());
        if (play) {
            play->SetSprite(BlueBtnSprite);
            // Resets the tint as well as the sprite, or the dark colour of the white button would
            // stay on the blue one.
            play->SetColor(engine::Color::White());
        }
    }
}

void DeskTopUI::SetContinueBtnActive(bool flag) {
    // The flag and the button are both updated before Layout, which copies the flag into
    // laidOutContinue_ and measures only the active buttons.
    continueShown_ = flag;
    if (ContinueBtn) ContinueBtn->SetActive(flag);
    // The play buttons grow or shrink by a row: the column is laid out again.
    if (laidOutFor_.y > 0 && flag != laidOutContinue_) Layout();
}

void DeskTopUI::RefreshTimeText(const engine::LocalDateTime& now) {
    // The time is recorded with the text, even if there is no text to write, so OnUpdate does not
    // refresh again for the same clock value.
    LastCurrentTime = now;
    if (engine::Text* t = DailyTaskTime.Get()) t->SetText(GameInfoMgr::GetHourMin(now));
}

void DeskTopUI::RefreshCoins(int coins) {
    if (engine::Text* t = Coins.Get()) t->SetText(std::to_string(coins));
}

void DeskTopUI::RefreshHints() {
    if (engine::Text* t = Hints.Get()) t->SetText(std::to_string(DataMgr::Instance().HintCount()));
}

void DeskTopUI::OnUpdate() {
    // A resized window lays the Home tab out again.
    UIManager& ui = UIManager::Instance();
    // Either side differing from the recorded canvas is enough, and Layout then records the new
    // size, so the column is not rebuilt in every frame.
    if (laidOutFor_.y > 0 && (ui.Width() != laidOutFor_.x || ui.Height() != laidOutFor_.y))
        Layout();
    const engine::LocalDateTime now = engine::WallClock::LocalNow();
    // Most frames end here. Past this point LastCurrentTime still holds the previous reading,
    // which the day comparison needs; both branches then overwrite it through RefreshTimeText.
    if (now == LastCurrentTime) return;
    // Past midnight the card names the new day and whether it is done yet.
    if (!engine::SameDay(now, LastCurrentTime))
        RefreshHome();
    else
        RefreshTimeText(now);
}

// Repaints what depends on the theme here without refreshing the values. The argument is ignored
// and the theme is read from DataMgr.
void DeskTopUI::UpdateTheme(bool) {
    const bool dark = DataMgr::Instance().isBlackTheme;
    ApplyTheme(dark);
    if (engine::Image* page = Page.Get()) page->SetColor(dark ? PageColorDark : PageColor);
    PaintTabs();
    // The play button is white, and so tinted by theme, only while the continue button shows. A
    // blue play button keeps its plain white tint.
    if (continueShown_)
        if (engine::Image* play = PlayBtn ? PlayBtn->GetComponent<engine::Image>() : nullptr)
            play->SetColor(DataMgr::Instance().isBlackTheme ? kDarkWhiteButton
                                                            : engine::Color::White());
}

std::string DeskTopUI::TimeSpan(float timer) {
    // Written as !(timer > 0) so that NaN is caught along with zero and negative times; infinity
    // is caught by the second test.
    if (!(timer > 0) || !std::isfinite(timer)) return "00:00";
    // Beyond a few years of play the float itself is coarse; cap the minutes.
    long seconds = static_cast<long>(std::fmin(timer, 1.0e9f));
    // Minutes are not carried into hours: 3725 seconds read "62:05".
    return Two(seconds / 60) + ":" + Two(seconds % 60);
}

// Gives the day's number within its year by adding the lengths of the earlier months. 1 March 2024
// is 31 + 28 + 1 + 1 = 61, and 1 March 2023 is 60.
int DeskTopUI::GetDayCount(const engine::LocalDateTime& time) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int y = time.year;
    // Years divisible by 100 are leap years only when 400 divides them too: 2000 is one, 1900 is
    // not.
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // A month outside 1 to 12 is pulled to the nearest end, which keeps the index inside kDays.
    // The day itself is added unchecked.
    int month = time.month < 1 ? 1 : (time.month > 12 ? 12 : time.month);
    int count = time.day;
    for (int m = 1; m < month; ++m) count += kDays[m - 1] + (m == 2 && leap ? 1 : 0);
    return count;
}

// Matches the button by its name; a name not listed here does nothing. Branches that go straight
// to GameStarts play no click sound here.
void DeskTopUI::OnBtnClick(const std::string& btnName) {
    AudioManager& audio = AudioManager::I();
    GameStarts& starts = GameStarts::Instance();
    UIManager& ui = UIManager::Instance();
    auto tab = [&](TabKind type) {
        // Tapping the current tab is silent, but TableTypeChange still runs and refreshes that
        // tab's content.
        if (TableType != type) audio.PlayAudio(eAudioType::ButtonClick);
        TableTypeChange(type, false);
    };
    if (btnName == "HomeBtn") {
        tab(TabKind::Home);
    } else if (btnName == "DailyBtn") {
        tab(TabKind::Daily);
    } else if (btnName == "StatisticsBtn") {
        tab(TabKind::Theme);
    } else if (btnName == "ThemePop") {
        audio.PlayAudio(eAudioType::ButtonClick);
        // Where the theme button stands, or the origin without one. The callback takes it by
        // value, so it does not depend on this call's locals.
        engine::Vec3 at = ThemePopBtn ? ThemePopBtn->rect().position() : engine::Vec3{};
        ui.ShowPanel<ThemePopPanel>("ThemePopPanel", UIManager::UIM_layer::Top,
                                    [at](ThemePopPanel* pop) {
                                        if (pop) pop->ChangeBackGroundPos(at.x, at.y, at.z, 0.735f);
                                    });
    } else if (btnName == "Setting") {
        audio.PlayAudio(eAudioType::Little_Button);
        ui.ShowPanel("SettingPanel", UIManager::UIM_layer::Bottom);
    } else if (btnName == "Play") {
        audio.PlayAudio(eAudioType::ButtonClick);
        ui.ShowPanel("ModeSelectPanel", UIManager::UIM_layer::Top);
    } else if (btnName == "Continue") {
        // The legacy mode-selection board it stands for has no way back in.
        engine::LogInfo("Continue: nothing to continue");
    } else if (btnName == "EndlessMode") {
        // A kept endless board leads to a panel first; without one a new endless game starts at
        // once.
        if (DataMgr::Instance().EndlessGameData) {
            audio.PlayAudio(eAudioType::ButtonClick);
            ui.ShowPanel("EndlessNewGamePanel", UIManager::UIM_layer::Top);
        } else {
            starts.NewEndless();
        }
    } else if (btnName == "Daily") {
        audio.PlayAudio(eAudioType::ButtonClick);
        // This is the daily card, not the "DailyBtn" tab. While today's board is unfinished the
        // card starts it; once it is done it opens the calendar instead.
        if (DailyMgr::Instance().IfTodayTaskDone()) {
            // A calendar made by this switch starts on today by itself; one
            // kept from earlier is moved there.
            DailyPanel* kept = ui.GetPanel<DailyPanel>("DailyPanel");
            TableTypeChange(TabKind::Daily, false);
            // Only a calendar that existed before the switch and is still the same panel is moved
            // to today. The pointer is compared with a fresh lookup before it is used.
            if (kept && kept == ui.GetPanel<DailyPanel>("DailyPanel")) kept->ChangeToNow();
        } else {
            starts.Daily();
        }
    } else if (btnName == "ReLaxLevel") {
        starts.Relax();
    } else if (btnName == "ExpertLevel") {
        starts.Master();
    } else if (btnName == "DailyTaskBase") {
        audio.PlayAudio(eAudioType::ButtonClick);
        ui.ShowPanel("DailyTaskPanel", UIManager::UIM_layer::Top);
    } else if (btnName == "Test") {
        VibrationTestPanel::Open();
    }
}
