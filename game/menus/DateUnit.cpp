/*
 * Shows one calendar day and repaints it from its state, its saved board, its selection and the
 * current theme. Init resets a reused cell for a new day, and the page adds its tap handler after
 * that, since Init clears the handlers. UpdateState does the painting for Init, IsSelected and
 * UpdateTheme alike. LiftCrown moves the crown out of the cell for a flight, and LandCrown or the
 * next Init brings it back.
 */
#include "game/menus/DateUnit.h"

#include <algorithm>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/TemplateFields.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/base/EventsManager.h"
#include "game/data/DataMgr.h"
#include "game/data/GameData.h"

namespace Calendar {

// The parts are optional: a missing key leaves the reference empty, and the painting code skips
// that part.
void DateUnit::ReadFields(const engine::TemplateFields& f) {
    auto image = [&](const char* key, engine::Weak<engine::Image>& out) {
        if (f.Has(key)) out = f.Component<engine::Image>(key);
    };
    image("Back", Back);
    image("SelectFrame", SelectFrame);
    image("Crown", Crown);
    if (f.Has("Bar")) Bar = f.Object("Bar");
    if (f.Has("BarFill")) BarFill = f.Object("BarFill");
    if (f.Has("TodayMark")) TodayMark = f.Object("TodayMark");
    if (f.Has("Number")) Number = f.Component<engine::Text>("Number");
    if (f.Has("Btn")) Btn = f.Component<engine::Button>("Btn");
    if (f.Has("Group")) Group = f.Component<engine::CanvasGroup>("Group");
    f.Read("white", white);
    f.Read("black", black);
    f.Read("grayForBlack", grayForBlack);
    f.Read("grayForWhite", grayForWhite);
    f.Read("SelectColor", SelectColor);
    f.Read("SelectColorDark", SelectColorDark);
    f.Read("SelectSprite", SelectSprite);
    f.Read("SelectSpriteDark", SelectSpriteDark);
    tints_ = menus::ReadTints(f, "tintTheme");
    f.Read("OpenSprite", OpenSprite);
    f.Read("DoneSprite", DoneSprite);
    f.Read("DoneSpriteDark", DoneSpriteDark);
    f.Read("LockedSprite", LockedSprite);
    f.Read("LockedSpriteDark", LockedSpriteDark);
    f.Read("OpenTint", OpenTint);
    f.Read("OpenTintDark", OpenTintDark);
}

void DateUnit::OnCreate() {
    // The full width and the crown's place are saved before UpdateState resizes the fill or
    // LiftCrown moves the crown, as neither can be read back afterwards.
    if (engine::SceneObject* fill = BarFill.Get()) barWidth_ = fill->rect().sizeDelta().x;
    if (engine::Image* crown = Crown.Get()) crownHome_ = crown->Object()->rect().localPosition();
    // A cell repaints with the theme for as long as it lives (it is pooled, not remade).
    EventsManager::Instance().AddEventsListener("UpdateTheme",
                                                Callback<bool>::Bind(this, &DateUnit::UpdateTheme));
}

bool DateUnit::Dark() const {
    return DataMgr::Instance().isBlackTheme;
}

void DateUnit::SetDate(const engine::LocalDateTime& date) {
    Date = date;
    if (engine::Text* n = Number.Get()) n->SetText(std::to_string(date.day));
}

void DateUnit::Init(const engine::LocalDateTime& date, DateState state,
                    std::shared_ptr<Save::GameData> board, int level) {
    // SetDate writes the day number even for an `off` cell, so the text is cleared after it, not
    // before.
    SetDate(date);
    if (state == DateState::off)
        if (engine::Text* n = Number.Get()) n->SetText("");
    gameData = std::move(board);
    completeLvl = level;
    State = state;
    selected_ = false;
    if (engine::Image* ring = SelectFrame.Get()) ring->Object()->SetActive(false);
    // Today's mark is cleared for the reused cell, so a caller that wants it has to call
    // MarkToday(true) after Init.
    MarkToday(false);
    // Needs State, gameData and selected_ to be set already, since it paints from them.
    UpdateState();
    LandCrown();
    if (engine::Image* crown = Crown.Get()) {
        // A crown tween left from the cell's former day would go on changing the colour and scale,
        // so it is stopped before both are reset.
        engine::tween::KillTweensOf(crown->Object());
        crown->SetColor(engine::Color::White());
        crown->Object()->rect().SetLocalScale({1, 1, 1});
    }
    if (engine::Button* b = Btn.Get()) b->onClick().RemoveAllListeners();
}

float DateUnit::BoardProgress(int placed, int blanks) {
    // Zero or negative counts take the minimum, which also avoids a division by zero. Otherwise 12
    // placed of 48 blanks give 0.25, and 60 of 48 are held at 1.
    if (placed <= 0 || blanks <= 0) return 0.01f;
    return std::clamp(static_cast<float>(placed) / static_cast<float>(blanks), 0.01f, 1.0f);
}

engine::Color DateUnit::NumberColor() const {
    const bool dark = Dark();
    switch (State) {
        case DateState::locked:
            return dark ? grayForBlack : grayForWhite;
        case DateState::open:
            return dark ? white : black;
        // Covers `complete`, whose number is hidden, and `off`, whose whole cell is transparent.
        default:
            return black;
    }
}

// Sets the parts afresh from the stored fields, so it can be called again after a change to any of
// them.
void DateUnit::UpdateState() {
    const bool dark = Dark();
    // Hidden first and shown again below only for an open day with a board, so a bar from an
    // earlier state does not linger.
    if (engine::SceneObject* bar = Bar.Get()) bar->SetActive(false);
    engine::Image* back = Back.Get();
    engine::Image* crown = Crown.Get();
    engine::Text* number = Number.Get();
    if (crown) crown->Object()->SetActive(State == DateState::complete);
    if (number) number->Object()->SetActive(State != DateState::complete);
    // Only an open day takes taps; locked, completed and `off` cells do not.
    if (engine::Button* b = Btn.Get()) b->SetInteractable(State == DateState::open);
    // An `off` cell is made transparent through its group and its object stays active.
    if (engine::CanvasGroup* g = Group.Get()) g->SetAlpha(State == DateState::off ? 0 : 1);
    if (back) {
        switch (State) {
            case DateState::locked:
                back->SetSprite(dark ? LockedSpriteDark : LockedSprite);
                back->SetColor(engine::Color::White());
                break;
            case DateState::complete:
                back->SetSprite(dark ? DoneSpriteDark : DoneSprite);
                back->SetColor(engine::Color::White());
                break;
            default:
                back->SetSprite(OpenSprite);
                back->SetColor(dark ? OpenTintDark : OpenTint);
                break;
        }
    }
    if (State == DateState::open && gameData) {
        if (engine::SceneObject* bar = Bar.Get()) bar->SetActive(true);
        if (engine::SceneObject* fill = BarFill.Get()) {
            // The undo entries count as placed tiles and the SaveReback entries as blanks. The
            // width starts from barWidth_, so repeated repaints do not add up.
            const float part = BoardProgress(static_cast<int>(gameData->SaveUndo.size()),
                                             static_cast<int>(gameData->SaveReback.size()));
            fill->rect().SetSizeDelta({barWidth_ * part, fill->rect().sizeDelta().y});
        }
    }
    // Selection wins over the state's colour, so a selected day uses the select colour of the
    // theme.
    if (number)
        number->SetColor(selected_ ? (dark ? SelectColorDark : SelectColor) : NumberColor());
    // Without a light-theme ring sprite the ring keeps its present picture in both themes.
    if (engine::Image* ring = SelectFrame.Get())
        if (!SelectSprite.empty()) ring->SetSprite(dark ? SelectSpriteDark : SelectSprite);
    menus::ApplyTints(tints_, dark);
}

void DateUnit::IsSelected(bool on) {
    selected_ = on;
    if (engine::Image* ring = SelectFrame.Get()) ring->Object()->SetActive(on);
    // The number's colour depends on selected_, so the cell is repainted after the flag changes.
    UpdateState();
}

void DateUnit::MarkToday(bool on) {
    if (engine::SceneObject* mark = TodayMark.Get()) mark->SetActive(on);
}

engine::Vec3 DateUnit::LiftCrown(engine::SceneObject* over) {
    engine::Image* crown = Crown.Get();
    // Worked out from the cell and the saved place, not from the crown, so the answer is the same
    // when the crown is already lifted or absent.
    const engine::Vec3 home = Object()->rect().TransformPoint(crownHome_);
    if (crown && over) crown->Object()->SetParent(over, true);
    return home;
}

void DateUnit::LandCrown() {
    engine::Image* crown = Crown.Get();
    // A crown still in its cell is left alone, so its place among the siblings does not change.
    if (!crown || crown->Object()->Parent() == Object()) return;
    engine::SceneObject* c = crown->Object();
    c->SetParent(Object(), false);
    // Position and scale are relative to the parent, so they are set after the crown is back under
    // the cell.
    c->rect().SetLocalPosition(crownHome_);
    c->rect().SetLocalScale({1, 1, 1});
    // Under the number and the ring, as the template lays them out.
    c->SetSiblingIndex(2);
}

void DateUnit::ShowCrownAnim() {
    engine::Image* crown = Crown.Get();
    if (!crown) return;
    engine::SceneObject* o = crown->Object();
    o->SetActive(true);
    o->rect().SetLocalScale(engine::Vec3{1, 1, 1} * 1.8f);
    // Only the alpha is cleared, so the fade brings back the crown's own colour during the first
    // 0.2 of the 0.6 seconds.
    engine::Color clear = crown->color();
    clear.a = 0;
    crown->SetColor(clear);
    // The cell may be gone when the sequence ends, so the callback holds a weak reference and
    // checks it.
    engine::Weak<DateUnit> self(this);
    engine::Sequence seq = engine::Sequence::Create();
    seq.Append(engine::tween::Scale(o, 1, 0.6f).SetEase(engine::Ease::OutBack));
    seq.Join(engine::tween::Fade(crown, 1, 0.2f));
    seq.OnComplete([self] {
        if (DateUnit* cell = self.Get())
            if (engine::Text* n = cell->Number.Get()) n->Object()->SetActive(false);
    });
}

void DateUnit::UpdateTheme(bool) {
    UpdateState();
}

}  // namespace Calendar
