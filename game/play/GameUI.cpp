/*
 * Runs the in-game screen around the board: layout, palette and theme, the pause, and the buttons.
 * ShowMe paints and lays out before it listens for changes, and HideMe clears the table, stops
 * listening and fades out. The board belongs to DeskMgr and may be absent, so methods look it up
 * when they need it. A pause is the overlay being active, which IsPaused reads and the board
 * actions end before they change anything. Work for other screens, such as the coin flight, the
 * theme popup's place and the home tab, goes out as PlayLinks signals.
 */
#include "game/play/GameUI.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/TemplateFields.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/base/DelayManager.h"
#include "game/base/EventsManager.h"
#include "game/board/BoardPalette.h"
#include "game/board/DeskMgr.h"
#include "game/board/GameInfoMgr.h"
#include "game/board/InteractionMgr.h"
#include "game/daily/DailyMgr.h"
#include "game/data/DataMgr.h"
#include "game/data/RecipePools.h"
#include "game/data/StatisticsMgr.h"
#include "game/data/ThemeMgr.h"
#include "game/framework/AudioManager.h"
#include "game/framework/UIManager.h"
#include "game/play/BoardActions.h"
#include "game/play/PlayLinks.h"
#include "game/play/TraySplit.h"
#include "game/services/AdCtrl.h"
#include "game/services/FirebaseUtils.h"
#include "platform/config/DeveloperSettings.h"

using AudioTypeDefine::eAudioType;
using equalitys::GameMode;
using AdSpcae = FirebaseUtils::AdSpcae;
using AdMode = FirebaseUtils::AdMode;
using PlayButtomMode = FirebaseUtils::PlayButtomMode;

namespace {

constexpr const char* kPanelName = "GameUI";
constexpr float kShowSeconds = 0.2f;
constexpr float kHideSeconds = 0.3f;
constexpr float kHideStartAlpha = 0.7f;

void ClickSound() {
    AudioManager::I().PlayAudio(eAudioType::Little_Button);
}

// The open in-game screen, if any.
GameUI* OpenScreen() {
    return UIManager::Exists() ? UIManager::Instance().GetPanel<GameUI>(kPanelName) : nullptr;
}

void SetBanner(bool on) {
    AdCtrl::Instance().SetBanner(on);
}

// Two colours the board would take for one: the sum of the squared
// differences of their components below 1e-10.
bool SameColor(const engine::Color& a, const engine::Color& b) {
    // The limit forgives float rounding and little else: one step of 1/255 in a single component
    // already gives about 1.5e-5, far above 1e-10.
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

// Says once a run when a theme and shape of the palette paints two of the
// board's roles alike, so a player could not tell them apart.
void CheckRoleColors(const BoardPalette& palette) {
    static bool checked = false;
    if (checked) return;
    // Both themes and all shapes are checked in this first call, so a later change of theme or
    // shape needs no new check.
    checked = true;
    for (bool dark : {false, true})
        for (int shape = 0; shape < palette.ShapeCount(); ++shape) {
            const BoardColors c = palette.Colors(dark, shape);
            const engine::Color roles[] = {c.PlayAreAlready, c.PlayAreWait, c.DigAreOrRight,
                                           c.Wrong};
            // Each pair is compared once, 3 + 2 + 1 = 6 for the four roles. A match is only
            // logged; the palette is used as it is.
            for (size_t i = 0; i < std::size(roles); ++i)
                for (size_t j = i + 1; j < std::size(roles); ++j)
                    if (SameColor(roles[i], roles[j]))
                        engine::LogWarning(std::string("GameUI: the ") + (dark ? "dark" : "light") +
                                           " palette of shape " + std::to_string(shape) +
                                           " paints two cell roles in one colour");
        }
}

}  // namespace

// ---- Life ----

void GameUI::ReadFields(const engine::TemplateFields& f) {
    BasePanel::ReadFields(f);
    // The three helpers return an empty reference for a missing key, so a template may leave a
    // control out.
    auto text = [&f](const char* key) {
        return f.Has(key) ? engine::Weak<engine::Text>(f.Component<engine::Text>(key))
                          : engine::Weak<engine::Text>();
    };
    auto object = [&f](const char* key) {
        return f.Has(key) ? engine::Weak<engine::SceneObject>(f.Object(key))
                          : engine::Weak<engine::SceneObject>();
    };
    auto image = [&f](const char* key) {
        return f.Has(key) ? engine::Weak<engine::Image>(f.Component<engine::Image>(key))
                          : engine::Weak<engine::Image>();
    };
    Test = text("Test");
    SAChange = text("SAChange");
    DebugText = text("DebugText");
    CoinCount = text("CoinCount");
    CoinBase = object("CoinBase");
    DebugAre = object("DebugAre");
    ThemePopBtn = object("ThemePopBtn");
    CoinBtn = object("CoinBtn");
    Table = object("Table");
    PauseBase = image("PauseBase");
    Pause = image("Pause");
    PauseBtnLogo = image("PauseBtnLogo");
    if (f.Has("input")) input = f.Component<engine::InputField>("input");
    f.Read("PauseSprite", PauseSprite);
    f.Read("PauseContinue", PauseContinue);
    f.Read("PauseSpriteDark", PauseSpriteDark);
    f.Read("PauseContinueDark", PauseContinueDark);
    f.Read("PointBenchmark", PointBenchmark);
    for (engine::SceneObject* o : f.Objects("DeveloperControls")) DeveloperControls.emplace_back(o);
    for (engine::SceneObject* o : f.Objects("AdaptiveObjects")) AdaptiveObjects.emplace_back(o);
}

void GameUI::OnCreate() {
    BasePanel::OnCreate();
    // LayOut scales from these template positions and not from the current ones, so repeated
    // layouts do not add up. They must be taken before the first LayOut moves anything.
    for (auto& o : AdaptiveObjects)
        if (engine::SceneObject* obj = o.Get())
            adaptiveFrom_.push_back({o, obj->rect().anchoredPosition().y});
    if (engine::SceneObject* t = Table.Get()) tableBottomFrom_ = t->rect().offsetMin().y;
    // A developer's switch, never the player's save files.
    developerOn_ = platform::DeveloperSettings::Load().developerButtons;
    for (auto& o : DeveloperControls)
        if (engine::SceneObject* obj = o.Get()) obj->SetActive(developerOn_);
    if (engine::SceneObject* area = DebugAre.Get()) area->SetActive(false);
}

// ---- Showing and hiding ----

void GameUI::ShowMe() {
    BasePanel::ShowMe();
    // Hidden before the painting and layout below, so the player first sees the finished screen as
    // it fades in.
    if (engine::CanvasGroup* group = cG.Get()) group->SetAlpha(0);
    // Written by hand here because CoinsChanged, connected in Listen, reports later changes and
    // not the present amount.
    if (engine::Text* coins = CoinCount.Get())
        coins->SetText(std::to_string(DataMgr::Instance().Coins()));
    UpdateDeskInspectValues();
    LayOut();
    Listen();
    // The pause picture sits in the middle of the board as it is laid out now.
    DeskMgr* desk = DeskMgr::TryGet();
    if (engine::Image* picture = Pause.Get(); picture && desk && desk->PlayAre)
        picture->Object()->rect().SetPosition(desk->PlayAre->rect().position());
    engine::Sequence seq = engine::Sequence::Create();
    if (engine::CanvasGroup* group = cG.Get())
        seq.Join(engine::tween::Fade(group, 1, kShowSeconds));
    else
        seq.AppendInterval(kShowSeconds);
    AddUiAnimation(seq, false);
    // Set while the fade is only queued, so the board counts as loaded before the screen has
    // reached full alpha.
    if (desk) desk->IsLoaded = true;
}

void GameUI::HideMe() {
    if (HidePending()) return;
    BasePanel::HideMe();
    // The fade out begins at 0.7 at once instead of from full alpha, so the screen dims visibly at
    // the moment of leaving.
    if (engine::CanvasGroup* group = cG.Get()) group->SetAlpha(kHideStartAlpha);
    // Pooled cells keep no hidden number into the next board; the clock of
    // the board being left stays stopped.
    if (IsPaused()) {
        // TimeContinue would do the same for the overlay and numbers but would also call
        // StartGame, so its parts are written out here.
        if (engine::Image* overlay = PauseBase.Get()) overlay->Object()->SetActive(false);
        if (DeskMgr* desk = DeskMgr::TryGet()) ShowBoardNumbers(*desk, true);
    }
    // Comes after the numbers are back, because ShowBoardNumbers walks the board's lists of cells
    // and tiles. Anything that saves the board has to run before this too.
    if (DeskMgr* desk = DeskMgr::TryGet()) desk->ClearTable();
    Unlisten();
    engine::Sequence seq = engine::Sequence::Create();
    if (engine::CanvasGroup* group = cG.Get())
        seq.Join(engine::tween::Fade(group, 0, kHideSeconds));
    else
        seq.AppendInterval(kHideSeconds);
    seq.OnComplete([] { UIManager::Instance().HidePanel(kPanelName); });
    AddUiAnimation(seq, false);
}

// Removes the screen within the call. Unlike HideMe it does not fade, clear the table or bring
// back hidden numbers, so the caller must already have the board in the state it wants.
void GameUI::NoTweenHideMe() {
    Unlisten();
    UIManager::Instance().HidePanel(kPanelName);
}

void GameUI::Listen() {
    EventsManager& events = EventsManager::Instance();
    // Removing before adding keeps one listener when Listen runs twice. This relies on two
    // callbacks bound to the same object and method being equal, as does Unlisten, which binds a
    // new one to remove this one. The event name must match its sender letter for letter.
    auto size = Callback<engine::Vec2>::Bind(this, &GameUI::ScreenSizeUpdate);
    events.RemoveListener("ScrrenSizeUpdate", size);
    events.AddEventsListener("ScrrenSizeUpdate", size);
    ListenTheme();
    DataMgr::Instance().CoinsChanged.Connect(this, [this](int coins) {
        if (engine::Text* t = CoinCount.Get()) t->SetText(std::to_string(coins));
    });
    // A replay shows the board's numbers again, from whatever started it.
    if (DeskMgr* desk = DeskMgr::TryGet())
        desk->RePlayStarted.Connect(this, [this] { ContinueIfPaused(); });
}

void GameUI::Unlisten() {
    EventsManager::Instance().RemoveListener(
        "ScrrenSizeUpdate", Callback<engine::Vec2>::Bind(this, &GameUI::ScreenSizeUpdate));
    UnlistenTheme();
    DataMgr::Instance().CoinsChanged.Disconnect(this);
}

// ---- Layout ----

void GameUI::LayOut() {
    const UIManager& ui = UIManager::Instance();
    // A canvas without a size yet falls back to the reference resolution; a height of 0 would put
    // all the adaptive objects at y = 0.
    const float canvasHeight =
        ui.Height() > 0 ? ui.Height() : engine::Canvas::kReferenceResolution.y;
    const float canvasWidth = ui.Width() > 0 ? ui.Width() : engine::Canvas::kReferenceResolution.x;
    for (const AdaptiveY& a : adaptiveFrom_)
        if (engine::SceneObject* o = a.object.Get()) {
            engine::Vec2 p = o->rect().anchoredPosition();
            // Positions follow the canvas height: a template y of -200 on a canvas 2400 high
            // becomes -200 / 1920 * 2400 = -250. The x stays as it is.
            o->rect().SetAnchoredPosition({p.x, a.y / 1920.0f * canvasHeight});
        }
    if (engine::SceneObject* t = Table.Get()) {
        engine::Vec2 bottom = t->rect().offsetMin();
        // This edge follows the width, not the height: a template value of 300 on a canvas 1200
        // wide becomes 300 * 1200 / 1080 = 333.3.
        t->rect().SetOffsetMin({bottom.x, tableBottomFrom_ * canvasWidth / 1080.0f});
    }
    DeskMgr* desk = DeskMgr::TryGet();
    // Without a board or its table the split is left alone, and Point keeps the value of the last
    // full layout.
    if (!desk || !desk->Table) return;
    const play::TraySplit split =
        play::SplitTable(PointBenchmark, UIManager::AspectRatio(), desk->Table->rect().size().y);
    Point = split.point;
    ApplySplit(split.boardBottom, split.trayTop);
}

void GameUI::ApplySplit(float boardBottom, float trayTop) {
    DeskMgr* desk = DeskMgr::TryGet();
    if (!desk || !desk->PlayAre || !desk->DigAre) return;
    // Only the two edges that face each other move, the board's bottom and the tray's top. Their
    // other offsets are written back unchanged.
    engine::RectTransform& board = desk->PlayAre->rect();
    board.SetOffsetMin({board.offsetMin().x, boardBottom});
    engine::RectTransform& tray = desk->DigAre->rect();
    tray.SetOffsetMax({tray.offsetMax().x, trayTop});
}

void GameUI::UpdateNoviceView() {
    DeskMgr* desk = DeskMgr::TryGet();
    if (!desk || !desk->Table) return;
    // The guide has its own split, worked out from the table's height alone. Point is not touched,
    // and a later LayOut replaces this split with the usual one.
    const play::TraySplit split = play::GuideSplit(desk->Table->rect().size().y);
    ApplySplit(split.boardBottom, split.trayTop);
}

void GameUI::ScreenSizeUpdate(engine::Vec2 size) {
    if (DeskMgr* desk = DeskMgr::TryGet()) desk->ScreenSizeUpdate(size);
}

void GameUI::UpdateRegionalOperations() {
    // This pass places things at once and the delayed one corrects them. Running twice does no
    // harm because LayOut starts from the stored template values.
    LayOut();
    // The table has its new size only after this frame's layout.
    engine::Weak<GameUI> self(this);
    DelayManager::DelayCallBack(
        0,
        [self] {
            if (GameUI* screen = self.Get()) screen->LayOut();
        },
        Object());
}

void GameUI::ShowEndLessRulePanel() {
    DelayManager::DelayCallBack(
        0.2f,
        [] {
            // The flag falls when the panel is about to open, not when it is asked for, so during
            // the 0.2 s the rules still count as not shown.
            DataMgr::Instance().IsNeedEndLessRulePop = false;
            UIManager::Instance().ShowPanel("EndlessRulePanel", UIManager::UIM_layer::Top);
        },
        Object());
}

// ---- Palette and theme ----

void GameUI::UpdateDeskInspectValues() {
    DeskMgr* desk = DeskMgr::TryGet();
    if (!desk) return;
    const BoardPalette& palette = BoardPalette::Shipped();
    CheckRoleColors(palette);
    const int stored = ThemeMgr::Instance().SquaresToggleIdx;
    // With 5 shapes a stored 7 becomes 4 and a stored -1 becomes 0. Only the shape in use is
    // corrected; the stored setting stays as it was. The palette must have at least one shape for
    // the clamp to be valid.
    const int shape = std::clamp(stored, 0, palette.ShapeCount() - 1);
    if (shape != stored)
        engine::LogWarning("GameUI: cell shape " + std::to_string(stored) + " is not one of the " +
                           std::to_string(palette.ShapeCount()) + " shapes; shape " +
                           std::to_string(shape) + " is used");
    desk->SetPalette(palette.Colors(DataMgr::Instance().isBlackTheme, shape), shape);
}

void GameUI::SwapSprite() {
    // Every cell keeps its colour state, so the new palette repaints each in
    // its own role, one in the middle of a colour animation too.
    UpdateDeskInspectValues();
}

void GameUI::UpdateTheme(bool) {
    // The argument is ignored and the theme is read from the record, so a call with either value
    // paints the stored theme.
    const bool dark = DataMgr::Instance().isBlackTheme;
    const DeskMgr* desk = DeskMgr::TryGet();
    const bool special = desk && desk->IsSpecial;
    for (const ImageColorEntry& e : ImageThemeChangeItems) {
        engine::Image* img = e.Image.Get();
        if (!img) continue;
        if (dark) {
            img->SetColor(e.Color);
            continue;
        }
        // In the light theme the entry's own colour is not used: the object's name picks the tint
        // and other images turn white. Renaming one of these objects in the template therefore
        // changes its colour.
        const std::string& name = img->Object()->name();
        if (name == "SafeArea" || name == "Top")
            img->SetColor({246 / 255.0f, 246 / 255.0f, 246 / 255.0f, 1});
        else if (name == "RegionalOperations")
            img->SetColor({1, 1, 252 / 255.0f, 1});
        else
            img->SetColor(engine::Color::White());
    }
    for (const TextColorEntry& e : TextThemeChangeItems) {
        engine::Text* t = e.text.Get();
        // A special level's caption keeps the colour its title gave it.
        if (!t || (special && t->Object()->name() == "ModeSlelectAreText")) continue;
        e.Apply(dark);
    }
    for (const SpriteEntry& e : SpriteThemeChangeItems) e.Apply(dark);
    // Runs after the sprite entries, so if one of them paints the pause button, the icon for the
    // current state still wins.
    ShowPauseIcon();
    SwapSprite();
}

// ---- Pause ----

bool GameUI::IsPaused() const {
    // Without an overlay the screen never counts as paused, and "PauseBtn" then calls
    // SetTimeContinue at each press.
    const engine::Image* overlay = PauseBase.Get();
    return overlay && overlay->Object()->activeSelf();
}

void GameUI::ShowPauseIcon() {
    engine::Image* logo = PauseBtnLogo.Get();
    if (!logo) return;
    const bool paused = IsPaused();
    // The icon shows what a press will do, so a paused screen shows the continue picture. A
    // missing dark picture falls back to the light one of the same state, and if that is empty too
    // the button keeps its present sprite.
    const std::string& light = paused ? PauseContinue : PauseSprite;
    const std::string& dark = paused ? PauseContinueDark : PauseSpriteDark;
    const std::string& icon = DataMgr::Instance().isBlackTheme && !dark.empty() ? dark : light;
    if (!icon.empty()) logo->SetSprite(icon);
}

// Starts the pause, whatever its name suggests: numbers off, game stopped. The overlay has to be
// switched on before ShowPauseIcon, which reads the state from it.
void GameUI::SetTimeContinue() {
    if (engine::Image* overlay = PauseBase.Get()) overlay->Object()->SetActive(true);
    ShowPauseIcon();
    if (DeskMgr* desk = DeskMgr::TryGet()) ShowBoardNumbers(*desk, false);
    GameInfoMgr::Instance().StopGame();
}

// The reverse of SetTimeContinue, with the overlay again changed before the icon. It starts the
// game clock without asking whether there was a pause, so callers that are not sure use
// ContinueIfPaused.
void GameUI::TimeContinue() {
    if (engine::Image* overlay = PauseBase.Get()) overlay->Object()->SetActive(false);
    ShowPauseIcon();
    GameInfoMgr::Instance().StartGame();
    if (DeskMgr* desk = DeskMgr::TryGet()) ShowBoardNumbers(*desk, true);
}

void GameUI::ContinueIfPaused() {
    if (IsPaused()) TimeContinue();
}

void GameUI::ShowBoardNumbers(DeskMgr& desk, bool on) {
    // When numbers are switched on, a tile's parent is not checked, so a tile that left the board
    // while its number was hidden gets it back as well.
    auto show = [on](Diamond* d) {
        if (d && d->text) d->text->Object()->SetActive(on);
    };
    for (Diamond* cell : desk.Diamonds) show(cell);
    // Tiles in the tray keep their numbers: only what is on the board hides.
    for (Diamond* tile : desk.DigitalAreList)
        if (tile && (on || tile->Object()->Parent() == desk.PlayAre)) show(tile);
    numbersHidden_ = !on;
}

// ---- Buttons ----

void GameUI::OnBtnClick(const std::string& btnName) {
    // A name that matches none of the branches ends in DeveloperButton, provided a board is open.
    // Most board buttons test IsPlaying before they make a sound or end a pause, so a refused
    // press leaves no trace.
    DeskMgr* desk = DeskMgr::TryGet();
    UIManager& ui = UIManager::Instance();
    if (btnName == "SettingBtn") {
        ClickSound();
        // This holds the clock through GameInfoMgr and not through the overlay, so IsPaused does
        // not change while the settings open.
        GameInfoMgr::Instance().PauseTimer();
        SetBanner(false);
        ui.ShowPanel("SettingPanel", UIManager::UIM_layer::Bottom);
    } else if (btnName == "ThemePop") {
        ClickSound();
        // The popup arrives through a callback, so the button is held weakly and looked up again
        // there; if either is gone, no position is sent.
        engine::Weak<engine::SceneObject> button = ThemePopBtn;
        ui.ShowPanel<BasePanel>(
            "ThemePopPanel", UIManager::UIM_layer::Top, [button](BasePanel* popup) {
                engine::SceneObject* b = button.Get();
                if (!popup || !b) return;
                PlayLinks& links = PlayLinks::Instance();
                if (links.ThemePopupOpened.Count() == 0)
                    engine::LogInfo("GameUI: nothing places the theme popup; it opens where it is");
                links.ThemePopupOpened.Raise(popup, b->rect().position(), 0.735f);
            });
    } else if (btnName == "RePlayBtn") {
        if (!desk || !desk->IsPlaying) return;
        ClickSound();
        ui.ShowPanel("RePlayPopPanel", UIManager::UIM_layer::Top);
    } else if (btnName == "SortBtn") {
        if (!desk || !desk->IsPlaying) return;
        // The pause ends first so that the tiles are not rearranged with their numbers hidden.
        ContinueIfPaused();
        desk->Sort();
    } else if (btnName == "UndoBtn") {
        if (!desk || !desk->IsPlaying) return;
        ContinueIfPaused();
        // Sent before the board answers, so the event counts presses and not tiles taken back.
        FirebaseUtils::SortOrCancelButtomEvent(PlayButtomMode::cancel, desk->GameMode, desk->mode);
        play::Undo(*desk);
    } else if (btnName == "HintBtn") {
        if (desk) HintPressed(*desk);
    } else if (btnName == "FallbackBtn") {
        // HidePending matters here: HideMe has already cleared the table, so leaving a second time
        // during the fade would save the emptied board.
        if (!desk || !desk->IsPlaying || HidePending()) return;
        LeaveBoard(true);
    } else if (btnName == "PauseBtn") {
        ClickSound();
        if (IsPaused())
            TimeContinue();
        else
            SetTimeContinue();
    } else if (btnName == "PauseBase") {
        // A tap on the overlay ends the pause.
        TimeContinue();
    } else if (btnName == "Commit") {
        AudioManager::I().PlayAudio(eAudioType::Shuffle);
        ContinueIfPaused();
        // With automatic commit the board is judged at once; otherwise CheckWinPanel asks, and its
        // "Yes" leads to the same CommitCheck.
        if (GameInfoMgr::Instance().AutoCommit())
            play::CommitCheck();
        else
            ui.ShowPanel("CheckWinPanel", UIManager::UIM_layer::Top);
    } else if (btnName == "CoinBtn") {
        // A press during a coin flight is dropped, so no second reward ad starts before the first
        // coins have landed.
        if (coinsFlying_) return;
        CoinPressed();
    } else if (btnName == "Skip") {
        if (desk) desk->SendGuideSkip();
        // "Skip" and "OKBtn" both end the guide with this signal and differ in what they report.
        // Opening the first level is left to the listener.
        PlayLinks::Instance().GuideFinished.Raise();
        if (PlayLinks::Instance().GuideFinished.Count() == 0)
            engine::LogInfo("GameUI: nothing opens the first level after the guide");
    } else if (btnName == "OKBtn") {
        FirebaseUtils::GuideComplete(2, 1);
        PlayLinks::Instance().GuideFinished.Raise();
        if (PlayLinks::Instance().GuideFinished.Count() == 0)
            engine::LogInfo("GameUI: nothing opens the first level after the guide");
    } else if (desk) {
        DeveloperButton(btnName, *desk);
    }
}

void GameUI::HintPressed(DeskMgr& desk) {
    DataMgr& data = DataMgr::Instance();
    // One stored hint is enough whatever the coins, and so are coins equal to kHintPrice with no
    // hint left; one coin less leads to the ad. Nothing is spent here, since that belongs to the
    // board's Hint.
    if (data.HintCount() > 0 || data.Coins() >= kHintPrice) {
        if (!desk.IsPlaying) return;
        ContinueIfPaused();
        FirebaseUtils::HintOrRestartButtomEvent(PlayButtomMode::hint, desk.GameMode, desk.mode,
                                                desk.type.id);
        play::Hint(desk);
        return;
    }
    // The hint comes through the record's setter, which refreshes the button
    // of whatever screen is open then; it is not spent by this press.
    AdCtrl::Instance().ShowRewardAd(AdSpcae::hint, Callback<>::Free([] {
                                        // The count is read when the reward arrives, not at the
                                        // press, so hints gained or spent in between are kept.
                                        DataMgr& record = DataMgr::Instance();
                                        record.HintCount(record.HintCount() + 1);
                                        FirebaseUtils::AdEvent(AdMode::reward, AdSpcae::hint);
                                    }));
}

void GameUI::CoinPressed() {
    // The reward belongs to the player, not to this screen: closed meanwhile,
    // the coins are credited all the same.
    AdCtrl::Instance().ShowRewardAd(AdSpcae::coins_get, Callback<>::Free([] {
                                        FirebaseUtils::AdEvent(AdMode::reward, AdSpcae::coins_get);
                                        // An open screen credits the coins itself in
                                        // CointBtnClick. The return is needed, or the lines below
                                        // would credit them a second time.
                                        if (GameUI* screen = OpenScreen()) {
                                            screen->CointBtnClick();
                                            return;
                                        }
                                        DataMgr& record = DataMgr::Instance();
                                        record.Coins(record.Coins() + kCoinReward);
                                    }));
}

void GameUI::CointBtnClick() {
    // The record holds the whole reward at once; the flight only shows it.
    DataMgr& record = DataMgr::Instance();
    record.Coins(record.Coins() + kCoinReward);
    PlayLinks& links = PlayLinks::Instance();
    // With no listener there would be no flight and no CoinFlightLanded, so the method stops
    // before it locks the buttons.
    if (links.CoinFlightWanted.Count() == 0) return;
    DeskMgr* desk = DeskMgr::TryGet();
    if (desk) desk->setAllButton(false);
    // Set before the signal goes out: a listener that lands the coins at once would otherwise be
    // ignored by CoinFlightLanded, and the buttons would stay locked.
    coinsFlying_ = true;
    // At least one coin flies, even when the board's CoinCount is 0 or there is no board.
    links.CoinFlightWanted.Raise(desk ? std::max(1, desk->CoinCount) : 1, CoinBtn.Get(),
                                 CoinBase.Get());
}

void GameUI::CoinFlightLanded() {
    // A landing without a flight under way is ignored, so it cannot unlock buttons that something
    // else has switched off.
    if (!coinsFlying_) return;
    coinsFlying_ = false;
    // If the board stopped being played during the flight, its buttons stay off.
    if (DeskMgr* desk = DeskMgr::TryGet(); desk && desk->IsPlaying) desk->setAllButton(true);
}

// ---- Leaving the board ----

void GameUI::OnEscape() {
    // Leaving during the fade would save a cleared table, as with "FallbackBtn", and a coin flight
    // is allowed to land first.
    if (HidePending() || coinsFlying_) return;
    DeskMgr* desk = DeskMgr::TryGet();
    if (!desk || !desk->IsPlaying) return;
    // Esc with the mouse held would leave a tile in the player's hand.
    if (const InteractionMgr* in = InteractionMgr::TryGet(); in && in->IsDrag) return;
    LeaveBoard(false);
}

// `pressed` tells the on-screen button from the back key: only the button reports the return event
// and makes the click sound. The rest is the same for both.
void GameUI::LeaveBoard(bool pressed) {
    DeskMgr* desk = DeskMgr::TryGet();
    if (!desk) return;
    SetBanner(false);
    if (pressed) {
        FirebaseUtils::GameReturnEvent(desk->GameMode, desk->mode, desk->type.id);
        ClickSound();
    }
    // The order is fixed: the board is saved while it still has its tiles, the home screen is
    // asked for, and then HideMe clears the table and starts the fade.
    play::SaveBoard(*desk);
    ShowHomeTab(desk->GameMode == GameMode::Daily);
    HideMe();
}

void GameUI::ShowHomeTab(bool daily) {
    auto tab = [daily] {
        PlayLinks& links = PlayLinks::Instance();
        if (links.HomeTabWanted.Count() == 0)
            engine::LogInfo("GameUI: no home screen takes the tab it should show");
        links.HomeTabWanted.Raise(daily);
    };
    UIManager& ui = UIManager::Instance();
    // A home screen that is already open gets the signal now. Otherwise it waits for the callback
    // of ShowPanel, since a screen that connects while it is being made would miss an earlier
    // signal.
    if (ui.IsOpen("DeskTopUI")) {
        tab();
        return;
    }
    ui.ShowPanel<BasePanel>("DeskTopUI", UIManager::UIM_layer::Bottom,
                            [tab](BasePanel*) { tab(); });
}

// ---- Developer controls ----

bool GameUI::DeveloperButton(const std::string& btnName, DeskMgr& desk) {
    // Names are checked before the switch, so an unknown button returns false quietly while a
    // known one pressed with the switch off is logged and returns true as handled.
    static const char* const kNames[] = {"Debug",    "AddTen",           "AddCoins",
                                         "AutoWin",  "AutoDailyGiftWin", "NextGame",
                                         "ChangeTo", "SAChange"};
    if (std::none_of(std::begin(kNames), std::end(kNames),
                     [&](const char* n) { return btnName == n; }))
        return false;
    if (!developerOn_) {
        engine::LogWarning("GameUI: developer button " + btnName + " pressed while they are off");
        return true;
    }
    DataMgr& data = DataMgr::Instance();
    // Relax and Master keep an index into a table of levels. In other modes the level buttons
    // below change no board.
    const bool levels = desk.GameMode == GameMode::Relax || desk.GameMode == GameMode::Master;
    if (btnName == "Debug") {
        if (engine::SceneObject* area = DebugAre.Get()) area->SetActive(!area->activeSelf());
        if (engine::Text* t = DebugText.Get())
            t->SetText(std::string("GameMode :") + equalitys::GameModeName(desk.GameMode) +
                       " Mode :" + equalitys::ModeName(desk.mode) +
                       " Level :" + std::to_string(desk.type.id));
        if (engine::Text* t = SAChange.Get()) t->SetText(std::to_string(data.LevelFlag));
    } else if (btnName == "AddTen") {
        data.HintCount(data.HintCount() + 10);
    } else if (btnName == "AddCoins") {
        data.Coins(data.Coins() + 500);
    } else if (btnName == "AutoWin") {
        desk.GameWin(nullptr);
    } else if (btnName == "AutoDailyGiftWin") {
        engine::LogInfo("AutoDailyGiftWin");
        // Raised before GameWin so that it is already set while the win is handled.
        DailyMgr::Instance().NeedGiftAni = true;
        desk.GameWin(nullptr);
    } else if (btnName == "NextGame") {
        if (levels)
            JumpToLevel(desk,
                        (desk.GameMode == GameMode::Relax ? data.RelaxIdx : data.ExpertIdx) + 1);
    } else if (btnName == "ChangeTo") {
        if (!levels) return true;
        const engine::InputField* field = input.Get();
        const std::string typed = field ? field->text() : std::string();
        int n = 0;
        // The whole text must be a number: "12a" stops before its end, " 5" fails because
        // from_chars skips no spaces, and an empty or overflowing text sets err. All of these are
        // refused along with 0 and numbers past the table.
        auto [end, err] = std::from_chars(typed.data(), typed.data() + typed.size(), n);
        RecipePools& pools = RecipePools::Instance();
        const int length =
            static_cast<int>(desk.GameMode == GameMode::Relax ? pools.RelaxTypePool().size()
                                                              : pools.MasterTypePool().size());
        if (err != std::errc() || end != typed.data() + typed.size() || n < 1 || n > length) {
            engine::LogWarning("GameUI: level \"" + typed + "\" is not one of 1 to " +
                               std::to_string(length));
            return true;
        }
        // Typed levels count from 1 and the stored index from 0, so typing 1 opens index 0.
        JumpToLevel(desk, n - 1);
    } else if (btnName == "SAChange") {
        data.LevelFlag = data.LevelFlag == 0 ? 1 : 0;
        if (engine::Text* t = SAChange.Get()) t->SetText(std::to_string(data.LevelFlag));
        RecipePools& pools = RecipePools::Instance();
        // Called after the new flag is in the record and before GetZTType, so the recipe below is
        // taken after the pools have changed.
        pools.ChangeFlag();
        if (!levels) return true;
        const bool relax = desk.GameMode == GameMode::Relax;
        const ZTType recipe = pools.GetZTType(relax ? RecipePools::ZTTypeLevel::Relax
                                                    : RecipePools::ZTTypeLevel::Expert);
        // The board made here is counted as a new game by this line; JumpToLevel adds no such
        // count itself.
        StatisticsMgr::Instance().AddValue(desk.GameMode, recipe.mode, "TotalGame", 1);
        desk.GeneTable(recipe, desk.GameMode, false);
    }
    return true;
}

void GameUI::JumpToLevel(DeskMgr& desk, int index) {
    DataMgr& data = DataMgr::Instance();
    // GetZTType is told the kind of level but not the index, so the new index must be in the
    // record before that call.
    const bool relax = desk.GameMode == GameMode::Relax;
    (relax ? data.RelaxIdx : data.ExpertIdx) = index;
    // Shows the index counted from 0, so a jump to typed level 12 shows 11.
    if (engine::Text* t = Test.Get()) t->SetText(std::to_string(index));
    // The recipe pools decide what lies past the end of the table.
    const ZTType recipe = RecipePools::Instance().GetZTType(
        relax ? RecipePools::ZTTypeLevel::Relax : RecipePools::ZTTypeLevel::Expert);
    desk.GeneTable(recipe, desk.GameMode, false);
}
