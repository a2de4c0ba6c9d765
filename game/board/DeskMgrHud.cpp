// The board manager's header and buttons: which header block shows, the
// labels, the timer, the hint button, the counters, the division signs and
// the special-level title; and the board's end states.
#include <array>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/board/DeskMgr.h"
#include "game/board/GameInfoMgr.h"
#include "game/board/InteractionMgr.h"
#include "game/board/model/BoardTimer.h"
#include "game/board/model/OperatorSigns.h"
#include "game/daily/DailyMgr.h"
#include "game/framework/AudioManager.h"
#include "game/framework/UIManager.h"
#include "game/i18n/AppendLocalizerText.h"
#include "game/i18n/LocalizerText.h"
#include "game/services/AdCtrl.h"
#include "game/services/FirebaseUtils.h"

using equalitys::GameMode;
using equalitys::Ope;

namespace {

// Both overloads skip a null, so callers can hand over header parts that this screen lacks. The
// component form switches the whole object it sits on, not just the component.
void Show(engine::SceneObject* o, bool on) {
    if (o) o->SetActive(on);
}

template <typename C>
void Show(C* c, bool on) {
    if (c) c->Object()->SetActive(on);
}

}  // namespace

// ---- Header ----

void DeskMgr::ResetHeader() {
    // Another way of play's board may have shown its block in this screen.
    for (engine::SceneObject* block :
         {DailyAre, EndLessAre, ModeSelectAre, NoviceAre, NoviceHintAre, Hearts})
        Show(block, false);
    Show(PlayAreLt, false);
    Show(LevelLt, false);
    Show(SpecialLevel, false);
}

// Starts from a header with every block hidden, then shows the blocks of the current way of play,
// so nothing of an earlier board stays visible. The counters are read as they stand: values set
// before this call appear, and later changes go through WrongCount and HeartsCount.
void DeskMgr::ShowHeader() {
    ResetHeader();
    const DataMgr& data = DataMgr::Instance();
    switch (GameMode) {
        case GameMode::Daily: {
            Show(DailyAre, true);
            Show(PlayAreLt, true);
            // The 3 is the count at which WrongCount ends a Daily board; change both together.
            if (PlayAreLt) PlayAreLt->SetKey("WrongCount", wrongCount, 3);
            if (DailyDataLt) {
                const engine::LocalDateTime day = DailyMgr::Instance().nowGameDate;
                // The month's name, then the day of the month.
                DailyDataLt->SetAppendKey(DailyMgr::GetMonthName(day.month, false), "",
                                          " " + std::to_string(day.day), {});
            }
            break;
        }
        case GameMode::EndLess:
            Show(EndLessAre, true);
            if (Stage) Stage->SetText(std::to_string(data.EndLessIdx));
            ShowScore(GameInfoMgr::Instance().Score());
            Show(Hearts, true);
            ShowHearts(heartsCount);
            break;
        case GameMode::Novice:
            Show(NoviceAre, true);
            Show(NoviceHintAre, true);
            break;
        case GameMode::Relax:
        case GameMode::Master:
            Show(LevelLt, true);
            // These two indices get 1 added for display, so index 4 reads as level 5. The Endless
            // index above is shown as it is.
            if (LevelLt)
                LevelLt->SetKey("Level{0}",
                                (GameMode == GameMode::Relax ? data.RelaxIdx : data.ExpertIdx) + 1);
            Show(ModeSelectAre, true);
            SetModeName(ModeSelectLt);
            break;
        case GameMode::ModeSelect:
            // A board picked by difficulty alone: its difficulty's name.
            Show(ModeSelectAre, true);
            SetModeName(ModeSelectLt);
            break;
    }
}

void DeskMgr::SetModeName(LocalizerText* label) const {
    const int m = static_cast<int>(mode);
    // A difficulty outside 0 to 3 leaves the label with its former text.
    if (label && m >= 0 && m <= 3) label->SetKey(equalitys::ModeName(mode));
}

void DeskMgr::ShowTimeText() {
    Show(TimeText, boardmodel::ShowsBoardTime(GameInfoMgr::Instance().TimeLock(),
                                              GameMode == GameMode::EndLess));
}

// Sets the label only when the text differs from the last one shown, so a repeated call within the
// same displayed time costs no text update. The last text is kept in shownTime_; code that writes
// to TimeText directly would make that comparison stale.
void DeskMgr::RefreshTimeText() {
    if (!IsPlaying || !TimeText) return;
    std::string shown = GameInfoMgr::Instance().TimeDisplay();
    if (shown == shownTime_) return;
    shownTime_ = std::move(shown);
    TimeText->SetText(shownTime_);
}

void DeskMgr::ShowScore(int value) {
    if (Score) Score->SetText(std::to_string(value));
}

void DeskMgr::ShowHintButton(const HintButtonLook& look) {
    Show(Ad, look.adShown);
    Show(CountBase, look.countShown);
    Show(CoinHint, look.coinHintShown);
    if (HintCount) HintCount->SetText(look.countText);
}

// ---- Buttons ----

void DeskMgr::setAllButton(bool v) {
    // Stops or allows presses but leaves the buttons visible; SetAllBtnActive is the one that
    // hides them.
    for (engine::Selectable* b : {UndoBtn, HintBtn, ReplayBtn, SortBtn, PauseTimeBtn, SettingBtn,
                                  ThemeBtn, ExitBtn, CoinBtn})
        if (b) b->SetInteractable(v);
}

void DeskMgr::SetAllBtnActive(bool v) {
    for (engine::Selectable* b :
         {UndoBtn, HintBtn, ReplayBtn, SortBtn, SettingBtn, ThemeBtn, ExitBtn, PauseTimeBtn})
        Show(b, v);
    Show(CoinBtn, v);
}

// Redraws the division signs already on the table in style i. Only the text and its lower edge
// change; the equations and the play model are not touched.
void DeskMgr::ChangeDivType(int i) {
    const boardmodel::OperatorSign sign = boardmodel::DivisionSign(i);
    auto render = [&](Diamond* cell) {
        cell->Init(std::string(sign.text));
        if (!cell->text) return;
        engine::RectTransform& r = cell->text->Object()->rect();
        // The raise is a share of the cell's side: 0.1 on a cell of 80 puts the lower edge at 8.
        // The left edge keeps its offset.
        r.SetOffsetMin({r.offsetMin().x, sign.raise * PlayAreDiamondSize});
    };
    for (const auto& e : TableEquality) {
        // The size check makes index 3 valid. Index 1 holds the first operator; index 3 holds a
        // second one only in an equation marked isSeven.
        if (e->diamonds.size() < 4) continue;
        if (e->OperationFirst == Ope::divided) render(e->diamonds[1]);
        if (e->isSeven && e->OperationSecond == Ope::divided) render(e->diamonds[3]);
    }
}

// ---- Counters ----

void DeskMgr::WrongCount(int value) {
    // The field, the play model and the label are brought level before the end is judged, so the
    // lose panel opens over a board that already shows the last mistake. Only the exact value 3 on
    // a Daily board opens it: 2 just updates the label, and so does the 0 that a replay sets.
    // Setting 3 twice would open the panel and play the sound twice.
    wrongCount = value;
    if (play_) play_->SetWrongCount(value);
    if (PlayAreLt) PlayAreLt->SetKey("WrongCount", value, 3);
    if (GameMode != GameMode::Daily || value != 3) return;
    const DataMgr& data = DataMgr::Instance();
    if (data.TestFlag) FirebaseUtils::SendExpLevelEnd(data.LevelFlag);
    AudioManager::I().PlayAudio(AudioTypeDefine::eAudioType::WrongOrLose);
    UIManager::Instance().ShowPanel("LosePopPanel", UIManager::UIM_layer::Top);
}

void DeskMgr::HeartsCount(int value) {
    heartsCount = value;
    if (play_) play_->SetHearts(value);
    ShowHearts(value);
}

void DeskMgr::ShowHearts(int value) {
    const std::optional<int> shown = boardmodel::ShownHearts(value);
    // No value means the hearts on screen stay as they are. Otherwise the first ones are lit: a
    // result of 2 shows indices 0 and 1 and hides the rest.
    if (!shown) return;
    for (size_t i = 0; i < DoubleHearts.size(); ++i)
        if (DoubleHearts[i]) Show(DoubleHearts[i], static_cast<int>(i) < *shown);
}

// ---- End states ----

float DeskMgr::Timer() const {
    return GameInfoMgr::Instance().Timer();
}

std::string DeskMgr::TimeDisplay() const {
    return GameInfoMgr::Instance().TimeDisplay();
}

// ---- The special-level title ----

void DeskMgr::SpecialGenerateTable(const ZTType& recipe) {
    // A title still running is stopped first, or two routines would move the same label and each
    // generate a table.
    if (specialRoutine_) engine::StopRoutine(specialRoutine_);
    specialRoutine_ = engine::StartRoutine(this, SpecialSequence(recipe));
}

// Takes the recipe by value, because the routine goes on over many frames after the caller's
// reference may have ended. The buttons are locked before the table is cleared, so none of them
// can be pressed while there is no board. Without the label or the title picture, the animation is
// skipped and the table is generated at once.
engine::Routine DeskMgr::SpecialSequence(ZTType recipe) {
    setAllButton(false);
    ClearTable();
    ResetHeader();
    engine::SceneObject* label = ModeSelectLt ? ModeSelectLt->Object() : nullptr;
    engine::Vec3 home;
    if (label && SpecialLevel) {
        ModeSelectLt->SetKey("Special_" + std::to_string(recipe.id));
        auto* fitter = label->GetComponent<engine::ContentSizeFitter>();
        if (!fitter) fitter = label->AddComponent<engine::ContentSizeFitter>();
        fitter->SetHorizontalFit(engine::ContentSizeFitter::Fit::PreferredSize);
        Show(ModeSelectAre, true);
        // The resting place is kept before the label is moved, as the last step of the title flies
        // back to it.
        home = label->rect().position();
        label->rect().SetPosition({0, 0, 0});
        label->rect().SetLocalScale({2.5f, 2.5f, 1});
        // The fitter needs a layout pass to fit the label to its new text; the width measured
        // below would otherwise be that of the old caption.
        co_await engine::NextFrame();
        engine::Vec3 at = label->rect().position();
        const float width = label->rect().WorldCorners()[2].x - label->rect().WorldCorners()[1].x;
        label->rect().SetPosition({at.x - 1.25f * width, at.y, at.z});
        engine::Text* caption = label->GetComponent<engine::Text>();
        if (caption) caption->SetColor(colors_.SpecialTextColor);
        Show(SpecialLevel, true);
        SpecialLevel->SetAlpha(0);
        if (caption) caption->SetAlpha(0);
        // With a caption the title lasts 4.4 seconds: 0.4 wait, 0.8 picture in, 0.3 wait, 0.8
        // caption in, 0.4 wait, 0.6 picture out, 0.3 wait, 0.8 flight home. The joined scale runs
        // beside the flight, so the label arrives at its normal size. Without a caption it lasts
        // 3.6 seconds.
        engine::Sequence title = engine::Sequence::Create();
        title.AppendInterval(0.4f);
        title.Append(engine::tween::Fade(SpecialLevel, 1, 0.8f));
        title.AppendInterval(0.3f);
        if (caption) title.Append(engine::tween::Fade(caption, 1, 0.8f));
        title.AppendInterval(0.4f);
        title.Append(engine::tween::Fade(SpecialLevel, 0, 0.6f));
        title.AppendInterval(0.3f);
        title.Append(engine::tween::Move(label, home, 0.8f));
        title.Join(engine::tween::Scale(label, 1, 0.8f));
        // The wait holds only a pointer: the title lives in this frame until the wait ends.
        const engine::Sequence* playing = &title;
        co_await engine::WaitUntil([playing] { return !playing->IsActive(); });
    }
    // The shuffle sound and the start event sit in the callback, so they come when GenerateTable
    // reports back, not when the title ends.
    GenerateTable(recipe, [this] {
        AudioManager::I().PlayAudio(AudioTypeDefine::eAudioType::Shuffle);
        FirebaseUtils::GameStartEvent(GameMode, mode, 0);
    });
}
