/*
 * Builds and runs the result page that follows a finished board, then takes the player home or
 * into the next one. ShowMe starts the fade-in; the result arrives afterwards through the
 * ResultShown link, and NewRecord then fills the page once and may add the banner to the fade
 * still running. The buttons stay off until the opening sequence ends. A press runs as a
 * coroutine, which in most modes waits for an interstitial before hiding the page and moving on.
 * Mode and difficulty are copied from the board during the build, because the choice of the next
 * board rests on them.
 */
#include "game/play/GameWinPanel.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TemplateFields.h"
#include "engine/core/UserData.h"
#include "engine/render/SpriteStore.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "game/board/BoardLinks.h"
#include "game/board/DeskMgr.h"
#include "game/board/GameInfoMgr.h"
#include "game/daily/DailyMgr.h"
#include "game/data/DataMgr.h"
#include "game/data/RecipePools.h"
#include "game/data/StatisticsMgr.h"
#include "game/framework/AudioManager.h"
#include "game/framework/ScreenLinks.h"
#include "game/framework/UIManager.h"
#include "game/i18n/LocalizerText.h"
#include "game/play/GameUI.h"
#include "game/services/AdCtrl.h"

namespace tw = engine::tween;
using equalitys::GameMode;
using equalitys::TableType;
using Sound = AudioTypeDefine::eAudioType;

namespace {

// Indexed by the numeric value of the mode, so the order must follow that enum. ShowModeValues
// clamps the index to 0..3 before it reads here.
constexpr const char* kModeKeys[] = {"Simple", "Ordinary", "Difficult", "Expert"};

// A key the template lacks leaves the reference untouched, so a template may omit parts. This is
// why the rest of the code tests each reference before using it.
template <typename T>
void ReadPart(const engine::TemplateFields& f, const char* key, engine::Weak<T>& out) {
    if (f.Has(key)) out = f.Component<T>(key);
}
void ReadObject(const engine::TemplateFields& f, const char* key,
                engine::Weak<engine::SceneObject>& out) {
    if (f.Has(key)) out = f.Object(key);
}

// Switches the whole scene object that carries the component, not the component alone; an unset or
// expired reference is ignored.
template <typename T>
void SetActive(const engine::Weak<T>& c, bool on) {
    if (T* t = c.Get()) t->Object()->SetActive(on);
}

}  // namespace

void GameWinPanel::ReadFields(const engine::TemplateFields& f) {
    BasePanel::ReadFields(f);
    ReadPart(f, "Table", Table);
    ReadPart(f, "TableBase", TableBase);
    ReadPart(f, "Frame", Frame);
    ReadPart(f, "Bg", Bg);
    f.Read("TalbeSize", TalbeSize);
    ReadPart(f, "Title", Title);
    ReadPart(f, "TopText", TopText);
    ReadPart(f, "NextOrContinue", NextOrContinue);
    ReadPart(f, "FirstKey", FirstKey);
    ReadPart(f, "SecondKey", SecondKey);
    ReadPart(f, "mode", mode);
    ReadPart(f, "FirstValue", FirstValue);
    ReadPart(f, "SecondValue", SecondValue);
    ReadPart(f, "CoinCount", CoinCount);
    ReadPart(f, "TimeText", TimeText);
    ReadPart(f, "HomeBtn", HomeBtn);
    ReadPart(f, "NewOrContinueBtn", NewOrContinueBtn);
    ReadPart(f, "NewOrContinueBtnCg", NewOrContinueBtnCg);
    ReadPart(f, "Banner", Banner);
    ReadPart(f, "BannerCg", BannerCg);
    ReadPart(f, "Light", Light);
    ReadObject(f, "gameWinParticle", gameWinParticle);
    for (engine::SceneObject* o : f.Objects("AdaptiveObjects")) AdaptiveObjects.emplace_back(o);
    // Fills the slots the list already has and never resizes it: with 3 slots and 2 template
    // entries the third slot stays as it was, and with 4 entries the fourth is dropped.
    auto lists = [&](const char* key, auto& out, auto pick) {
        if (!f.Has(key)) return;
        auto found = pick(key);
        for (size_t i = 0; i < out.size() && i < found.size(); ++i) out[i] = found[i];
    };
    lists("Tasks", Tasks, [&](const char* k) { return f.Components<LocalizerText>(k); });
    lists("TaskValues", TaskValues, [&](const char* k) { return f.Components<engine::Text>(k); });
    lists("TaskWinlogos", TaskWinlogos,
          [&](const char* k) { return f.Components<engine::Image>(k); });
    lists("TaskRows", TaskRows, [&](const char* k) { return f.Objects(k); });
    ReadObject(f, "TrophyBody", TrophyBody);
    ReadObject(f, "TrophyHead", TrophyHead);
    ReadObject(f, "GiftAniRect", GiftAniRect);
    ReadPart(f, "Gift", Gift);
    ReadPart(f, "Count", Count);
    f.Read("Hint", Hint);
}

void GameWinPanel::OnCreate() {
    BasePanel::OnCreate();
    // A missing object still adds a 0, so that entry i here always belongs to AdaptiveObjects[i];
    // LayOut relies on the two lists running in step.
    for (auto& o : AdaptiveObjects) adaptiveY_.push_back(o ? o->rect().anchoredPosition().y : 0.0f);
    // Taken before GetPage resizes the picture and rescales the backing, so the start sizes are
    // worked out from the template's values.
    if (Table) tableSize_ = Table->Object()->rect().sizeDelta();
    if (TableBase) tableBaseWidth_ = TableBase->Object()->rect().sizeDelta().x;
    LastCurrentTime = engine::WallClock::LocalNow();
    // The board's win hands over the picture and the result once this panel is shown.
    BoardLinks::Instance().ResultShown.Connect(this,
                                               [this](BasePanel* shown, const BoardResult& result) {
                                                   // The link is shared by whoever listens to it, so a
                                                   // result meant for another panel is dropped here.
                                                   if (shown != this) return;
                                                   // The picture and the abandon flag must be stored
                                                   // before NewRecord, which builds the page at once
                                                   // and reads both.
                                                   PlayAreCut = result.PlayAreCut;
                                                   isEndlessAbandon = result.isEndlessAbandon;
                                                   NewRecord(result.NewRecord);
                                               });
}

void GameWinPanel::OnDestroy() {
    Destroy();
    BasePanel::OnDestroy();
}

// ---- Show, hide, theme ----

void GameWinPanel::ShowMe() {
    BasePanel::ShowMe();
    if (cG) cG->SetAlpha(0);
    if (Bg) {
        Bg->SetColor(engine::Color::White());
        Bg->SetAlpha(0);
    }
    // Kept in a member because GetPage, which runs later, joins the new-record banner to it while
    // it is still active. The page is fully visible after 0.1 + 0.3 = 0.4 s.
    showSeq_ = engine::Sequence::Create();
    showSeq_.AppendInterval(0.1f);
    if (cG) showSeq_.Append(tw::Fade(cG.Get(), 1, 0.3f));
    if (Bg) showSeq_.Join(tw::Fade(Bg.Get(), 1, 0.3f));
    LayOut();
    ListenTheme();
    AddUiAnimation(showSeq_, false);
}

void GameWinPanel::HideMe() {
    // A second call during the fade would start another fade and raise the clear signal again.
    if (HidePending()) return;
    BasePanel::HideMe();
    // The fade-out starts from full opacity even when the show animation was cut short.
    if (cG) cG->SetAlpha(1);
    engine::Sequence hide = engine::Sequence::Create();
    if (cG) hide.Append(tw::Fade(cG.Get(), 0, 0.3f));
    for (engine::Image* image : {Bg.Get(), Table.Get(), Frame.Get(), TableBase.Get()})
        if (image) hide.Join(tw::Fade(image, 0, 0.3f));
    // Must stop before the celebration is cleared: the alpha was just set to 1, which is exactly
    // what FireWorkRoutine waits for, so a routine left running could start the fireworks on a
    // page that is leaving.
    if (FireWork) engine::StopRoutine(FireWork);
    FireWork = {};
    ScreenLinks::Instance().WinCelebrationClear.Raise();
    SetActive(Light, false);
    UnlistenTheme();
    // The panel goes only when the fade is complete, and by name, so the callback holds no pointer
    // to it.
    hide.OnComplete([] { UIManager::Instance().HidePanel(kName); });
    AddUiAnimation(hide, false);
}

void GameWinPanel::UpdateTheme(bool /*v*/) {
    const bool dark = DataMgr::Instance().isBlackTheme;
    ApplyTheme(dark);
    // The alphas of the page and the frame belong to the show and opening
    // animations; the theme gives their colours only.
    auto paint = [](engine::Image* image, engine::Color c) {
        if (!image) return;
        c.a = image->color().a;
        image->SetColor(c);
    };
    paint(Bg.Get(), dark ? engine::Color::Hex(0x0E1014) : engine::Color::Hex(0xF6F6F6));
    // The light frame takes the look's line colour: white would vanish on the white backing.
    paint(Frame.Get(), dark ? engine::Color{35 / 255.0f, 37 / 255.0f, 50 / 255.0f, 1}
                            : engine::Color::Hex(0xE1E4EA));
}

// ---- Building ----

void GameWinPanel::NewRecord(bool value) {
    // More than a setter: this call triggers the build. The flag is stored first because GetPage
    // decides on the banner from it.
    newRecord_ = value;
    GenerateTable(false);
}

void GameWinPanel::GenerateTable(bool /*unused*/) {
    // A second show of an open result screen runs its callback again: the
    // level counters and the tasks must advance once per board.
    if (built_) {
        engine::LogInfo("GameWinPanel: already built for this board");
        return;
    }
    built_ = true;
    DeskMgr* desk = DeskMgr::TryGet();
    if (desk) {
        gameMode_ = desk->GameMode;
        mode_ = desk->mode;
    } else {
        engine::LogWarning("GameWinPanel: no board is open; the result shows neutral values");
    }

    GetPage();
    SetTaskShow();
    if (CoinCount) CoinCount->SetText(std::to_string(DataMgr::Instance().Coins()));
    WriteClock();

    // An abandoned Endless run gets no fireworks and adds nothing to the task progress; only a
    // finished board reaches SetTaskUpdate.
    if (isEndlessAbandon) {
        if (Title) Title->SetKey("LoseTitle");
        IsFireWorkPlay = false;
    } else {
        if (Title) Title->SetKey("CONGRATULATIONS");
        if (IsFireWorkPlay) FireWork = engine::StartRoutine(this, FireWorkRoutine());
        // Counted from the equations on the table; when that list is empty the board type's own
        // count stands in, and with no board open the count is 0.
        int equations = 0;
        if (desk)
            equations = desk->TableEquality.empty() ? desk->type.EqualityCount()
                                                    : static_cast<int>(desk->TableEquality.size());
        SetTaskUpdate(gameMode_, mode_, equations, desk && IsHarmless(*desk));
    }
    ShowModeValues(desk);
}

void GameWinPanel::ShowModeValues(DeskMgr* desk) {
    DataMgr& data = DataMgr::Instance();
    const int m = std::clamp(static_cast<int>(mode_), 0, 3);
    const bool endless = gameMode_ == GameMode::EndLess;
    if (endless) {
        if (NextOrContinue) NextOrContinue->SetKey(isEndlessAbandon ? "ContinueGame" : "NextStage");
        if (FirstKey) FirstKey->SetKey("Stage");
        if (SecondKey) SecondKey->SetKey("Score");
        // The stage is a number, not a text key: the difficulty's localisation goes quiet.
        if (mode) mode->SetEnabled(false);
        // The stage is shown as it stands, the one just played. Unlike the Relax and Master
        // indexes below, it changes in StartNext, when the player goes on.
        if (FirstValue) FirstValue->SetText(std::to_string(data.EndLessIdx));
        if (SecondValue) SecondValue->SetText(std::to_string(GameInfoMgr::Instance().Score()));
        SetActive(HomeBtn, false);
        return;
    }
    switch (gameMode_) {
        case GameMode::Relax:
            // The index moves on as the page is built, not when the next button is pressed, so a
            // player who goes home has already advanced. It counts from 0 and the label from 1:
            // after index 4 is won it becomes 5 and the button names level 6.
            ++data.RelaxIdx;
            if (NextOrContinue) NextOrContinue->SetKey("Level{0}", data.RelaxIdx + 1);
            break;
        case GameMode::Master:
            ++data.ExpertIdx;
            if (NextOrContinue) NextOrContinue->SetKey("Level{0}", data.ExpertIdx + 1);
            break;
        case GameMode::Daily:
            if (NextOrContinue) NextOrContinue->SetKey("ContinueGame");
            break;
        default:
            if (NextOrContinue) NextOrContinue->SetKey("NewGame");
            break;
    }
    if (FirstKey) FirstKey->SetKey("Difficulty");
    if (SecondKey) SecondKey->SetKey("Time");
    if (mode) {
        // Undoes the Endless branch, which switches this localiser off to show a plain number.
        mode->SetEnabled(true);
        mode->SetKey(kModeKeys[m]);
    }
    if (SecondValue)
        SecondValue->SetText(desk ? desk->TimeDisplay() : GameInfoMgr::Instance().TimeDisplay());
}

// Gives the flag handed to SetTaskUpdate. A Daily board passes with no wrong entry, an Endless one
// with at least 3 hearts left, so 2 hearts fail; the other modes never pass.
bool GameWinPanel::IsHarmless(const DeskMgr& desk) {
    switch (desk.GameMode) {
        case GameMode::Daily:
            return desk.WrongCount() == 0;
        case GameMode::EndLess:
            return desk.HeartsCount() >= 3;
        default:
            return false;
    }
}

void GameWinPanel::GetPage() {
    SetActive(TableBase, false);
    SetActive(Bg, false);
    // This opening sequence is separate from showSeq_, the page's fade. The buttons stay off until
    // it completes and OnOpeningDone turns them on.
    seq = engine::Sequence::Create();
    SetButtons(false);
    if (NewOrContinueBtnCg) NewOrContinueBtnCg->SetAlpha(0);

    // The board's own frame on the in-game screen, which the picture grows or shrinks from.
    engine::Vec2 crop = tableSize_;
    if (DeskMgr* desk = DeskMgr::TryGet(); desk && desk->Crop) crop = desk->Crop->rect().size();
    const bool sized = crop.x > 0 && crop.y > 0;
    if (!sized)
        engine::LogWarning(
            "GameWinPanel: the board's frame has no size; the picture keeps its own");
    const float longer = sized ? std::max(crop.x, crop.y) : static_cast<float>(TalbeSize);

    if (engine::Image* table = Table.Get()) {
        // Centred in the frame whatever the template's anchors and pivot.
        const engine::Rect at = PictureRect(crop, tableSize_);
        engine::RectTransform& r = table->Object()->rect();
        r.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        r.SetPivot({0.5f, 0.5f});
        r.SetAnchoredPosition(at.Center());
        r.SetSizeDelta(at.Size());
        if (!PlayAreCut.empty()) table->SetSprite(PlayAreCut);
        table->SetColor(engine::Color::White());
    }
    if (engine::Image* frame = Frame.Get()) frame->SetAlpha(1);
    // The frame starts at the board's size on the in-game screen, whatever
    // the scale of the rows it stands in.
    float rows = 1;
    // A parent scale of zero or less counts as 1, which keeps the divisions below finite.
    if (Frame)
        if (engine::SceneObject* parent = Frame->Object()->Parent())
            rows = parent->rect().localScale().x > 0 ? parent->rect().localScale().x : 1;
    // Dividing by the row scale cancels what the parent applies. With a longer side of 900, a
    // backing 1000 wide and rows at 0.75, the start scale is 900 / 1000 / 0.75 = 1.2, which
    // appears as 1.2 * 0.75 * 1000 = 900. An unknown width gives 1, so nothing grows or shrinks.
    const float baseStart = tableBaseWidth_ > 0 ? longer / tableBaseWidth_ / rows : 1;
    const float frameStart = TalbeSize > 0 ? longer / static_cast<float>(TalbeSize) / rows : 1;
    if (engine::Image* base = TableBase.Get()) {
        base->Object()->SetActive(true);
        base->Object()->rect().SetLocalScale({baseStart, baseStart, 1});
    }
    if (engine::Image* frame = Frame.Get())
        frame->Object()->rect().SetLocalScale({frameStart, frameStart, 1});
    SetActive(Bg, true);

    // The three tweens start together, so the sequence lasts as long as the backing's 0.7 s, and
    // the buttons come on then.
    if (Frame) seq.Append(tw::Scale(Frame->Object(), 1, 0.6f).SetEase(engine::Ease::OutCirc));
    if (TableBase) seq.Join(tw::Scale(TableBase->Object(), 1, 0.7f).SetEase(engine::Ease::OutCirc));
    if (NewOrContinueBtnCg) seq.Join(tw::Fade(NewOrContinueBtnCg.Get(), 1, 0.2f));

    if (newRecord_) {
        AudioManager::I().PlayAudio(Sound::New_Record);
        if (BannerCg) BannerCg->SetAlpha(0);
        if (Banner) {
            Banner->Object()->SetActive(true);
            Banner->Object()->rect().SetLocalScale({0, 0, 1});
        }
        if (TopText) TopText->SetKey("NewRecord");
        // The banner fades in along with the page, then overshoots to 1.15 and settles at 1. With
        // the whole page present this ends at 0.4 + 0.45 + 0.35 = 1.2 s, after the buttons are
        // already on.
        if (showSeq_.IsActive() && Banner) {
            engine::SceneObject* banner = Banner->Object();
            if (BannerCg) showSeq_.Join(tw::Fade(BannerCg.Get(), 1, 0.3f));
            showSeq_.Append(tw::Scale(banner, 1.15f, 0.45f).SetEase(engine::Ease::OutCubic));
            showSeq_.Append(tw::Scale(banner, 1, 0.35f).SetEase(engine::Ease::OutCubic));
        } else if (Banner) {
            // Built outside a show (a tool, a test): the banner simply stands.
            if (BannerCg) BannerCg->SetAlpha(1);
            Banner->Object()->rect().SetLocalScale({1, 1, 1});
        }
    } else {
        SetActive(Banner, false);
    }
    // giftPending_ is read when the sequence ends, not when this callback is set, so a gift that
    // turns up later in the build still counts.
    seq.OnComplete([this] {
        OnOpeningDone();
        if (giftPending_) OnGiftDone();
    });
}

void GameWinPanel::LayOut() {
    UIManager& ui = UIManager::Instance();
    const engine::Vec2 canvas{ui.Width(), ui.Height()};
    // Stored before the early return, because OnUpdate compares against it: a canvas without
    // height would otherwise ask for a new layout on every frame.
    laidOutFor_ = canvas;
    if (canvas.y <= 0) return;
    // From the template's own values each time, so a second layout does not scale twice.
    const float scale = AdaptiveScale(canvas);
    for (size_t i = 0; i < AdaptiveObjects.size() && i < adaptiveY_.size(); ++i) {
        engine::SceneObject* o = AdaptiveObjects[i].Get();
        if (!o) continue;
        engine::Vec2 p = o->rect().anchoredPosition();
        // Template heights are measured on a canvas 1920 high: an offset of 480 becomes 480 / 1920
        // * 1600 = 400 on one 1600 high. The horizontal position is kept.
        o->rect().SetAnchoredPosition({p.x, adaptiveY_[i] / 1920.0f * canvas.y});
        o->rect().SetLocalScale({scale, scale, 1});
    }
}

// The tighter of the two directions decides, and the result never exceeds 1: a canvas at half the
// reference width gives at most 0.5, while a larger one keeps the rows at their own size.
float GameWinPanel::AdaptiveScale(engine::Vec2 canvas) {
    const engine::Vec2 reference = engine::Canvas::kReferenceResolution;
    // Written as negated comparisons so that a NaN size also ends up at 1.
    if (!(canvas.x > 0) || !(canvas.y > 0)) return 1;
    return std::min({1.0f, canvas.x / reference.x, canvas.y / reference.y});
}

// Fits the board's shape into the box by shortening one side, centred on the origin. A 400 x 800
// crop in a 600 x 600 box gives a width of 400 / 800 * 600 = 300, so the result is {-150, -300,
// 300, 600}. A crop that is zero, negative or not finite yields the whole box.
engine::Rect GameWinPanel::PictureRect(engine::Vec2 crop, engine::Vec2 box) {
    engine::Vec2 size = box;
    if (crop.x > 0 && crop.y > 0 && std::isfinite(crop.x) && std::isfinite(crop.y)) {
        if (crop.x > crop.y)
            size.y = crop.y / crop.x * box.y;
        else
            size.x = crop.x / crop.y * box.x;
    }
    return {-size.x / 2, -size.y / 2, size.x, size.y};
}

void GameWinPanel::OnOpeningDone() {
    SetButtons(true);
    // The next button waits for the gift's panel when a gift is coming.
    if (giftPending_) SetInteractable(NewOrContinueBtn, false);
    // The rating dialog takes the place of the interstitial, so the two never open together from
    // here.
    if (DataMgr::Instance().DialogShow) {
        UIManager::Instance().ShowPanel("RateDialog", UIManager::UIM_layer::Mid);
    } else {
        AdCtrl::Instance().ShowInterAd(FirebaseUtils::AdSpcae::win);
    }
}

void GameWinPanel::SetButtons(bool interactable) {
    SetInteractable(HomeBtn, interactable);
    SetInteractable(NewOrContinueBtn, interactable);
}

void GameWinPanel::SetInteractable(const engine::Weak<engine::Button>& b, bool on) {
    if (engine::Button* button = b.Get()) button->SetInteractable(on);
}

// ---- Fireworks and the clock ----

engine::Routine GameWinPanel::FireWorkRoutine() {
    // Holds the fireworks and their sound until the page has faded in; without a canvas group they
    // start at once.
    co_await engine::WaitUntil([this] { return !cG || cG->alpha() >= 1; });
    AudioManager::I().PlayAudio(Sound::Brush);
    ScreenLinks& links = ScreenLinks::Instance();
    if (links.WinCelebrationStart.Count() == 0)
        engine::LogInfo("GameWinPanel: no win celebration is connected; the fireworks stay still");
    // Without a particle object the panel's own object is handed over instead.
    links.WinCelebrationStart.Raise(gameWinParticle ? gameWinParticle.Get() : Object());
}

void GameWinPanel::OnUpdate() {
    // A resized window lays the rows out again.
    if (UIManager& ui = UIManager::Instance();
        ui.Width() != laidOutFor_.x || ui.Height() != laidOutFor_.y)
        LayOut();
    engine::LocalDateTime now = engine::WallClock::LocalNow();
    // The minute is compared too, so a stall of exactly one minute, which lands on the same
    // second, still refreshes the clock.
    if (now.second != LastCurrentTime.second || now.minute != LastCurrentTime.minute) {
        LastCurrentTime = now;
        WriteClock();
    }
    // The gift's reward panel closed: the gift's area goes with it.
    if (watchingReward_ && !UIManager::Instance().IsOpen("TreasurePanel")) {
        // Cleared so that the closing is handled once and not on every later frame.
        watchingReward_ = false;
        if (GiftAniRect) GiftAniRect->SetActive(false);
    }
}

void GameWinPanel::WriteClock() {
    if (TimeText) TimeText->SetText(GameInfoMgr::GetHourMin(engine::WallClock::LocalNow()));
}

// ---- Buttons ----

void GameWinPanel::OnBtnClick(const std::string& btnName) {
    // A screen on its way out has already chosen where the player goes.
    if (HidePending()) return;
    // One press at a time: while an earlier press is still running, perhaps waiting for an
    // advertisement to close, further presses are dropped. This prevents two boards being started
    // or two ways out being taken.
    if (Click && engine::RoutineRunner::Get().IsRunning(Click)) return;
    Click = {};
    if (btnName == "Home")
        Click = engine::StartRoutine(this, HomeRoutine());
    else if (btnName == "NewOrContinue")
        Click = engine::StartRoutine(this, NextRoutine());
}

// The return value decides whether there is anything to wait for: false lets the caller go
// straight on, true holds it until the close callback clears the flag.
engine::Routine GameWinPanel::WaitInterstitial(FirebaseUtils::AdSpcae where) {
    interWaiting_ = AdCtrl::Instance().ShowInterAd(
        where, Callback<>::Bind(this, "interClose", [this] { interWaiting_ = false; }));
    if (interWaiting_) co_await engine::WaitUntil([this] { return !interWaiting_; });
}

engine::Routine GameWinPanel::HomeRoutine() {
    AudioManager::I().PlayAudio(Sound::Little_Button);
    co_await WaitInterstitial(FirebaseUtils::AdSpcae::home);
    HideMe();
    CloseGameScreen();
    // A waiting gift animation sends the player to the Daily tab, with the arrival flag set,
    // instead of the Home tab.
    if (DailyMgr::Instance().NeedGiftAni)
        GoHome(TableType::Daily, true);
    else
        GoHome(TableType::Home, false);
}

void GameWinPanel::CloseGameScreen() {
    UIManager& ui = UIManager::Instance();
    // Removes the in-game screen at once, without its own fade, since another screen is about to
    // take its place. The plain hide by name covers the case where the typed lookup finds nothing.
    if (GameUI* game = ui.GetPanel<GameUI>("GameUI"))
        game->NoTweenHideMe();
    else
        ui.HidePanel("GameUI");
}

void GameWinPanel::GoHome(TableType tab, bool arrivalWhenOpen) {
    UIManager& ui = UIManager::Instance();
    ScreenLinks& links = ScreenLinks::Instance();
    // An open home screen can take the tab change right away, with the caller's arrival flag. A
    // closed one is opened first and told its tab from the shown callback, with the flag false;
    // the tab is captured by value because that callback may outlive this call.
    if (ui.IsOpen("DeskTopUI")) {
        links.HomeTabChange.Raise(tab, arrivalWhenOpen);
    } else {
        ui.ShowPanel("DeskTopUI", UIManager::UIM_layer::Bottom,
                     std::function<void(BasePanel*)>([tab](BasePanel*) {
                         ScreenLinks::Instance().HomeTabChange.Raise(tab, false);
                     }));
    }
    if (!ui.IsOpen("DeskTopUI"))
        engine::LogWarning("GameWinPanel: the home screen is not there to go back to");
    else if (links.HomeTabChange.Count() == 0)
        engine::LogInfo("GameWinPanel: the home screen takes no tab change yet");
}

engine::Routine GameWinPanel::NextRoutine() {
    using Where = FirebaseUtils::AdSpcae;
    // A Daily board has no successor, so its button returns to the Daily tab without an
    // interstitial. Modes not listed skip the wait, get false from StartNext and end up at home.
    switch (gameMode_) {
        case GameMode::Daily:
            HideMe();
            CloseGameScreen();
            GoHome(TableType::Daily, true);
            co_return;
        case GameMode::EndLess:
            co_await WaitInterstitial(isEndlessAbandon ? Where::endless_start
                                                       : Where::endless_nextlevel);
            break;
        case GameMode::Master:
            co_await WaitInterstitial(Where::expert_start);
            break;
        case GameMode::Relax:
        case GameMode::ModeSelect:
            co_await WaitInterstitial(Where::relax_start);
            break;
        default:
            break;
    }
    // This only begins the fade, and the panel is removed when it ends, so StartNext can still
    // read mode_ and isEndlessAbandon.
    HideMe();
    if (!StartNext(gameMode_)) {
        // Never a dead end: without a next board the player goes home.
        CloseGameScreen();
        GoHome(TableType::Home, false);
    }
}

// Returns true only once a new board has been generated in the in-game screen that is still open;
// on false the caller must take the player elsewhere. Games are counted after GeneTable succeeds,
// so a failed start adds nothing to TotalGame.
bool GameWinPanel::StartNext(GameMode gameMode) {
    DeskMgr* desk = DeskMgr::TryGet();
    if (!desk) {
        engine::LogWarning("GameWinPanel: no in-game screen to start the next board in");
        return false;
    }
    DataMgr& data = DataMgr::Instance();
    RecipePools& recipes = RecipePools::Instance();
    StatisticsMgr& stats = StatisticsMgr::Instance();
    using equalitys::Mode;
    switch (gameMode) {
        case GameMode::EndLess: {
            // An abandoned run starts over at stage 1 with a score of 0, while a won stage 7 moves
            // on to 8. This comes before the recipe lookup, which needs the new stage.
            if (isEndlessAbandon) {
                data.EndLessIdx = 1;
                GameInfoMgr::Instance().Score(0);
                stats.EndlessClear();
            } else {
                ++data.EndLessIdx;
            }
            const ZTType next = recipes.GetEndlessZTType(data.EndLessIdx);
            if (!RecipePools::IsValid(next) || !desk->GeneTable(next, GameMode::EndLess, false))
                return false;
            stats.AddValue(GameMode::EndLess, Mode::Simple, "TotalGame", 1);
            stats.SetValue("CurrentLevel", GameMode::EndLess, Mode::Simple,
                           static_cast<float>(data.EndLessIdx));
            // Only a fresh run is given three hearts here; after a won stage this code leaves the
            // count alone.
            if (isEndlessAbandon) desk->HeartsCount(3);
            return true;
        }
        case GameMode::ModeSelect: {
            // Always a new board of the same difficulty: closing alone would
            // leave the player on the finished board with nothing to press.
            bool special = false;
            const ZTType next = recipes.GetModeSelectZTTypes(mode_, special);
            // A special level's title left its colour on the mode label.
            if (desk->IsSpecial && desk->ModeSelectLt)
                if (auto* caption = desk->ModeSelectLt->Object()->GetComponent<engine::Text>())
                    caption->SetColor(desk->Colors().NoramlColor);
            if (!RecipePools::IsValid(next) || !desk->GeneTable(next, GameMode::ModeSelect, false))
                return false;
            // Counted under the difficulty of the recipe actually drawn, not under mode_.
            stats.AddValue(GameMode::ModeSelect, next.mode, "TotalGame", 1);
            return true;
        }
        case GameMode::Relax:
        case GameMode::Master: {
            // Master boards draw from the Expert recipes, in line with ExpertIdx. Neither index is
            // advanced here, because ShowModeValues did so when the result was built.
            const auto level = gameMode == GameMode::Relax ? RecipePools::ZTTypeLevel::Relax
                                                           : RecipePools::ZTTypeLevel::Expert;
            const ZTType next = recipes.GetZTType(level);
            if (!RecipePools::IsValid(next) || !desk->GeneTable(next, gameMode, false))
                return false;
            stats.AddValue(gameMode, next.mode, "TotalGame", 1);
            return true;
        }
        default:
            engine::LogInfo("GameWinPanel: this way of play has no next board");
            return false;
    }
}

// ---- Members no flow calls ----

void GameWinPanel::SetObjectSize() {
    // The inverse scale cancels the height scale: at 0.8 the images get 1 / 0.8 = 1.25. A scale of
    // zero or less leaves them unchanged.
    const float scale = UIManager::GetHeightScale();
    if (scale <= 0) return;
    for (engine::Image* image : {TableBase.Get(), Frame.Get()}) {
        if (!image) continue;
        engine::RectTransform& r = image->Object()->rect();
        r.SetLocalScale({1 / scale, 1 / scale, 1});
        r.SetPivot({0.5f, 0.5f});
    }
}

// Returns the upright box around the projected corners, so a rotated object is covered as well.
// Corners spanning (100, 50) to (300, 250) give {100, 50, 200, 200}; a null object gives an empty
// rectangle.
engine::Rect GameWinPanel::GetScreenRect(const engine::SceneObject* rect) {
    if (!rect) return {};
    const engine::Camera& camera = engine::Engine::Get().MainCamera();
    engine::Vec2 lo{0, 0}, hi{0, 0};
    bool first = true;
    for (const engine::Vec3& corner : rect->rect().WorldCorners()) {
        engine::Vec2 p = camera.WorldToScreen(corner);
        // The first corner sets both bounds. Starting from (0, 0) would stretch the box to the
        // screen's origin.
        if (first) {
            lo = hi = p;
            first = false;
        }
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

std::optional<std::filesystem::path> GameWinPanel::SaveTextureAsPNG() {
    if (PlayAreCut.empty()) {
        engine::LogWarning("GameWinPanel: no board picture to save");
        return std::nullopt;
    }
    // One fixed name in the game's own folder: nothing from outside picks the path.
    const std::filesystem::path folder = engine::UserData::Folder() / "Pictures";
    std::error_code ec;
    // The error-code overload reports failure without throwing, and a folder that already exists
    // is not an error.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        engine::LogError("GameWinPanel: cannot make " + folder.string() + ": " + ec.message());
        return std::nullopt;
    }
    const std::filesystem::path file = folder / kPictureFile;
    if (!engine::SpriteStore::SavePng(PlayAreCut, file.string())) return std::nullopt;
    engine::LogInfo("Image saved to: " + file.string());
    return file;
}

// Gives the board picture back to the sprite store. Clearing the name at the end makes a second
// call do nothing.
void GameWinPanel::Destroy() {
    if (PlayAreCut.empty()) return;
    // The image lets go of the picture before it is forgotten, so it is not left naming a sprite
    // the store no longer has. An image already showing something else is left alone.
    if (engine::Image* table = Table.Get(); table && table->sprite() == PlayAreCut)
        table->SetSprite("");
    engine::SpriteStore::Forget(PlayAreCut);
    PlayAreCut.clear();
}
