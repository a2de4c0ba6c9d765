/*
 * Refreshes the statistics rows and keeps the indicators of two pagers in step with the page each
 * has centred. The first showing subscribes to both pagers; after that a settled section slides
 * the bar and a settled difficulty repaints the labels. Both handlers ask the pager which panel is
 * centred and do not rely on the indexes passed to them. A theme change runs the same label
 * painting, so the lit colour follows the theme. The reset buttons clear nothing here: they open
 * ResetPanel and tell it which table is meant.
 */
#include "game/menus/StatisticsPanel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/TemplateFields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PagedScrollSnap.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/data/DataMgr.h"
#include "game/data/StatisticsItem.h"
#include "game/data/StatisticsMgr.h"
#include "game/framework/AudioManager.h"
#include "game/framework/UIManager.h"
#include "game/menus/ResetPanel.h"

using AudioTypeDefine::eAudioType;
using equalitys::GameMode;
using equalitys::Mode;

void StatisticsPanel::ReadFields(const engine::TemplateFields& f) {
    BasePanel::ReadFields(f);
    if (f.Has("scrollRect")) scrollRect = f.Component<engine::PagedScrollSnap>("scrollRect");
    if (f.Has("ModeSelectScrollRect"))
        ModeSelectScrollRect = f.Component<engine::PagedScrollSnap>("ModeSelectScrollRect");
    if (f.Has("Bar")) Bar = f.Object("Bar");
    // Rows are held weakly, so one destroyed with its page is skipped by UpdateValue instead of
    // being reached through a stale pointer.
    if (f.Has("statisticsItems"))
        for (StatisticsItem* item : f.Components<StatisticsItem>("statisticsItems"))
            statisticsItems.emplace_back(item);
    f.Read("UnSelectColor", UnSelectColor);
    f.Read("SelectColor", SelectColor);
    f.Read("SelectColorDark", SelectColorDark);
    if (f.Has("FirstToggleLabel")) FirstToggleLabel = f.Component<engine::Text>("FirstToggleLabel");
    f.Read("NoSpecialLength", NoSpecialLength);
    f.Read("HaveSpecialLength", HaveSpecialLength);
    f.Read("ResetBtnPosForNoSpecial", ResetBtnPosForNoSpecial);
    f.Read("ResetBtnforHaveSpeical", ResetBtnforHaveSpeical);
}

void StatisticsPanel::OnCreate() {
    BasePanel::OnCreate();
    // Rows named by the template win. The search below runs only when there are none, and its
    // second argument asks for inactive children too, so rows on hidden pages are found.
    if (!statisticsItems.empty()) return;
    std::vector<StatisticsItem*> rows;
    Object()->GetComponentsInChildren<StatisticsItem>(rows, true);
    for (StatisticsItem* row : rows) statisticsItems.emplace_back(row);
}

void StatisticsPanel::UpdateValue() {
    for (auto& item : statisticsItems)
        if (StatisticsItem* row = item.Get()) row->SetValue();
}

void StatisticsPanel::ShowMe() {
    BasePanel::ShowMe();
    UpdateValue();
    ListenTheme();
    // The tab lives for the run and is shown at every visit: its pagers are
    // listened to once.
    if (!listening_) {
        // Set before subscribing and never cleared here, so a later ShowMe cannot add the handlers
        // again and play the sound twice per page.
        listening_ = true;
        if (engine::PagedScrollSnap* sections = scrollRect.Get())
            sections->onPanelCentered().AddListener(this, [this](int c, int s) { BarAni(c, s); });
        if (engine::PagedScrollSnap* modes = ModeSelectScrollRect.Get())
            modes->onPanelCentered().AddListener(this,
                                                 [this](int c, int s) { ChangeToggleColor(c, s); });
    }
    if (engine::Text* first = FirstToggleLabel.Get())
        first->SetColor(DataMgr::Instance().isBlackTheme ? SelectColorDark : SelectColor);
}

// BasePanel::HideMe is deliberately not called: the tab stays as it is beneath the question.
void StatisticsPanel::HideMe() {
    UIManager::Instance().ShowPanel("FallBackPanel", UIManager::UIM_layer::Top);
}

// Select only goes to the log. The target is the toggle at the pager's own centred index, and the
// bar stays put when that index lies outside the toggles, as with an empty pager.
void StatisticsPanel::BarAni(int Select, int) {
    AudioManager::I().PlayAudio(eAudioType::Little_Button);
    engine::LogInfo("StatisticsPanel: section " + std::to_string(Select));
    engine::PagedScrollSnap* sections = scrollRect.Get();
    engine::SceneObject* bar = Bar.Get();
    if (!sections || !bar) return;
    std::vector<engine::Toggle*> toggles = sections->Pagination();
    int centred = sections->CenteredPanel();
    if (centred < 0 || centred >= static_cast<int>(toggles.size())) return;
    // Ends a slide still under way from a quick earlier swipe; otherwise two tweens would pull the
    // bar towards different toggles.
    engine::tween::KillTweensOf(bar);
    // Along the row of toggles only: the bar keeps its own height.
    engine::Vec3 to = toggles[centred]->Object()->rect().position();
    to.y = bar->rect().position().y;
    to.z = bar->rect().position().z;
    engine::tween::Move(bar, to, sections->transitionTime()).SetEase(engine::Ease::Linear);
}

void StatisticsPanel::ChangeToggleColor(int, int) {
    AudioManager::I().PlayAudio(eAudioType::Little_Button);
    PaintDifficultyLabels();
}

void StatisticsPanel::PaintDifficultyLabels() {
    engine::PagedScrollSnap* modes = ModeSelectScrollRect.Get();
    // Before the pager has panels there is no centred page to light, so the labels keep their
    // present colours.
    if (!modes || modes->PanelCount() == 0) return;
    std::vector<engine::Toggle*> toggles = modes->Pagination();
    int centred = modes->CenteredPanel();
    engine::Color lit = DataMgr::Instance().isBlackTheme ? SelectColorDark : SelectColor;
    // Every label greyed first, so the one left behind never stays lit.
    for (int i = 0; i < static_cast<int>(toggles.size()); ++i)
        if (engine::Text* label = LabelOf(toggles[i]))
            label->SetColor(i == centred ? lit : UnSelectColor);
}

// The labels are painted after ApplyTheme so that their lit or grey colour is the last one set.
void StatisticsPanel::UpdateTheme(bool) {
    ApplyTheme(DataMgr::Instance().isBlackTheme);
    PaintDifficultyLabels();
}

engine::Text* StatisticsPanel::LabelOf(engine::Toggle* toggle) {
    return toggle ? toggle->Object()->GetComponentInChildren<engine::Text>() : nullptr;
}

// The four difficulty buttons share GameMode::ModeSelect and differ in Mode. Endless has a single
// table, so the Expert passed with it is only a filler.
void StatisticsPanel::OnBtnClick(const std::string& btnName) {
    if (btnName == "SimpleResetBtn")
        AskReset(GameMode::ModeSelect, Mode::Simple);
    else if (btnName == "OrdinaryResetBtn")
        AskReset(GameMode::ModeSelect, Mode::Ordinary);
    else if (btnName == "DifficultResetBtn")
        AskReset(GameMode::ModeSelect, Mode::Difficult);
    else if (btnName == "ExpertResetBtn")
        AskReset(GameMode::ModeSelect, Mode::Expert);
    else if (btnName == "EndlessResetBtn")
        AskReset(GameMode::EndLess, Mode::Expert);
    else if (btnName == "OkBtn" || btnName == "Exit")
        HideMe();
}

void StatisticsPanel::AskReset(GameMode gameMode, Mode mode) {
    // The dialog learns its table in this callback, which receives the panel itself. The pointer
    // is checked because it may be null.
    UIManager::Instance().ShowPanel<ResetPanel>("ResetPanel", UIManager::UIM_layer::Top,
                                                [gameMode, mode](ResetPanel* dialog) {
                                                    if (dialog)
                                                        dialog->GenerateResetMode(gameMode, mode);
                                                });
}

// Switches the pages between two fixed layouts according to one flag. Each value is set outright
// and not added to the old one, so calling it again changes nothing further.
void StatisticsPanel::CheckSpeicalAdapation() {
    engine::PagedScrollSnap* modes = ModeSelectScrollRect.Get();
    if (!modes) return;
    bool special = StatisticsMgr::Instance().SpecialAreadyFind();
    float length = special ? HaveSpecialLength : NoSpecialLength;
    engine::Vec2 resetAt = special ? ResetBtnforHaveSpeical : ResetBtnPosForNoSpecial;
    for (engine::SceneObject* page : modes->Panels()) {
        // A page without a scroll list skips the resizing but still has its rows and reset button
        // handled below.
        if (auto* list = page->GetComponentInChildren<engine::ScrollView>())
            if (engine::SceneObject* content = list->content()) {
                // Changes the height alone; the width stays as the template set it.
                auto tall = [length](engine::SceneObject* o) {
                    o->rect().SetSizeDelta({o->rect().sizeDelta().x, length});
                };
                tall(content);
                // The content's first child gets the same height as the content, so the two stay
                // matched when the length changes.
                if (content->ChildCount() > 0) tall(content->Child(0));
            }
        // These are zero-based positions among the page's direct children, so reordering the
        // template would show or hide the wrong rows. The bound check lets a shorter page pass.
        for (int i : {4, 5})
            if (i < page->ChildCount()) page->Child(i)->SetActive(special);
        for (int i = 0; i < page->ChildCount(); ++i) {
            engine::SceneObject* child = page->Child(i);
            // Matched by suffix because each difficulty names its button differently, such as
            // "SimpleResetBtn" and "ExpertResetBtn".
            if (child->name().ends_with("ResetBtn")) child->rect().SetAnchoredPosition(resetAt);
        }
    }
}

// offsetMax.y runs upward from the top anchor, hence the minus: a top of 120 gives -120, which
// puts the upper edge 120 units below the anchor. The right edge is kept.
void StatisticsPanel::SetTop(float top, engine::SceneObject* area) {
    if (!area) return;
    engine::Vec2 max = area->rect().offsetMax();
    area->rect().SetOffsetMax({max.x, -top});
}
